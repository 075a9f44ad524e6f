/*
 * Copies a rectangle of pixels between two surfaces, clipping and mirroring each axis on its own.
 * An Axis first reduces the copy to steps valid on both sides; the loops then walk those steps
 * without further bounds checks.
 */
#include "graphics/PixelCopy.h"

#include <algorithm>
#include <cstring>

#include "graphics/SdlSurface.h"

namespace Kv {
namespace {

/// One axis of a copy: the steps from `first` to before `end` stay inside both surfaces.
struct Axis {
    Axis(int from, int length, int srcSize, int to, int dstSize, bool mirrored)
        : origin(mirrored ? to + length - 1 : to), direction(mirrored ? -1 : 1) {
        // Mirrored, 8 pixels to position -2 of a target 4 wide give origin 5, first 2 and, with
        // enough source, end 6: steps 2 to 5 land on 3 down to 0.
        first = std::max({0, -from, mirrored ? origin - dstSize + 1 : -origin});
        end = std::min({length, srcSize - from, mirrored ? origin + 1 : dstSize - origin});
    }

    int Target(int step) const { return origin + direction * step; }

    int origin, direction, first, end;
};

Uint32 SwapRedAndBlue(Uint32 pixel) {
    // Green and alpha stay in place: 0x11223344 becomes 0x11443322.
    return (pixel & 0xFF00FF00) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF);
}

}  // namespace

void CopyPixels(const SDL_Surface& src, SDL_Surface& dst, const PixelCopy& copy) {
    const Axis columns(copy.from.x, copy.from.w, src.w, copy.toX, dst.w, copy.mirrorH);
    const Axis rows(copy.from.y, copy.from.h, src.h, copy.toY, dst.h, copy.mirrorV);
    // An empty column range must stop here, since a negative width would become a huge memmove
    // size. An empty row range just ends the loop.
    if (!src.pixels || !dst.pixels || columns.first >= columns.end) return;

    for (int row = rows.first; row < rows.end; ++row) {
        const int srcY = copy.from.y + row;
        const int dstY = rows.Target(row);
        if (copy.transfer == PixelTransfer::Unchanged && !copy.mirrorH) {
            // Whole rows move as raw bytes, so both pixel sizes must match; memmove allows overlap
            // within a row.
            std::memmove(PixelAddress(dst, columns.Target(columns.first), dstY),
                         PixelAddress(src, copy.from.x + columns.first, srcY),
                         static_cast<size_t>(columns.end - columns.first) * src.format->BytesPerPixel);
            continue;
        }
        for (int column = columns.first; column < columns.end; ++column) {
            Uint32 pixel = ReadPixel(src, copy.from.x + column, srcY);
            if (copy.transfer == PixelTransfer::SwapRedAndBlue) pixel = SwapRedAndBlue(pixel);
            if (copy.transfer == PixelTransfer::Convert) pixel = ConvertPixel(pixel, *src.format, *dst.format);
            WritePixel(dst, columns.Target(column), dstY, pixel);
        }
    }
}

Uint32 ConvertPixel(Uint32 pixel, const SDL_PixelFormat& from, const SDL_PixelFormat& to) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(pixel, &from, &r, &g, &b, &a);
    return SDL_MapRGBA(&to, r, g, b, a);
}

}  // namespace Kv
