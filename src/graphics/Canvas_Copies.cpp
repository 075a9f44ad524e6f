/*
 * Copies pixels between surfaces without SDL's blitter, and logs them for diagnosis. The `RawBlit`
 * path clips to the destination's clip rectangle, carries 32-bit pixels over as they are or with
 * red and blue exchanged, and updates the display. The `CopyFrame` path ignores the clip
 * rectangle, converts between differing layouts and then scales the destination's alpha, a step
 * that `CopyFrameInto` leaves out. Both paths end in `Kv::CopyPixels`, with the two surfaces
 * locked around it.
 */
#include <algorithm>
#include <utility>

#include "graphics/Canvas.h"
#include "graphics/PixelCopy.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

namespace {

using Kv::PixelTransfer;

PixelTransfer FaithfulTransfer(const SDL_PixelFormat& from, const SDL_PixelFormat& to) {
    return Kv::PixelLayout::Of(from) == Kv::PixelLayout::Of(to) ? PixelTransfer::Unchanged : PixelTransfer::Convert;
}

PixelTransfer RawTransfer(const SDL_PixelFormat& from, const SDL_PixelFormat& to) {
    if (from.BytesPerPixel != 4 || to.BytesPerPixel != 4) return FaithfulTransfer(from, to);

    // Between 32-bit formats only an exact exchange of red and blue is acted on, such as a red
    // mask of 0xFF0000 against 0xFF with blue the other way round. With any other difference, for
    // example an alpha mask on one side only, the values go over unchanged.
    const bool exchanged =
        from.Rmask == to.Bmask && from.Bmask == to.Rmask && from.Gmask == to.Gmask && from.Amask == to.Amask;
    return exchanged ? PixelTransfer::SwapRedAndBlue : PixelTransfer::Unchanged;
}

bool RawCopy(SDL_Surface* src, const Kv::Rectangle& from, SDL_Surface* dst, int x, int y) {
    if (!src || !dst) return false;

    const SDL_Rect& clip = dst->clip_rect;
    // The sums are taken in 64 bits, so a position near the limit of `int` cannot overflow before
    // it is clipped.
    const int64_t right = std::min<int64_t>(int64_t{x} + from.w, clip.x + clip.w);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + from.h, clip.y + clip.h);
    const int left = std::max<int>(x, clip.x);
    const int top = std::max<int>(y, clip.y);
    if (right <= left || bottom <= top) return false;

    const int w = static_cast<int>(right - left);
    const int h = static_cast<int>(bottom - top);
    // What the clip cuts off on the left or top is skipped in the source too. With x -10, width 50
    // and a clip from 0 to 640, `left` is 0, `w` is 40 and reading starts 10 columns into `from`.
    const int srcX = from.x + (left - x);
    const int srcY = from.y + (top - y);
    // Two opposite corners inside the source prove the whole rectangle inside. The source is not
    // clipped: a copy that would leave it is refused entirely.
    if (!Kv::HasPixel(*src, srcX, srcY) || !Kv::HasPixel(*src, srcX + w - 1, srcY + h - 1)) return false;

    {
        // The block ends both locks before `SDL_UpdateRect`, which must not be called on a locked
        // surface.
        const Kv::SurfaceLock dstLock(dst);
        const Kv::SurfaceLock srcLock(src);
        Kv::CopyPixels(*src, *dst,
                       {Kv::MakeSdlRect(srcX, srcY, w, h), left, top, RawTransfer(*src->format, *dst->format)});
    }
    SDL_VideoWrapper::SDL_UpdateRect(dst, left, top, w, h);
    return true;
}

/// Calls `visit(row, column, value)` for each pixel of `area` that lies inside the surface.
template <typename Visit>
void ForEachPixel(SDL_Surface* surface, const SDL_Rect* area, Visit visit) {
    const Kv::SurfaceLock lock(surface);
    if (!lock || !area) return;

    for (int row = 0; row < area->h; ++row) {
        for (int column = 0; column < area->w; ++column) {
            const int x = area->x + column;
            const int y = area->y + row;
            // `row` and `column` count from the corner of `area`, not of the surface: with
            // `area->x` at 5, column 0 is read from x 5.
            if (Kv::HasPixel(*surface, x, y)) visit(row, column, Kv::ReadPixel(*surface, x, y));
        }
    }
}

}  // namespace

