/*
 * Controls how a canvas is drawn over others: colour key, surface alpha, RLE and drop shadow; it
 * also makes 32-bit copies and zoomed surfaces. The key and alpha are remembered in members as
 * well as set on the SDL surface. `SetAlpha` passes its level on to the shadow, so the two fade
 * together. The shadow and the 32-bit copy belong to the canvas, and the pointers returned for
 * them last only until they are replaced or freed.
 */
#include "graphics/Canvas.h"
#include "graphics/DropShadow.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/Zoom.h"

namespace {

using Video = SDL_VideoWrapper;

bool HasDepth(const SDL_Surface* surface, int bitsPerPixel) {
    return surface && surface->format->BitsPerPixel == bitsPerPixel;
}

}  // namespace

bool Canvas::HasColorKey() const {
    return _surface && (_surface->flags & SDL_SRCCOLORKEY);
}

bool Canvas::SetColorKey(const Color& color, bool rle) {
    if (!_surface) return false;

    _colorKey = Kv::MapRgb(*_surface->format, color);
    _hasColorKey = true;
    // RLE is used if either this call or the canvas's own setting asks for it.
    return Video::SDL_SetColorKey(_surface, SDL_SRCCOLORKEY | Kv::RleFlag(rle || _rleSetting), _colorKey) == 0;
}

Color Canvas::GetColorKey() const {
    Color color;
    if (!_surface) return color;

    // The remembered key goes first; a key set directly on the SDL surface is the fallback. The
    // colour is converted back from a pixel value, so it comes out as precisely as the format can
    // store it.
    const Uint32 key = _hasColorKey ? _colorKey : _surface->format->colorkey;
    Video::SDL_GetRGB(key, _surface->format, &color.r, &color.g, &color.b);
    return color;
}

bool Canvas::ClearColorKey() {
    _hasColorKey = false;
    return _surface && Video::SDL_SetColorKey(_surface, 0, 0) == 0;
}

// Neither form holds a lock while it sets the key: SDL would decode a locked RLE surface a second time.
void Canvas::UseTransparency(bool on, bool rle) {
    if (on) {
        // The top-left pixel decides the key. It is read completely before `SetColorKey` starts.
        SetColorKey(GetPixel(0, 0), rle);
    } else {
        ClearColorKey();
    }
}

void Canvas::UseTransparency(const Color& color, bool rle) {
    SetColorKey(color, rle);
}

bool Canvas::HasRLE() const {
    const SDL_Surface* surface = GetSurface();
    // `SDL_RLEACCELOK` says that RLE was asked for. SDL sets `SDL_RLEACCEL` only once the surface
    // has been encoded.
    return surface && (surface->flags & SDL_RLEACCELOK);
}

void Canvas::SetRLE(bool on, SDL_Surface* surface) {
    if (!surface) surface = _surface;
    if (!surface) return;

    // SDL takes the RLE flag only along with a key or an alpha, so the current one is set again
    // unchanged. Without a key, this also turns on surface alpha.
    if (surface->flags & SDL_SRCCOLORKEY) {
        Video::SDL_SetColorKey(surface, SDL_SRCCOLORKEY | Kv::RleFlag(on), surface->format->colorkey);
    } else {
        Video::SDL_SetAlpha(surface, SDL_SRCALPHA | Kv::RleFlag(on), surface->format->alpha);
    }
}

void Canvas::SetAlpha(int alpha) {
    if (!_surface) return;

    _surfaceAlpha = alpha;
    // Read before `SDL_SetAlpha`, which would drop RLE if the flag were not passed again.
    const bool rle = HasRLE();
    Video::SDL_SetAlpha(_surface, SDL_SRCALPHA | Kv::RleFlag(rle), Kv::ToAlpha(alpha));
    if (_shadow) _shadow->Fade(alpha, rle);
}

