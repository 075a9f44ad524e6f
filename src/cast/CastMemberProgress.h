#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cast/CastMember.h"
#include "foundation/Api.h"

class Font;
class TextSurface;

/// A framed bar that is filled to a percentage, with a caption over it.
///
/// The first caption is put 10 pixels left of the centre, and later ones keep its x until `RecenterText`.
class KORVANE_API CastMemberProgress : public CastMember {
public:
    /// `font` is not owned; without one no caption is drawn. The caption starts in the frame's colour.
    CastMemberProgress(Cast* cast, Font* font, const Color& frameColor, const Color& barColor, int width, int height,
                       int x, int y, int priority);
    ~CastMemberProgress() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Progress; }

    /// Limited to [0, 100].
    virtual void SetPercent(int percent);
    virtual void SetColor(const Color& frameColor, const Color& barColor);
    virtual void SetTextColor(const Color& color);
    /// The colour of the unfilled part; black at first.
    virtual void SetUnderColor(const Color& color);
    virtual void UseTransparency(const Color& key);
    /// Makes (254, 0, 254) transparent, whatever the argument.
    virtual void UseTransparency(bool ignored);

    virtual void SetText(const std::u16string& caption);
    /// Shows up to 90 characters of `text`, followed by the number. The bar's fill stays as it is.
    virtual void SetText(const std::u16string& text, int percent);
    /// Renders the caption again.
    virtual void ReplaceTextSurface();
    virtual void RecenterText();
    /// The caption's alpha over the bar, 255 at first. With 0 or less it follows the member's.
    virtual void SetTextAlpha(int alpha);

    void SetAlpha(int alpha) override;
    void Paint(Canvas* canvas, Kv::Rectangle* clip) override;
    /// Makes the drop shadow if it is wanted and missing.
    virtual void CheckDropShadow();
    void RefactorDropShadow() override;
    /// Makes the scaled surface again, if there is one.
    virtual void UpdateScaledSurface();
    SDL_Surface* CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth) override;

    // A scaled bar stays centred on the unscaled one.
    int GetScaledX() const override;
    int GetScaledY() const override;
    int GetScaledWidth() const override;
    int GetScaledHeight() const override;

private:
    struct Caption {
        std::u16string text;
        Kv::Weak<Font> font;
        Color color;
        std::optional<int> x;
        std::optional<int> alpha = kOpaque;
        std::unique_ptr<TextSurface> image;
        bool stale = true;
    };

    void Invalidate();
    SDL_Surface* ShownSurface() const;
    void DrawBar();
    void DrawCaption();

    std::unique_ptr<Canvas> _bar;
    int _percent = 0;
    Color _frameColor;
    Color _barColor;
    Color _underColor{0, 0, 0, 255};
    Caption _caption;
    bool _barStale = true;
    Kv::SurfacePtr _shadowSurface;
};
