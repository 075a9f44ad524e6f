#pragma once

#include <memory>
#include <string>

#include "cast/CastMember.h"
#include "foundation/Api.h"
#include "foundation/Dimension.h"

class ButtonListener;
class Font;
class TextSurface;

/// How a text sits in its box. Any other number draws as `Left`.
namespace Kv::Justification {
constexpr int Left = 1;
constexpr int Center = 2;
constexpr int Right = 3;
}  // namespace Kv::Justification

/// One line of text in a box of fixed width, with a second colour for when the pointer is on it.
///
/// It has two shadows: its own hard one, a copy of the text in the shadow colour, and the member's drop shadow.
class KORVANE_API CastMemberText : public CastMember {
public:
    /// Shows nothing until `Init`.
    CastMemberText();
    CastMemberText(Cast* cast, const std::u16string& text, Font* font, const Color& color, const Color& color2,
                   const Color& shadowColor, int boxWidth, int x, int y, int priority);
    ~CastMemberText() override;

    /// Starts afresh. `font` is not owned; without one no text is drawn. Differing colours allow input and clicks.
    virtual void Init(const std::u16string& text, Font* font, const Color& color, const Color& color2,
                      const Color& shadowColor, int boxWidth);
    /// Draws the hard shadow a second time, one pixel further. Does not repaint.
    virtual void SetExtraShadow(bool on) { _extraShadow = on; }
    /// Does not repaint.
    virtual void SetNoShadow(bool on) { _noShadow = on; }

    virtual void SetColor(const Color& color);
    /// Sets the colour under the pointer, and allows input and clicks.
    virtual void SetColor2(const Color& color);
    virtual void SetColorBoth(const Color& color);
    virtual void SetShadowColor(const Color& color);

    /// Renders and repaints nothing.
    virtual void Justify(int justification, bool /*redraw*/) { _justification = justification; }
    /// Where the text begins inside the member.
    virtual int JustifyOffset() const;
    /// Moves the hard shadow right and down, at once. The member's size follows at the next `SetText` or `SetFont`.
    virtual void SetShadowDist(int distance) { _shadowDist = distance; }

    virtual void SetFont(Font* font);
    virtual void SetText(const std::u16string& text);
    /// `grouped` separates the thousands.
    virtual void SetTextNumber(int number, bool grouped);
    virtual std::u16string GetText() const { return _text; }
    virtual Font* GetFont() const { return _font; }

    /// Render the normal, the hover and the shadow image.
    virtual void RefreshSurface1();
    virtual void RefreshSurface1Hi();
    virtual void RefreshSurface2();

    /// Does not by itself allow input or clicks.
    virtual void SetButtonListener(ButtonListener* listener);
    /// Makes the drop shadow if it is wanted and missing.
    virtual void CheckDropShadow();
    /// The width of the text as it was rendered.
    virtual int GetActualWidth() const;
    /// The width of the text as the font measures it.
    virtual int GetTextW() const;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Text; }
    void Paint(Canvas* canvas, Kv::Rectangle* clip) override;
    void OnAlpha(int alpha) override;
    bool Clicked(Receiver* receiver, int button) override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseOver(int x, int y, bool inside) override;

private:
    std::unique_ptr<TextSurface> Render(const Color& color) const;
    void Highlight(bool on);
    void PaintDropShadow(Canvas& canvas, const Kv::Rectangle& clip);
    void PaintText(Canvas& canvas, const Kv::Rectangle& clip);

    std::u16string _text;
    Dimension _textSize;
    Kv::Weak<Font> _font;
    int _boxWidth = 1;
    int _justification = Kv::Justification::Left;
    int _shadowDist = 1;
    bool _extraShadow = false;
    bool _noShadow = false;
    bool _highlighted = false;
    Color _color{0, 0, 0, 255};
    Color _color2{0, 0, 0, 255};
    Color _shadowColor{0, 0, 0, 255};
    Kv::Weak<ButtonListener> _buttonListener;
    std::unique_ptr<TextSurface> _normalImage;
    std::unique_ptr<TextSurface> _hoverImage;
    std::unique_ptr<TextSurface> _shadowImage;
};
