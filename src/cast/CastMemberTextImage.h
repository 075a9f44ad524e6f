#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cast/CastMemberImage.h"
#include "cast/CastMemberText.h"
#include "foundation/Api.h"
#include "foundation/Dimension.h"

class TextSurface;

/// A sprite whose image is a text, on one line or wrapped. It moves, fades, scales and animates like any other.
///
/// The image is never narrower than the member was when it was built. Letter spacing counts in the measures and
/// offsets only: the glyphs are not spread. `redraw`, where it appears, rebuilds the image at once.
class KORVANE_API CastMemberTextImage : public CastMemberImage {
public:
    CastMemberTextImage();
    CastMemberTextImage(Cast* cast, const std::u16string& text, Font* font, const Color& color, int x, int y,
                        int priority, int width, int spacing);
    /// A member for `StartAnimation`, which takes the text, the font and the colour from the Init section.
    CastMemberTextImage(const std::u16string& configPath, ConfigFile* config, CueListener* owner,
                        RemoveListener* removeListener);

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::TextImage; }

    /// Starts afresh, centred. A `width` of 0 sizes the member to its text. Leaves the member as high as the text on
    /// one line, even when it wraps.
    void Init(const std::u16string& text, Font* font, const Color& color, int width, int spacing) override;
    /// Renders the text. Does nothing without a font.
    virtual void CreateImage();

    /// An empty text is stored as one space. `resetSize` lets an auto-sized member shrink.
    virtual void SetText(const std::u16string& text, bool resetSize);
    /// `grouped` separates the thousands.
    virtual void SetTextNumber(int number, bool grouped);
    virtual std::u16string GetText() const { return _text; }
    virtual int GetTextW() const { return _textSize.w; }

    /// `font` is not owned. Leaves the member one pixel higher than the text.
    virtual void SetFont(Font* font);
    virtual Font* GetFont() const { return _font; }
    virtual void SetColor(const Color& color, bool redraw);
    virtual Color GetColor() const { return _color; }
    virtual void SetSpacing(int spacing, bool redraw);
    /// One of `Kv::Justification`. All the lines of a wrapped text share one offset.
    void Justify(int justification, bool redraw) override;
    /// Where a centred text begins inside the member; 0 for any other.
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): an operation of its own, beside JustifyOffset.
    virtual int JustifyXOffset();

    // These four apply from the next build.
    virtual void SetAutoSize(bool on) { _autoSize = on; }
    virtual void SetWrap(bool on) { _wrap = on; }
    /// Has "@" start a new line in a wrapped text.
    virtual void SetUseAtAsLineBreak(bool on) { _atBreaks = on; }
    /// Cuts a single line that is too wide, in the stored text too, and ends it with "...".
    virtual void SetTrimEllipsis(bool on) { _trimEllipsis = on; }

    /// The state keywords "Text" and "FontCol".
    void TrySetText() override;
    /// The state keyword "Spacing".
    void TrySetSpacing() override;

protected:
    std::u16string _text;
    Kv::Weak<Font> _font;
    Color _color{0, 0, 0, 255};
    Dimension _textSize;
    /// The width to wrap at, and the member's while auto size is off.
    int _width = 0;
    int _spacing = 0;
    int _justification = Kv::Justification::Center;
    bool _autoSize = true;
    bool _wrap = false;
    bool _atBreaks = false;
    bool _trimEllipsis = false;

private:
    std::unique_ptr<ImageResource> RenderOneLine();
    std::unique_ptr<ImageResource> RenderWrapped();
    std::unique_ptr<ImageResource> Compose(const std::vector<std::unique_ptr<TextSurface>>& lines,
                                           const Dimension& size) const;
    int LineOffset() const;
};