bool Canvas::RawBlit(const Kv::Rectangle& dst, const Canvas& src, const Kv::Rectangle& srcRect) {
    return RawCopy(src.GetSurface(), srcRect, _surface, dst.x, dst.y);
}

bool Canvas::RawBlit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    return src && RawCopy(src, {0, 0, src->w, src->h}, dst, x, y);
}

void Canvas::CopyFrame(const SDL_Rect* frame, Canvas* dst, bool mirrorH, bool mirrorV) {
    // The plain case goes through the virtual `CopyFrameNoMirror`, so a subclass can replace it.
    // Either way the alpha is scaled after the copy, which would otherwise overwrite the scaled
    // pixels.
    if (!mirrorH && !mirrorV) return CopyFrameNoMirror(frame, dst);

    CopyArea(frame, dst, {.mirrorH = mirrorH, .mirrorV = mirrorV});
    TransformPerPixelAlpha(dst);
}

void Canvas::CopyFrameNoMirror(const SDL_Rect* frame, Canvas* dst) {
    CopyFrameInto(frame, dst, 0, 0);
    TransformPerPixelAlpha(dst);
}

void Canvas::CopyFrameInto(const SDL_Rect* rect, Canvas* dst, int x, int y) {
    // Without the scaling, several pieces can be copied into one canvas and their alpha is not
    // reduced again with each call.
    CopyArea(rect, dst, {.toX = x, .toY = y});
    if (LogsEveryLevel() && GetDebugVarFlag()) LogCopiedPixels(rect);
}

void Canvas::CopyArea(const SDL_Rect* area, Canvas* dst, Kv::PixelCopy copy) {
    SDL_Surface* target = dst ? dst->GetSurface() : nullptr;
    if (!area || !target || !_surface) return;

    // Callers fill in only the mirroring or the target position; the source area and the kind of
    // transfer are set here for all of them.
    copy.from = *area;
    copy.transfer = FaithfulTransfer(*_surface->format, *target->format);
    dst->Lock();
    Lock();
    Kv::CopyPixels(*_surface, *target, copy);
    Unlock();
    dst->Unlock();
}

void Canvas::LogCopiedPixels(const SDL_Rect* area) {
    ForEachPixel(_surface, area, [this](int row, int column, Uint32 pixel) {
        DebugVar2(0, u"Pixel = %d, %d, %d", row, column, static_cast<int>(pixel));
    });
}

void Canvas::DumpSurface(const SDL_Rect* rect, SDL_Surface* surface) {
    if (!GetDebugVarFlag() || !surface) return;

    const SDL_PixelFormat& f = *surface->format;
    const std::pair<const char16_t*, Uint32> fields[] = {
        {u"Rmask = %d", f.Rmask},       {u"Gmask = %d", f.Gmask},   {u"Bmask = %d", f.Bmask},
        {u"Amask = %d", f.Amask},       {u"Rshift = %d", f.Rshift}, {u"Gshift = %d", f.Gshift},
        {u"Bshift = %d", f.Bshift},     {u"Ashift = %d", f.Ashift}, {u"Rloss = %d", f.Rloss},
        {u"Gloss = %d", f.Gloss},       {u"Bloss = %d", f.Bloss},   {u"Aloss = %d", f.Aloss},
        {u"colorkey = %d", f.colorkey}, {u"alpha = %d", f.alpha},
    };
    // The values are printed as signed numbers, so a mask of 0xFF000000 appears as -16777216.
    for (const auto& [line, value] : fields) DebugVar2(0, line, static_cast<int>(value));

    ForEachPixel(surface, rect, [this](int row, int column, Uint32 pixel) {
        // The last four numbers are the bytes from lowest to highest, whatever channels they hold:
        // 0x80FF4020 gives 32, 64, 255, 128.
        DebugVar2(0, u"Pixel = %d, %d, %d, %d, %d, %d", row, column, pixel & 0xFF, pixel >> 8 & 0xFF,
                  pixel >> 16 & 0xFF, pixel >> 24);
    });
}
