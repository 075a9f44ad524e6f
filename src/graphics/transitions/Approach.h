#pragma once

#include <optional>

#include "foundation/Dimension.h"
#include "foundation/KvPoint.h"
#include "foundation/Rectangle.h"

namespace Kv {

/// The side that a new picture comes from. On each axis: 1 the right or the bottom, -1 the left or the top, 0 neither.
struct Approach {
    int x = 0, y = 0;

    /// The approach of a slide or wipe style; nothing for a number that is no style.
    static std::optional<Approach> OfStyle(int style);

    bool IsCorner() const { return x != 0 && y != 0; }
    /// How far from its place a picture is that still has `remaining` to go.
    KvPoint Shift(const KvPoint& remaining) const;
};

/// The part of a screen of this `size` that a screen-sized picture covers when it is moved by `shift`.
Rectangle CoveredArea(const Dimension& size, const KvPoint& shift);

}  // namespace Kv
