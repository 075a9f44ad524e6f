#pragma once

#include <SDL.h>

#include <string>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/Origin.h"
#include "foundation/Rectangle.h"
#include "graphics/SurfacePtr.h"

class Canvas;
class Font;

/// One line of text, rendered once in one colour. An empty text, or a font that is null or not open, gives an object
/// of size 0 that draws nothing. The surfaces it hands out stay its own.
class KORVANE_API TextSurface : public Debug {
public:
    /// The font is not kept. `extra` is a letter spacing, which SDL_ttf has no way to apply.
    TextSurface(const std::u16string& text, Font* font, const Color& color, int alpha, int extra);
    ~TextSurface() override;

    virtual SDL_Surface* GetSurface();
    virtual Kv::Rectangle& SrcRect();
    /// Its position is added to that of every `Blit`.
    virtual Kv::Rectangle& DstRect();
    virtual int GetW();
    virtual int GetH();

    /// Draws the text, without its shadow.
    virtual void Blit(Canvas* dst, int x, int y);

    /// Fades the text and its shadow, always from the first render: 255 restores it. A white shadow does not fade.
    void SetAlpha(int alpha);
    Color GetColorKey() const;

    /// Makes a flat silhouette of the glyphs in place of the earlier one, and gives `color` that alpha. Null when
    /// there is no text or drop shadows are not allowed.
    SDL_Surface* CreateDropShadow(Color& color, int alpha);
    SDL_Surface* GetDropShadow() const { return _dropShadow.get(); }
    int GetDropShadowAlpha() const { return _dropShadowAlpha; }

protected:
    Kv::SurfacePtr _textSurfaceOrig;  ///< As rendered; never changed.
    Kv::SurfacePtr _textSurface;      ///< What is drawn.
    Kv::SurfacePtr _dropShadow;
    Kv::Rectangle _srcRect;
    Kv::Rectangle _dstRect;
    int _alpha = SDL_ALPHA_OPAQUE;
    int _dropShadowAlpha = 0;
    Uint32 _dropShadowKey = 0;  ///< The shadow's transparent pixel.

private:
    friend class Kv::Loader<TextSurface>;

    /// Without a font, the line of the text that it cannot draw names `fontFrom`, where one should have been named.
    KORVANE_INTERNAL TextSurface(const std::u16string& text, Font* font, const Color& color, int alpha,
                                 const Kv::Origin& fontFrom);

    void FadeText();
    void FadeShadow();
};
