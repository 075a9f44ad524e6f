/*
 * Builds drop shadows from a surface's pixels and fades them later. `Blended` writes colour and
 * alpha into 32-bit pixels, while `Keyed` leaves a black shape around a colour key and relies on
 * surface alpha. `Fade` tells the two kinds apart by depth and starts from the alpha given at
 * creation, so repeated fades do not add up.
 */
#include "graphics/DropShadow.h"

namespace Kv {
namespace {

PixelLayout ShadowLayout(const SDL_PixelFormat& source) {
    if (source.BitsPerPixel != 32) return kArgb32;

    PixelLayout layout = PixelLayout::Of(source);
    // Alpha gets every bit that colour leaves free: with colour bits 0x00FFFFFF it becomes
    // 0xFF000000, even if the source had no alpha.
    layout.alpha = ~layout.ColorMask();
    return layout;
}

}  // namespace

DropShadow DropShadow::Blended(SDL_Surface* source, const Color& color, int alpha) {
    DropShadow shadow;
    shadow._alpha = alpha;
    const SurfaceLock lock(source);
    if (lock) shadow._surface = CreateSurface(source->w, source->h, ShadowLayout(*source->format));
    if (!shadow._surface) return shadow;

    const SDL_PixelFormat& from = *source->format;
    const SDL_PixelFormat& to = *shadow._surface->format;
    // Stripped of alpha bits so that each pixel's own alpha can be combined with it.
    const Uint32 tint = MapRgb(to, color) & ~to.Amask;
    const Uint32 colorBits = ColorBits(from);
    const Uint32 background = ReadPixel(*source, 0, 0) & colorBits;
    const Uint32 strength = ToAlpha(alpha);
    const auto shade = [&](Uint32 pixel) -> Uint32 {
        if (!from.Amask) return (pixel & colorBits) == background ? 0 : tint | strength << to.Ashift;
        // `Aloss` widens a narrow alpha to 8 bits: a 4-bit 15 becomes 240. With a strength of 100,
        // a cover of 128 gives 128 * 100 / 255 = 50.
        const Uint32 cover = (pixel & from.Amask) >> from.Ashift << from.Aloss;
        return tint | (cover * strength / 255) << to.Ashift;
    };

    shadow._fades.reserve(static_cast<size_t>(source->w) * source->h);
    for (int y = 0; y < source->h; ++y) {
        Uint32* row = Row32(*shadow._surface, y);
        for (int x = 0; x < source->w; ++x) {
            row[x] = shade(ReadPixel(*source, x, y));
            // Recorded now because a fade to 0 would leave shadow pixels indistinguishable from
            // background by their alpha.
            shadow._fades.push_back(tint != 0 && (row[x] & to.Amask) != 0);
        }
    }
    return shadow;
}

DropShadow DropShadow::Keyed(SDL_Surface* source, int alpha) {
    DropShadow shadow;
    shadow._alpha = alpha;
    const SurfaceLock lock(source);
    if (!lock) return shadow;

    PixelLayout layout = PixelLayout::Of(*source->format);
    layout.alpha = 0;
    shadow._surface = CreateSurface(source->w, source->h, layout);
    if (!shadow._surface) return shadow;

    const Uint32 background = ReadPixel(*source, 0, 0);
    // Black cannot be both the shadow and its key.
    const Uint32 key = (background & layout.ColorMask()) ? background & layout.ColorMask() : layout.ColorMask();
    // Only background pixels are written, with the key. The rest stay as the new surface had them
    // and form the shadow. In a 565 format, a background of 0 takes the key 0xFFFF.
    for (int y = 0; y < source->h; ++y) {
        for (int x = 0; x < source->w; ++x) {
            if (ReadPixel(*source, x, y) == background) WritePixel(*shadow._surface, x, y, key);
        }
    }
    SDL_SetColorKey(shadow.Surface(), SDL_SRCCOLORKEY, key);
    SDL_SetAlpha(shadow.Surface(), SDL_SRCALPHA, ToAlpha(alpha));
    return shadow;
}

void DropShadow::Fade(int level, bool rle) {
    if (!_surface) return;

    // An alpha of 128 at level 128 gives 128 * 128 / 255 = 64.
    const Uint32 alpha = ToAlpha(_alpha) * ToAlpha(level) / 255;
    const SDL_PixelFormat& format = *_surface->format;
    // Keyed shadows have no `_fades`, so they must return before the loop that reads them.
    if (format.BitsPerPixel == 16) {
        SDL_SetAlpha(Surface(), SDL_SRCALPHA | RleFlag(rle), static_cast<Uint8>(alpha));
        return;
    }

    const SurfaceLock lock(Surface());
    auto fades = _fades.begin();
    for (int y = 0; y < _surface->h; ++y) {
        Uint32* row = Row32(*_surface, y);
        for (int x = 0; x < _surface->w; ++x) {
            // The iterator advances for every pixel, flagged or not, in the row order in which
            // `Blended` filled the list.
            if (*fades++) row[x] = (row[x] & ~format.Amask) | alpha << format.Ashift;
        }
    }
}

}  // namespace Kv
