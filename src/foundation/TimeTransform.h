#pragma once

/// An easing curve: one of the constants of `Kv::Curve`. A plain number, as configuration files give it.
using TimeTransform = int;

namespace Kv::Curve {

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

}  // namespace Kv::Curve