void Canvas::TransformPerPixelAlpha(Canvas* canvas) {
    // A level of 255 would change nothing, and a negative one is ignored.
    if (!canvas || canvas->_perPixelAlpha < 0 || canvas->_perPixelAlpha >= SDL_ALPHA_OPAQUE) return;
    SDL_Surface* surface = canvas->GetSurface();
    const Kv::SurfaceLock lock(surface);
    if (!lock || !HasDepth(surface, 32)) return;

    const Uint32 level = canvas->_perPixelAlpha;
    const Uint32 mask = surface->format->Amask;
    const int shift = surface->format->Ashift;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = Kv::Row32(*surface, y);
        for (int x = 0; x < surface->w; ++x) {
            // Only the alpha bits change: alpha 200 at level 128 becomes 200 * 128 / 255 = 100.
            // The result replaces the pixel, so a second call would fade it further, to 50.
            row[x] = (row[x] & ~mask) | (((row[x] & mask) >> shift) * level / 255) << shift;
        }
    }
}

// The old shadow goes first, even when the host draws none. A 16-bit canvas gets a keyed shadow of
// its own surface or, with a `_shadowSource`, a black blended one. The caller's `color` has its
// alpha changed.
SDL_Surface* Canvas::CreateDropShadow(Color& color, int alpha) {
    DeleteDropShadow();
    if (!Kv::CurrentGraphicsHost().DrawsDropShadows()) return nullptr;

    color.SetA(Kv::ToAlpha(alpha));
    const bool is16Bit = HasDepth(_surface, 16);
    if (is16Bit && !_shadowSource) return CreateDropShadow16(color, alpha);

    return KeepShadow(
        Kv::DropShadow::Blended(_shadowSource ? _shadowSource : _surface, is16Bit ? Color::Black() : color, alpha));
}

SDL_Surface* Canvas::CreateDropShadow16(const Color& /*color*/, int alpha) {
    if (!HasDepth(_surface, 16)) return nullptr;

    return KeepShadow(Kv::DropShadow::Keyed(_surface, alpha));
}

SDL_Surface* Canvas::GetDropShadow() const {
    return _shadow ? _shadow->Surface() : nullptr;
}

int Canvas::GetDropShadowAlpha() const {
    return _shadow ? _shadow->Alpha() : 0;
}

// Frees the surface only, so `GetDropShadowAlpha` still gives the last shadow's alpha.
void Canvas::DeleteDropShadow() {
    if (_shadow) _shadow->Free();
}

SDL_Surface* Canvas::KeepShadow(Kv::DropShadow shadow) {
    // The object stays once made, until the next `Init`, so that a shadow made again in every frame costs no allocation
    // of its own.
    if (_shadow) {
        *_shadow = std::move(shadow);
    } else {
        _shadow = std::make_unique<Kv::DropShadow>(std::move(shadow));
    }
    return _shadow->Surface();
}

SDL_Surface* Canvas::Get32Surface() {
    // Other depths, and a missing surface, are returned as they are; only 16-bit pixels need the
    // copy.
    if (!HasDepth(_surface, 16)) return _surface;

    const SDL_PixelFormat& format = *Get32PixelFormat();
    const Kv::PixelLayout layout = format.BitsPerPixel == 32 ? Kv::PixelLayout::Of(format) : Kv::kRgb32;
    _copy32 = std::make_unique<Canvas>(Kv::CreateSurface(GetW(), GetH(), layout).release());
    _copy32->SetName(u"_rotoTemp");

    // The copy must get every pixel as it is stored, with nothing keyed out or blended.
    const int alpha = _surfaceAlpha;
    ClearColorKey();
    // `SetAlpha` overwrites `_surfaceAlpha`, which is why the old value was saved for the restore
    // after the blit.
    if (alpha != SDL_ALPHA_OPAQUE) SetAlpha(SDL_ALPHA_OPAQUE);
    _copy32->Blit(_surface, 0, 0);
    if (alpha != SDL_ALPHA_OPAQUE) {
        _copy32->SetAlpha(alpha);
        SetAlpha(alpha);
    }

    // Must follow the blit, because the key is taken from the copy's own top-left pixel.
    _copy32->UseTransparency(true, false);
    return _copy32->GetSurface();
}

SDL_Surface* Canvas::SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth) {
    return Kv::ZoomSurface(_surface, angle, zoomX, zoomY, smooth).release();
}
