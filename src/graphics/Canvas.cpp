/*
 * Draws on one SDL surface and keeps a list of owned rectangles that say which areas still have to
 * reach the display. Drawing does not touch that list: the caller adds the area with
 * `AddDirtyRect`, which clips it and tries to merge it into the newest entry, and `UpdateRects`
 * later sends the list to SDL and empties it. Code that reads or writes pixels directly locks the
 * surface around the access, while blits run unlocked, as SDL requires.
 */
#include "graphics/Canvas.h"

#include <algorithm>

#include "graphics/DropShadow.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

using Video = SDL_VideoWrapper;

void DeleteAll(std::vector<Kv::Rectangle*>& rects) {
    for (Kv::Rectangle* rect : rects) delete rect;
    rects.clear();
}

// The caller must hold the surface's lock, since `pixels` need not be usable before that.
Color ReadColor(const SDL_Surface* surface, int x, int y) {
    Color color;
    if (surface && surface->pixels && Kv::HasPixel(*surface, x, y)) {
        Video::SDL_GetRGBA(Kv::ReadPixel(*surface, x, y), surface->format, &color.r, &color.g, &color.b, &color.a);
    }
    return color;
}

void WriteIfInside(SDL_Surface& surface, int x, int y, Uint32 pixel) {
    if (surface.pixels && Kv::HasPixel(surface, x, y)) Kv::WritePixel(surface, x, y, pixel);
}

/// The part of `rect` that lies on a canvas of `w` by `h`; its width or height is 0 or less when there is none.
Kv::Rectangle ClippedTo(const Kv::Rectangle& rect, int w, int h) {
    // On a canvas 100 wide, x -10 with width 30 gives left 0 and width 20. With x 120 the width is
    // 100 - 120 = -20, which callers take as no overlap.
    const int left = std::max<int>(rect.x, 0);
    const int top = std::max<int>(rect.y, 0);
    return {left, top, std::min(rect.x + rect.w, w) - left, std::min(rect.y + rect.h, h) - top};
}

/// Moves a start that lies outside to the nearest edge, without shortening the span for it, and cuts the span's end.
void ClampSpan(int16_t& start, int16_t& length, int limit) {
    // With a limit of 100, start -5 and length 20 become 0 and 20, 90 and 20 become 90 and 10, and
    // 150 and 20 become 99 and 1. A negative length passes through.
    start = static_cast<int16_t>(std::max(0, std::min<int>(start, limit - 1)));
    length = static_cast<int16_t>(std::min<int>(length, limit - start));
}

}  // namespace

Canvas::~Canvas() {
    // Weak references are expired first, before the surface and rectangles behind them are freed.
    ExpireWeakReferences();
    Video::SDL_FreeSurface(_surface);
    DeleteAll(_dirtyRects);
}

void Canvas::Init(SDL_Surface* surface) {
    _perPixelAlpha = _surfaceAlpha = SDL_ALPHA_OPAQUE;
    _rleSetting = _hasColorKey = false;
    _shadow.reset();
    _shadowSource = nullptr;
    _copy32.reset();

    // `SetSurface` leaves `_valid` alone, so a later change of surface does not alter what
    // `IsValid` answers.
    _valid = surface != nullptr;
    if (surface) {
        SetSurface(surface);
    } else {
        _surface = nullptr;
    }
    SetName(u"Canvas");
}

void Canvas::SetSurface(SDL_Surface* surface) {
    _surface = surface;
    DeleteAll(_dirtyRects);
}

bool Canvas::Lock() {
    return Lock(_surface);
}

void Canvas::Unlock() {
    Unlock(_surface);
}

bool Canvas::Lock(SDL_Surface* surface) {
    // False also covers a surface that needs no lock and whose pixels can be used at once, so
    // callers must not take it as a failure.
    return surface && SDL_MUSTLOCK(surface) && Video::SDL_LockSurface(surface) == 0;
}

void Canvas::Unlock(SDL_Surface* surface) {
    if (surface && SDL_MUSTLOCK(surface)) Video::SDL_UnlockSurface(surface);
}

