/*
 * Copies part of a bottom-up, unpadded picture onto an SDL surface, clipped to both. `CopyTo`
 * locks the target, has `Span` find the visible columns and rows, and then goes down the picture,
 * taking each row from the matching place near the end of the pixels. Rows whose layout the target
 * shares are copied whole; the others are converted pixel by pixel.
 */
#include "media/BottomUpPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/SdlSurface.h"

namespace Kv {
namespace {

/// The rows, or the columns, of an area that lie inside the picture and land inside the target.
struct Span {
    // Sums are made in 64 bits, so extreme areas and offsets cannot overflow. With start 0, length
    // and picture 100, offset -20 and target 50, the span is 20 to 70, which lands on 0 to 50.
    Span(int start, int length, int pictureSize, int offset, int targetSize)
        : first(std::max<int64_t>({start, 0, -int64_t{offset}})),
          end(std::min<int64_t>({int64_t{start} + length, pictureSize, int64_t{targetSize} - offset})) {}

    // In picture coordinates, `end` excluded; `first` is not below `end` when nothing overlaps.
    int64_t first, end;
};

bool HasPictureLayout(const SDL_PixelFormat& format) {
    const PixelLayout layout = PixelLayout::Of(format);
    return layout == kRgb32 || layout == kArgb32;
}

// SDL_MapRGBA without the call, which a full screen would make half a million times.
Uint32 MapPixel(const SDL_PixelFormat& to, Uint32 red, Uint32 green, Uint32 blue, Uint32 alpha) {
    if (to.palette) return SDL_MapRGB(&to, red, green, blue);

    // Drops the low bits that the target has no room for: in 5-6-5, red 255 becomes 31 and moves
    // up 11 bits.
    const Uint32 color = red >> to.Rloss << to.Rshift | green >> to.Gloss << to.Gshift | blue >> to.Bloss << to.Bshift;
    return to.Amask ? color | alpha >> to.Aloss << to.Ashift : color;
}

void ConvertRow(const Uint8* from, BottomUpPicture::Depth depth, SDL_Surface& target, int x, int y, int count) {
    for (const int end = x + count; x < end; ++x, from += depth) {
        // An opaque pixel has no fourth byte; `from[3]` would be the next pixel's blue.
        const Uint32 alpha = depth == BottomUpPicture::WithAlpha ? from[3] : SDL_ALPHA_OPAQUE;
        WritePixel(target, x, y, MapPixel(*target.format, from[2], from[1], from[0], alpha));
    }
}

}  // namespace

bool BottomUpPicture::CopyTo(SDL_Surface* target, int x, int y, const Area& area) const {
    const SurfaceLock lock(target);
    if (!bits || !lock) return false;

    const Span columns(area.x, area.w, width, x, target->w);
    const Span rows(area.y, area.h, height, y, target->h);
    // Nothing to show is a success. A negative `count` would become a huge size in `memcpy`. Rows
    // need no such test, as their loop simply does not run.
    if (columns.first >= columns.end) return true;

    const int count = static_cast<int>(columns.end - columns.first);
    const int targetX = static_cast<int>(x + columns.first);
    const bool sameFormat = depth == WithAlpha && HasPictureLayout(*target->format);
    for (int64_t row = rows.first; row < rows.end; ++row) {
        // Row 0 of a picture of 10 rows starts 9 rows into `bits`.
        const Uint8* from = static_cast<const Uint8*>(bits) + ((height - 1 - row) * width + columns.first) * depth;
        const int targetY = static_cast<int>(y + row);
        if (sameFormat) {
            std::memcpy(PixelAddress(*target, targetX, targetY), from, static_cast<size_t>(count) * depth);
        } else {
            ConvertRow(from, depth, *target, targetX, targetY, count);
        }
    }
    return true;
}

}  // namespace Kv
