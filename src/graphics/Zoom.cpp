#include "graphics/Zoom.h"

#include <SDL_rotozoom.h>

#include <algorithm>
#include <cmath>

#include "graphics/PixelCopy.h"

// Left to itself, SDL_gfx keys black on a source without a key, blends a key into its neighbours, and drops keys and
// surface alpha. So it is only ever given bare 32-bit pixels, and the transparency is put back afterwards.

namespace Kv {
namespace {

constexpr Uint32 kCornerKey = 0xFF00FF;

struct Transform {
    float angle, zoomX, zoomY;
    int smooth;
};

/// The same pixels in `layout`, with no key or other setting. `surface` must stay locked while the view lives.
SurfacePtr BareView(const SDL_Surface& surface, const PixelLayout& layout) {
    return SurfacePtr(SDL_CreateRGBSurfaceFrom(surface.pixels, surface.w, surface.h, layout.bitsPerPixel, surface.pitch,
                                               layout.red, layout.green, layout.blue, layout.alpha));
}

SurfacePtr WithoutKey(SDL_Surface* surface) {
    if (surface) SDL_SetColorKey(surface, 0, 0);
    return SurfacePtr(surface);
}

SurfacePtr Apply(const Transform& t, const SurfacePtr& bare) {
    if (!bare) return nullptr;
    if (t.zoomX == t.zoomY) return WithoutKey(rotozoomSurface(bare.get(), t.angle, t.zoomX, t.smooth));

    SurfacePtr scaled = WithoutKey(zoomSurface(bare.get(), t.zoomX, t.zoomY, t.smooth));
    if (!scaled || t.angle == 0) return scaled;
    return WithoutKey(rotozoomSurface(scaled.get(), t.angle, 1.0, t.smooth));
}

/// `source` as bare 32-bit pixels: a view of it, or a copy in `otherwise` when it has another depth.
SurfacePtr Bare32(const SDL_Surface& source, const PixelLayout& otherwise) {
    if (source.format->BitsPerPixel == 32) return BareView(source, PixelLayout::Of(*source.format));

    SurfacePtr copy = CreateSurface(source.w, source.h, otherwise);
    if (!copy) return nullptr;
    CopyPixels(source, *copy, {.from = MakeSdlRect(0, 0, source.w, source.h), .transfer = PixelTransfer::Convert});
    return copy;
}

/// The colour of a pixel that smoothing has mixed with transparent black.
Uint32 Unmixed(Uint32 argb) {
    const Uint32 alpha = argb >> 24;
    if (alpha == SDL_ALPHA_OPAQUE) return argb & kRgb32.ColorMask();

    Uint32 color = 0;
    for (const int shift : {0, 8, 16}) color |= std::min<Uint32>((argb >> shift & 0xFF) * 255 / alpha, 255) << shift;
    return color;
}

/// Turns the alpha channel back into a colour key: a pixel is transparent when it is less than half covered.
SurfacePtr AlphaToKey(const SurfacePtr& argb, Uint32 key) {
    SurfacePtr keyed = argb ? CreateSurface(argb->w, argb->h, kRgb32) : nullptr;
    if (!keyed) return nullptr;

    constexpr Uint32 kHalfCovered = 0x80000000;
    for (int y = 0; y < keyed->h; ++y) {
        const Uint32* from = Row32(*argb, y);
        std::transform(from, from + keyed->w, Row32(*keyed, y), [key](Uint32 pixel) {
            if (pixel < kHalfCovered) return key;
            const Uint32 color = Unmixed(pixel);
            return color == key ? color ^ 1 : color;
        });
    }
    SDL_SetColorKey(keyed.get(), SDL_SRCCOLORKEY, key);
    return keyed;
}

Uint32 KeyColor(const SDL_Surface& source) {
    if (!(source.flags & SDL_SRCCOLORKEY)) return kCornerKey;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(source.format->colorkey, source.format, &r, &g, &b);
    return r << 16 | g << 8 | b;
}

}  // namespace

SurfacePtr ZoomSurface(SDL_Surface* source, float angle, float zoomX, float zoomY, bool smooth) {
    const SurfaceLock lock(source);
    if (!lock || !std::isfinite(angle + zoomX + zoomY)) return nullptr;

    const Transform transform{angle, zoomX, zoomY, smooth ? SMOOTHING_ON : SMOOTHING_OFF};
    if (source->format->Amask && (source->flags & SDL_SRCALPHA)) return Apply(transform, Bare32(*source, kArgb32));

    const bool needsKey = (source->flags & SDL_SRCCOLORKEY) || angle != 0;
    SurfacePtr result = needsKey ? AlphaToKey(Apply(transform, ConvertToArgb(source)), KeyColor(*source))
                                 : Apply(transform, Bare32(*source, kRgb32));
    if (result) SDL_SetAlpha(result.get(), source->flags & SDL_SRCALPHA, source->format->alpha);
    return result;
}

}  // namespace Kv
