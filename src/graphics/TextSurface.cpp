/*
 * Renders a text twice, into a surface that stays as it is and one that is drawn. Each fade is
 * computed from the untouched surface, so repeated fades lose nothing. The optional shadow is cut
 * from the same untouched surface and is faded in place. After a failed render both text surfaces
 * are null, and drawing, fading and making a shadow do nothing.
 */
#include "graphics/TextSurface.h"

#include <algorithm>
#include <memory>

#include "foundation/Misses.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

namespace {

// SDL_ttf renders 32-bit pixels with the alpha in the top byte.
constexpr int kAlphaShift = 24;
constexpr Uint32 kColorBits = Kv::kArgb32.ColorMask();

int AlphaOf(Uint32 pixel) {
    return static_cast<int>(pixel >> kAlphaShift);
}

Uint32 WithAlpha(Uint32 pixel, int alpha) {
    return (pixel & kColorBits) | static_cast<Uint32>(alpha) << kAlphaShift;
}

/// Sets each pixel of `to` to what `map` makes of the same pixel of `from`, which has the same size.
template <typename Map>
void MapPixels(SDL_Surface& from, SDL_Surface& to, Map map) {
    // `FadeShadow` passes one surface as both, which is then locked twice and rewritten in place;
    // `std::transform` allows its output to start where its input does.
    const Kv::SurfaceLock fromLock(&from);
    const Kv::SurfaceLock toLock(&to);
    if (!fromLock || !toLock) return;

    for (int y = 0; y < from.h; ++y) {
        const Uint32* row = Kv::Row32(from, y);
        // Goes row by row because the pitch may exceed the width of the pixels.
        std::transform(row, row + from.w, Kv::Row32(to, y), map);
    }
}

}  // namespace

namespace Kv {

// `TextSurface` befriends this specialization, which can therefore call the private constructor;
// `std::make_unique` could not.
template <>
class Loader<TextSurface> {
public:
    static std::unique_ptr<TextSurface> Render(const std::u16string& text, Font* font, const Color& color, int alpha,
                                               const Origin& fontFrom) {
        return std::unique_ptr<TextSurface>(new TextSurface(text, font, color, alpha, fontFrom));
    }
};

std::unique_ptr<TextSurface> RenderText(const std::u16string& text, Font* font, const Color& color, int alpha,
                                        const Origin& fontFrom) {
    return Loader<TextSurface>::Render(text, font, color, alpha, fontFrom);
}

}  // namespace Kv

TextSurface::TextSurface(const std::u16string& text, Font* font, const Color& color, int alpha, int /*extra*/)
    : TextSurface(text, font, color, alpha, Kv::Origin{}) {}

TextSurface::TextSurface(const std::u16string& text, Font* font, const Color& color, int alpha,
                         const Kv::Origin& fontFrom) {
    if (text.empty()) {
        DebugTrace(1, u"TextSurface called with empty wstring.");
        return;
    }

    const bool opened = font && font->GetRawFont();
    if (opened) {
        _textSurfaceOrig.reset(font->Render(text, color));
        // A second render, not another reference: fading overwrites these pixels while reading the
        // first ones.
        _textSurface.reset(font->Render(text, color));
    } else {
        // Gives the message below its own reason instead of an older SDL error.
        SDL_SetError("No font is open");
    }
    if (!_textSurfaceOrig || !_textSurface) {
        if (_useDebugVar) {
            // Which font, when there is none to render with.
            const std::u16string missing =
                opened ? u""
                       : u": " + (font ? font->DescribeFile()
                                       : Kv::GivenNothing(u"the text was given no font", u"font", fontFrom));
            DebugError(-1, u"_textSurfaceOrig or _textSurface is NULL, GetError returns: %s%s", S2WS(SDL_GetError()),
                       missing);
        }
        DebugFlush();
        // One render may have succeeded. Dropping both keeps them null together, which the other
        // methods rely on when they test just one.
        _textSurfaceOrig.reset();
        _textSurface.reset();
        return;
    }

    _dstRect = _srcRect.Set(0, 0, _textSurface->w, _textSurface->h);
    // `_alpha` starts at 255, so a value of 255 or more returns early and leaves the render as it
    // is.
    SetAlpha(alpha);
    SetName(u"Text Surface");
}

