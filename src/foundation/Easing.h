#pragma once

/// An easing curve: one of the constants of `Kv::Curve`. A plain number, as configuration files give it.
using TimeTransform = int;

namespace Kv {

namespace Curve {
constexpr TimeTransform Linear = 0;
constexpr TimeTransform SlowStart = 1;
constexpr TimeTransform QuickStart = 2;
constexpr TimeTransform Smooth = 3;           ///< S-shaped.
constexpr TimeTransform Wobble = 4;           ///< Overshoots and settles; the multiplier acts on the last swings.
constexpr TimeTransform WholeWobble = 5;      ///< The same, with the multiplier acting on every swing.
constexpr TimeTransform Bounce = 6;           ///< Arrives at half time, then swings about the target.
constexpr TimeTransform Overshoot = 7;        ///< A quick rise past the target, and back.
constexpr TimeTransform SlowStartSteady = 8;  ///< A slow start that ends in a straight line.
constexpr TimeTransform Table = 1000;         ///< The caller's own table.
}  // namespace Curve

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