Color Canvas::GetPixel(int x, int y) {
    Lock();
    const Color color = ReadColor(_surface, x, y);
    Unlock();
    return color;
}

void Canvas::SetPixel(int x, int y, const Color& color) {
    Lock();
    // The static form locks again inside this lock. SDL counts nested locks, so the inner unlock
    // does not end the outer one.
    SetPixel(_surface, x, y, color);
    Unlock();
}

Color Canvas::GetPixel(SDL_Surface* surface, int x, int y) {
    const Kv::SurfaceLock lock(surface);
    return ReadColor(surface, x, y);
}

void Canvas::SetPixel(SDL_Surface* surface, int x, int y, const Color& color) {
    const Kv::SurfaceLock lock(surface);
    if (lock) WriteIfInside(*surface, x, y, Kv::MapRgba(*surface->format, color));
}

Color Canvas::MatchColor(Color& color) {
    // Mapping to a pixel value and back drops the bits that the format cannot store. `SDL_GetRGB`
    // writes no alpha, so that of `color` stays.
    if (_surface)
        Video::SDL_GetRGB(Kv::MapRgb(*_surface->format, color), _surface->format, &color.r, &color.g, &color.b);
    return color;
}

bool Canvas::AddDirtyRect(Kv::Rectangle* rect, bool force) {
    if (!rect) return false;
    if (!OffscreenDirtyRectsEnabled() && !force && !rect->OnScreen()) return false;

    // The caller's rectangle is clipped in place, so it may have changed even when the answer is
    // false.
    rect->Copy(ClippedTo(*rect, GetW(), GetH()));
    if (rect->w <= 0 || rect->h <= 0) return false;

    // Only the last entry is tried: members repaint in order, so that catches most overlaps at a constant cost.
    Kv::Rectangle* last = _dirtyRects.empty() ? nullptr : _dirtyRects.back();
    // A null last entry, which stands for the whole canvas, cannot be merged into. The rectangle
    // is then appended behind it, where `UpdateRects` stops before reaching it.
    if (last && last->QuickIntersects(*rect)) {
        last->Union(*rect);
        return false;
    }
    _dirtyRects.push_back(rect);
    return true;
}

void Canvas::AddDirtyRect(short x, short y, short w, short h, bool force) {
    auto rect = std::make_unique<Kv::Rectangle>(x, y, w, h);
    // The pointer is released only when the list has taken it. After a refusal or a merge, `rect`
    // still owns the rectangle and frees it.
    if (AddDirtyRect(rect.get(), force)) static_cast<void>(rect.release());
}

bool Canvas::DirtyRectAddsNothing(const Kv::Rectangle& rect) const {
    const Kv::Rectangle* last = _dirtyRects.empty() ? nullptr : _dirtyRects.back();
    if (!last) return false;

    const Kv::Rectangle part = ClippedTo(rect, GetW(), GetH());
    if (part.w <= 0 || part.h <= 0) return true;
    // Tests the same clipped part against the same last entry as `AddDirtyRect`, so the two must
    // change together. With a last entry from 10 to 60 on both axes, a part from 20 to 40 adds
    // nothing, while one from 50 to 70 does.
    return part.x >= last->x && part.y >= last->y && part.x + part.w <= last->x + last->w &&
           part.y + part.h <= last->y + last->h;
}

void Canvas::ClearDirtyRects() {
    for (Kv::Rectangle* rect : _dirtyRects) {
        // Each delete has its own guard, so an exception from one entry does not keep the others
        // from being deleted.
        if (!DebugGuard(0, u"WARNING: Exception caught in Canvas::ClearDirtyRects()", [rect] { delete rect; })) {
            DebugFlush();
        }
    }
    _dirtyRects.clear();
}

void Canvas::ClearDirtyRect(Kv::Rectangle* rect, bool del) {
    const auto entry = std::find(_dirtyRects.begin(), _dirtyRects.end(), rect);
    if (entry == _dirtyRects.end()) return;

    _dirtyRects.erase(entry);
    if (del) delete rect;
}

