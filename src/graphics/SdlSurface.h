#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "foundation/Color.h"
#include "foundation/Rectangle.h"
#include "graphics/SurfacePtr.h"

class Canvas;

namespace Kv {

/// Another reference to `surface`, which is freed with its last one. `surface` may be null.
inline SurfacePtr ShareSurface(SDL_Surface* surface) {
    if (surface) ++surface->refcount;
    return SurfacePtr(surface);
}

/// The depth and channel masks of a pixel format: all that it takes to make a surface.
struct PixelLayout {
    int bitsPerPixel = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;

    static PixelLayout Of(const SDL_PixelFormat& f) { return {f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, f.Amask}; }
    constexpr Uint32 ColorMask() const { return red | green | blue; }
    bool operator==(const PixelLayout&) const = default;
};
inline constexpr PixelLayout kRgb32{32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
inline constexpr PixelLayout kArgb32{32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

/// A zero-filled surface; null when SDL fails or the size is negative.
SurfacePtr CreateSurface(int w, int h, const PixelLayout& layout, Uint32 flags = SDL_SWSURFACE);

/// A copy of `surface` in `kArgb32`, with its colour key turned into alpha 0.
SurfacePtr ConvertToArgb(SDL_Surface* surface);

/// Keeps a surface's pixels addressable: those of an RLE surface exist only while it is locked. Do not blit, or
/// change the key or the alpha, under the lock.
class SurfaceLock {
public:
    /// `surface` may be null.
    explicit SurfaceLock(SDL_Surface* surface);
    ~SurfaceLock();
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    /// Whether there are pixels to touch.
    explicit operator bool() const { return _surface && _surface->pixels; }

private:
    SDL_Surface* _surface;
    bool _locked;
};

/// Clips a canvas to a rectangle, and puts its clip rectangle back at the end of the scope.
class ScopedClip {
public:
    /// A null `clip` is the whole canvas.
    ScopedClip(Canvas& canvas, const Rectangle* clip);
    ~ScopedClip();
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    Canvas& _canvas;
    Rectangle _saved;
};

/// Blits all of `surface`, which may be null, to a place in the game's picture: a letterbox's offset is added.
void BlitWhole(Canvas& canvas, SDL_Surface* surface, int x, int y);

/// An SDL rectangle, in SDL's 16-bit arithmetic.
constexpr SDL_Rect MakeSdlRect(int x, int y, int w, int h) {
    return {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
}
inline SDL_Rect ToSdlRect(const Rectangle& rect) {
    return *rect.SdlRect();
}

constexpr Uint8 ToAlpha(int alpha) {
    return static_cast<Uint8>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}
constexpr Uint32 RleFlag(bool rle) {
    return rle ? SDL_RLEACCEL : 0;
}

inline Uint32 MapRgb(const SDL_PixelFormat& format, const Color& c) {
    return SDL_MapRGB(&format, c.r, c.g, c.b);
}
inline Uint32 MapRgba(const SDL_PixelFormat& format, const Color& c) {
    return SDL_MapRGBA(&format, c.r, c.g, c.b, c.a);
}
/// The bits of a pixel value that say which colour it is.
inline Uint32 ColorBits(const SDL_PixelFormat& format) {
    return format.palette ? 0xFF : format.Rmask | format.Gmask | format.Bmask;
}

inline bool HasPixel(const SDL_Surface& surface, int x, int y) {
    return x >= 0 && y >= 0 && x < surface.w && y < surface.h;
}

// Raw pixel access. The surface must be locked, and the point inside it.

inline Uint8* PixelAddress(const SDL_Surface& surface, int x, int y) {
    return static_cast<Uint8*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch +
           std::ptrdiff_t{x} * surface.format->BytesPerPixel;
}

/// A row of a 32-bit surface.
inline Uint32* Row32(const SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(PixelAddress(surface, 0, y));
}

inline Uint32 ReadPixel(const SDL_Surface& surface, int x, int y) {
    if (surface.format->BytesPerPixel == 4) return Row32(surface, y)[x];
    Uint32 pixel = 0;
    std::memcpy(&pixel, PixelAddress(surface, x, y), surface.format->BytesPerPixel);
    return pixel;
}

inline void WritePixel(SDL_Surface& surface, int x, int y, Uint32 pixel) {
    if (surface.format->BytesPerPixel == 4) {
        Row32(surface, y)[x] = pixel;
    } else {
        std::memcpy(PixelAddress(surface, x, y), &pixel, surface.format->BytesPerPixel);
    }
}

}  // namespace Kv
