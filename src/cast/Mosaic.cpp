/*
 * Replaces a picture by blocks coloured from their corner pixels. The alpha sets the block size,
 * and the size in turn sets how dark the blocks are.
 */
#include "cast/Mosaic.h"

#include <algorithm>
#include <array>

#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"

namespace Kv {
namespace {

constexpr int kSmallestBlock = 10;
// Blocks of this size are black.
constexpr int kLargestBlock = 200;

Color DarkenedAverage(const std::array<Color, 4>& corners, int blockSize) {
    const auto channel = [&](auto field) {
        int sum = 0;
        for (const Color& corner : corners) sum += corner.*field;
        // An average of 200 becomes 100 at block size 100 and 0 at size 200.
        return static_cast<uint8_t>(sum / 4 * (kLargestBlock - blockSize) / kLargestBlock);
    };
    return Color(channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a));
}

}  // namespace

void PaintMosaic(Canvas& canvas, int width, int height, int alpha) {
    // Alpha 255 gives blocks of 10, alpha 128 blocks of 128, and 56 or less blocks of 200.
    const int size = 256 - std::clamp(alpha, 256 - kLargestBlock, 256 - kSmallestBlock);
    for (int x = 0; x < width; x += size) {
        const int right = std::min(x + size, width - 1);
        for (int y = 0; y < height; y += size) {
            const int bottom = std::min(y + size, height - 1);
            // The right and lower corners belong to blocks not yet filled, so each sample still
            // shows the original picture.
            const std::array corners{canvas.GetPixel(x, y), canvas.GetPixel(right, y), canvas.GetPixel(x, bottom),
                                     canvas.GetPixel(right, bottom)};

            const Rectangle block(x, y, size, size);
            const ScopedClip clip(canvas, &block);
            canvas.FillRect(block, DarkenedAverage(corners, size));
        }
    }
}

}  // namespace Kv