void Canvas::UpdateRects() {
    const int w = GetW();
    const int h = GetH();
    for (Kv::Rectangle* rect : _dirtyRects) {
        // The whole canvas covers whatever follows, so the loop can end here.
        if (!rect) {
            Video::SDL_UpdateRect(_surface, 0, 0, w, h);
            break;
        }
        // Entries can also arrive through `GetDirtyRects`, without the clipping of `AddDirtyRect`,
        // and `SDL_UpdateRect` does no clipping of its own.
        ClampSpan(rect->x, rect->w, w);
        ClampSpan(rect->y, rect->h, h);
        Video::SDL_UpdateRect(_surface, rect->x, rect->y, std::max<int>(rect->w, 0), std::max<int>(rect->h, 0));
    }
    ClearDirtyRects();
}

bool Canvas::Flip() {
    return _surface && Video::SDL_Flip(_surface) == 0;
}

void Canvas::SetClipRect(const Kv::Rectangle& rect) {
    Video::SDL_SetClipRect(_surface, rect.SdlRect());
}

void Canvas::SetClipRect(const Kv::Rectangle* rect) {
    Video::SDL_SetClipRect(_surface, rect ? rect->SdlRect() : nullptr);
}

Kv::Rectangle Canvas::GetClipRect() const {
    SDL_Rect clip{};
    if (_surface) Video::SDL_GetClipRect(_surface, &clip);
    return clip;
}

bool Canvas::FillRect(const Kv::Rectangle& rect, const Color& color) {
    // SDL writes the clipped area back into its argument, so it gets a local copy.
    SDL_Rect area = Kv::ToSdlRect(rect);
    return _surface && Video::SDL_FillRectWrapper(_surface, &area, Kv::MapRgb(*_surface->format, color)) == 0;
}

bool Canvas::Clear(const Color& color) {
    return _surface && Video::SDL_FillRectWrapper(_surface, nullptr, Kv::MapRgb(*_surface->format, color)) == 0;
}

void Canvas::DrawRect(const Kv::Rectangle& rect, const Color& color) {
    if (!_surface || rect.h < 1) return;

    const Uint32 pixel = Kv::MapRgba(*_surface->format, color);
    // Both edges are inclusive: x 10 with width 5 ends at column 14. The corners are written
    // twice, which is harmless without blending.
    const int right = rect.x + rect.w - 1;
    const int bottom = rect.y + rect.h - 1;
    Lock();
    for (int y = rect.y; y <= bottom; ++y) {
        WriteIfInside(*_surface, rect.x, y, pixel);
        WriteIfInside(*_surface, right, y, pixel);
    }
    for (int x = rect.x; x <= right; ++x) {
        WriteIfInside(*_surface, x, rect.y, pixel);
        WriteIfInside(*_surface, x, bottom, pixel);
    }
    Unlock();
}

bool Canvas::Blit(SDL_Surface* src, int x, int y) {
    // SDL reads only the position of a destination rectangle, so its size can be 0. The null
    // source rectangle means all of `src`.
    SDL_Rect place = Kv::MakeSdlRect(x, y, 0, 0);
    return Video::SDL_UpperBlit(src, nullptr, _surface, &place) == 0;
}

bool Canvas::Blit(const Canvas& src, int x, int y) {
    return Blit(src.GetSurface(), x, y);
}

bool Canvas::Blit(const Kv::Rectangle& dst, SDL_Surface* src, const Kv::Rectangle& srcRect) {
    SDL_Rect from = Kv::ToSdlRect(srcRect);
    SDL_Rect to = Kv::ToSdlRect(dst);
    return Video::SDL_BlitSurfaceWrapper(src, &from, _surface, &to) == 0;
}

bool Canvas::Blit(const Kv::Rectangle& dst, const Canvas& src, const Kv::Rectangle& srcRect) {
    return Blit(dst, src.GetSurface(), srcRect);
}
