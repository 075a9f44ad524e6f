#include "graphics/transitions/Approach.h"

#include <algorithm>
#include <iterator>

#include "foundation/Numbers.h"

namespace Kv {

std::optional<Approach> Approach::OfStyle(int style) {
    constexpr Approach kByStyle[] = {
        {1, 0}, {-1, 0}, {0, 1},  {0, -1},   // right, left, bottom, top
        {1, 1}, {-1, 1}, {1, -1}, {-1, -1},  // bottom right, bottom left, top right, top left
    };
    if (style < 0 || style >= std::ssize(kByStyle)) return std::nullopt;
    return kByStyle[style];
}

KvPoint Approach::Shift(const KvPoint& remaining) const {
    return {WrappingMultiply(x, remaining.x), WrappingMultiply(y, remaining.y)};
}

Rectangle CoveredArea(const Dimension& size, const KvPoint& shift) {
    const int x = std::clamp(shift.x, -size.w, size.w);
    const int y = std::clamp(shift.y, -size.h, size.h);
    return {std::max(x, 0), std::max(y, 0), size.w - std::abs(x), size.h - std::abs(y)};
}

}  // namespace Kv
