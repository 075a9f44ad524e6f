#pragma once

#include "foundation/TimeTransform.h"

namespace Kv {

/// Maps the share of the time that has passed to the share of the way that is covered.
struct Easing {
    /// A table has an entry for each hundredth of the time, from 0 to this index.
    static constexpr int kLastEntry = 100;

    TimeTransform transform = Curve::Linear;
    /// Not owned. When null, a built-in curve uses its own table, and any other curve is linear.
    const double* table = nullptr;
    /// From the entry `knee` on, scales a table's distance from 1: below 1 flattens a bounce, above 1 strengthens it.
    double multiplier = 1.0;
    int knee = kLastEntry;

    /// The curve with its own table and knee.
    static Easing Of(TimeTransform transform, double multiplier = 1.0);

    /// A `progress` of 1 or more comes back unchanged. Table curves may exceed 1 before they settle.
    double At(double progress) const;
};

}  // namespace Kv