TextSurface::~TextSurface() = default;

SDL_Surface* TextSurface::GetSurface() {
    return _textSurface.get();
}

Kv::Rectangle& TextSurface::SrcRect() {
    return _srcRect;
}

Kv::Rectangle& TextSurface::DstRect() {
    return _dstRect;
}

int TextSurface::GetW() {
    return SrcRect().w;
}

int TextSurface::GetH() {
    return SrcRect().h;
}

void TextSurface::Blit(Canvas* dst, int x, int y) {
    if (!dst || !_textSurface) return;

    const KvPoint offset(x, y);
    // The offset applies to this one call: with `_dstRect` at x = 5 and an `x` of 10 the text
    // lands at 15, and the rectangle goes back to 5.
    _dstRect += offset;
    dst->Blit(DstRect(), _textSurface.get(), SrcRect());
    _dstRect -= offset;
}

void TextSurface::SetAlpha(int alpha) {
    alpha = Kv::ToAlpha(alpha);
    if (alpha == _alpha) return;

    _alpha = alpha;
    if (_dropShadow) FadeShadow();
    if (_textSurface) FadeText();
}

void TextSurface::FadeText() {
    // Scales each glyph pixel's own alpha, which keeps smooth edges: 128 at an `_alpha` of 128
    // becomes 128 * 128 / 255 = 64.
    MapPixels(*_textSurfaceOrig, *_textSurface,
              [alpha = _alpha](Uint32 pixel) { return WithAlpha(pixel, AlphaOf(pixel) * alpha / SDL_ALPHA_OPAQUE); });
}

void TextSurface::FadeShadow() {
    // The shadow has one alpha throughout, so it is computed afresh from the stored value and not
    // from the pixels: 200 at an `_alpha` of 128 gives 100.
    const int alpha = _dropShadowAlpha * _alpha / SDL_ALPHA_OPAQUE;
    MapPixels(*_dropShadow, *_dropShadow, [alpha, key = _dropShadowKey](Uint32 pixel) {
        // Key pixels must keep their exact value, or they would no longer match the colour key and
        // would show.
        return (pixel & kColorBits) == key ? pixel : WithAlpha(pixel, alpha);
    });
}

Color TextSurface::GetColorKey() const {
    Color key;
    if (_textSurfaceOrig) {
        const SDL_PixelFormat* format = _textSurfaceOrig->format;
        SDL_VideoWrapper::SDL_GetRGB(format->colorkey, format, &key.r, &key.g, &key.b);
    }
    return key;
}

SDL_Surface* TextSurface::CreateDropShadow(Color& color, int alpha) {
    if (!_textSurfaceOrig) return nullptr;

    // Dropped before the host is asked, so a refusal also removes the earlier shadow.
    _dropShadow.reset();
    if (!Kv::CurrentGraphicsHost().DrawsDropShadows()) return nullptr;

    _dropShadowAlpha = Kv::ToAlpha(alpha);
    // The caller's colour receives the clamped value: an `alpha` of 300 arrives as 255.
    color.SetA(static_cast<Uint8>(_dropShadowAlpha));

    SDL_Surface& text = *_textSurfaceOrig;
    _dropShadow = Kv::CreateSurface(text.w, text.h, Kv::PixelLayout::Of(*text.format));
    if (!_dropShadow) return nullptr;

    const Uint32 shade = SDL_VideoWrapper::SDL_MapRGBA(text.format, color.r, color.g, color.b, color.a);
    const Color white = Color::White();
    // White with alpha 0, so its top byte is empty and `FadeShadow` can compare it with the colour
    // bits alone.
    _dropShadowKey = SDL_VideoWrapper::SDL_MapRGBA(text.format, white.r, white.g, white.b, SDL_ALPHA_TRANSPARENT);
    // Any coverage above 0 takes the full shade, so the smooth edges of the glyphs become hard
    // ones in the shadow.
    MapPixels(text, *_dropShadow,
              [shade, key = _dropShadowKey](Uint32 pixel) { return AlphaOf(pixel) == 0 ? key : shade; });

    SDL_VideoWrapper::SDL_SetColorKey(_dropShadow.get(), SDL_SRCALPHA | SDL_RLEACCEL, _dropShadowKey);
    return _dropShadow.get();
}
