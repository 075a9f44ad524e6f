/*
 * Makes, converts, locks and clips surfaces, using `SDL_VideoWrapper` to create and free them and
 * `Canvas` to lock and clip. The two scope classes undo in their destructors what their
 * constructors did.
 */
#include "graphics/SdlSurface.h"

#include "graphics/Canvas.h"
#include "graphics/PixelCopy.h"
#include "graphics/SDL_VideoWrapper.h"

namespace Kv {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_VideoWrapper::SDL_FreeSurface(surface);
}

SurfacePtr CreateSurface(int w, int h, const PixelLayout& layout, Uint32 flags) {
    if (w < 0 || h < 0) return nullptr;
    return SurfacePtr(SDL_VideoWrapper::SDL_CreateRGBSurface(flags, w, h, layout.bitsPerPixel, layout.red, layout.green,
                                                             layout.blue, layout.alpha));
}

SurfacePtr ConvertToArgb(SDL_Surface* surface) {
    const SurfaceLock lock(surface);
    // The lock is tested before `surface->w` is read, so a null surface gives null.
    SurfacePtr copy = lock ? CreateSurface(surface->w, surface->h, kArgb32) : nullptr;
    if (!copy) return nullptr;

    const SDL_PixelFormat& format = *surface->format;
    const bool keyed = surface->flags & SDL_SRCCOLORKEY;
    const bool sameColors = PixelLayout::Of(format) == kRgb32;
    const Uint32 colorBits = ColorBits(format);
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = Row32(*copy, y);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = ReadPixel(*surface, x, y);
            // A skipped pixel keeps the 0 of the new surface, which is alpha 0. Only colour bits
            // are compared, so stray bits outside the masks cannot hide a key.
            if (keyed && (pixel & colorBits) == (format.colorkey & colorBits)) continue;
            // With equal colour masks only the alpha is missing: 0x00123456 becomes 0xFF123456.
            row[x] = sameColors ? pixel | kArgb32.alpha : ConvertPixel(pixel, format, *copy->format);
        }
    }
    return copy;
}

// `_locked` keeps the result of `Canvas::Lock`, so that the destructor unlocks only what was
// locked.
SurfaceLock::SurfaceLock(SDL_Surface* surface) : _surface(surface), _locked(Canvas::Lock(surface)) {}

SurfaceLock::~SurfaceLock() {
    if (_locked) Canvas::Unlock(_surface);
}

ScopedClip::ScopedClip(Canvas& canvas, const Rectangle* clip) : _canvas(canvas), _saved(canvas.GetClipRect()) {
    canvas.SetClipRect(clip);
}

ScopedClip::~ScopedClip() {
    _canvas.SetClipRect(_saved);
}

void BlitWhole(Canvas& canvas, SDL_Surface* surface, int x, int y) {
    if (surface) canvas.Blit({x, y, surface->w, surface->h}, surface, {0, 0, surface->w, surface->h});
}

}  // namespace Kv
