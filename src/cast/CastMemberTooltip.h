#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cast/CastMemberImage.h"
#include "cast/CastMemberText.h"
#include "foundation/Api.h"
#include "foundation/Dimension.h"

/// A framed box of text lines that fades in beside the pointer.
///
/// Its config has the sections "background", "font", "margins", "appearance" and "bodytext", whose values are the
/// lines. `redraw`, where it appears, calls `CreateImage`; other changes wait for the next build or fade.
class KORVANE_API CastMemberTooltip : public CastMemberImage {
public:
    /// The priority that its owners give it.
    static constexpr int kPriority = 1;

    CastMemberTooltip();
    /// One left-aligned line, with the box's bottom left corner at (x, y). Takes ownership of `font`, unless it is a
    /// registered one.
    CastMemberTooltip(Cast* cast, const std::u16string& text, Font* font, const Color& fontColor, int x, int y,
                      int priority, int spacing, int spacingVert);
    /// Reads the file `configPath` or, when that is empty, `config`, which is not kept. (x, y) is the pointer.
    CastMemberTooltip(Cast* cast, const std::u16string& configPath, int x, int y, int priority, ConfigFile* config);
    ~CastMemberTooltip() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Tooltip; }

    /// Builds the box, given lines and a font. Each build moves the member as `MoveWithOffsets(GetX(), GetY())` does.
    virtual void CreateImage();
    /// Puts the box's bottom left corner at (x, y) plus the cursor offsets.
    virtual void MoveWithOffsets(int x, int y);
    /// For a later rest of the pointer: moves there, comes to the front and fades in.
    void ShowAt(int x, int y);

    /// A line that does not exist reads as empty, and cannot be set.
    virtual std::u16string GetTextLine(int index) const;
    virtual void SetTextLine(const std::u16string& text, int index);
    virtual int GetTextLinesCount() const { return static_cast<int>(_lines.size()); }
    virtual void SetTextLinesCount(int count);
    /// The size of the line with the most characters.
    virtual int GetTextW() const { return _textSize.w; }
    virtual int GetTextH() const { return _textSize.h; }

    /// Takes `font` as the constructor does, and hands the former one back to the caller. Builds the box, and leaves
    /// the member one pixel higher than `GetTextH`.
    virtual void SetFont(Font* font);
    virtual Font* GetFont() const { return _font; }

    virtual void SetColorBackground(const Color& color, bool redraw);
    virtual void SetColorBorders(const Color& color, bool redraw);
    virtual void SetColorFont(const Color& color, bool redraw);
    virtual Color GetColorBackground() const { return _backgroundColor; }
    virtual Color GetColorBorders() const { return _borderColor; }
    virtual Color GetColorFont() const { return _fontColor; }

    /// Counts in the text size and the centring only: the glyphs are not spread.
    virtual void SetSpacing(int spacing, bool redraw);
    virtual void SetSpacingVert(int spacing, bool redraw);
    virtual int GetSpacing() const { return _layout.spacing; }
    virtual int GetSpacingVert() const { return _layout.spacingVert; }

    // The speeds are the lengths of the fades, in milliseconds.
    virtual void SetFadeInSpeed(int ms) { _fading.inTime = ms; }
    virtual void SetFadeOutSpeed(int ms) { _fading.outTime = ms; }
    virtual void SetFadeAlphaMax(int alpha) { _fading.alphaMax = alpha; }
    virtual int GetFadeInSpeed() const { return _fading.inTime; }
    virtual int GetFadeOutSpeed() const { return _fading.outTime; }
    virtual int GetFadeAlphaMax() const { return _fading.alphaMax; }

    using CastMemberImage::Init;

private:
    // The initial values are the defaults of the config.
    struct Layout {
        int spacing = 0;
        int spacingVert = 0;
        int alignment = Kv::Justification::Center;
        int left = 5, right = 5, top = 5, bottom = 5;
        KvPoint cursorOffset{5, 5};
    };

    struct FadeTimes {
        int inTime = 250;
        int outTime = 250;
        int alphaMax = kOpaque;
    };

    void LoadFromConfig(ConfigFile* config);
    /// Given lines, builds the box, which leaves the member as high as the box, and fades it in from alpha 0.
    void Init();
    std::unique_ptr<ImageResource> DrawBox() const;
    Dimension BoxSize(const Dimension& text) const;
    int LineX(const std::u16string& line, int boxWidth) const;

    Color _backgroundColor{0, 0, 0, 255};
    Color _borderColor{0, 0, 0, 255};
    Color _fontColor{0, 0, 0, 255};
    Kv::Weak<Font> _font;
    std::vector<std::u16string> _lines;
    Dimension _textSize;
    int _boxHeight = 0;
    Layout _layout;
    FadeTimes _fading;
};
