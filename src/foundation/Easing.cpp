#include "foundation/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kv {
namespace {

/// Rises from 0 at 0 %, slowly at first, to 1 at 99 %.
double SlowRise(double percent) {
    return (2 - std::log10(100 - percent)) / 2;
}

/// Rises from 0 at 1 %, quickly at first, to 1 at 100 %.
double QuickRise(double percent) {
    return std::log10(percent) / 2;
}

double SlowThenSteadyRise(double percent) {
    constexpr double kBend = 60;
    if (percent <= kBend) return 2 * SlowRise(percent);
    return std::lerp(2 * SlowRise(kBend), 1.0, (percent - kBend) / (100 - kBend));
}

double SmoothEntry(int i) {
    constexpr double kTail[] = {0.993613, 0.997613, 1.0};
    if (i <= 39) return SlowRise(2 * i);
    if (i <= 60) return std::lerp(SmoothEntry(39), SmoothEntry(61), (i - 39) / 22.0);
    if (i <= 97) return QuickRise(2 * i - 98);
    return kTail[i - 98];
}

double WobbleEntry(int i) {
    constexpr double kSwings[] = {1.1,  1.033333, 0.966667, 0.9,  0.96, 1.01, 1.06, 1.02,  0.98,
                                  0.94, 0.97,     1.0,      1.03, 1.01, 0.99, 0.97, 0.985, 1.0};
    return i <= 82 ? SlowRise(1.2 * i) : kSwings[i - 83];
}

double BounceEntry(int i) {
    struct Corner {
        int entry;
        double value;
    };
    static constexpr Corner kCorners[] = {{50, 1.0}, {54, 1.1},  {62, 0.9},   {66, 1.0}, {70, 1.08}, {78, 0.92},
                                          {82, 1.0}, {86, 1.06}, {93, 0.955}, {96, 1.0}, {98, 1.02}, {100, 1.0}};
    if (i < kCorners[0].entry) return SlowRise(2 * i);

    const Corner* to = kCorners + 1;
    while (to->entry < i) ++to;
    const Corner* from = to - 1;
    return std::lerp(from->value, to->value, static_cast<double>(i - from->entry) / (to->entry - from->entry));
}

double OvershootEntry(int i) {
    if (i <= 1) return 0.1 * i;
    if (i <= 8) return QuickRise(1.25 * i);
    if (i <= 82) return QuickRise(2 * i - 6);
    if (i <= 93) return QuickRise(154 - 4 * (i - 83));
    return QuickRise(112 - 2 * (i - 94));
}

/// The table that `Entry` describes, to six decimals.
template <double (*Entry)(int)>
const double* TableOf() {
    static const auto table = [] {
        std::array<double, Easing::kLastEntry + 1> entries{};
        for (int i = 0; i <= Easing::kLastEntry; ++i) entries[i] = std::round(Entry(i) * 1e6) / 1e6;
        return entries;
    }();
    return table.data();
}

}  // namespace

Easing Easing::Of(TimeTransform transform, double multiplier) {
    switch (transform) {
        case Curve::Smooth: return {transform, TableOf<SmoothEntry>(), multiplier, kLastEntry};
        case Curve::Wobble: return {transform, TableOf<WobbleEntry>(), multiplier, 90};
        case Curve::WholeWobble: return {transform, TableOf<WobbleEntry>(), multiplier, 83};
        case Curve::Bounce: return {transform, TableOf<BounceEntry>(), multiplier, 50};
        case Curve::Overshoot: return {transform, TableOf<OvershootEntry>(), multiplier, 90};
        default: return {transform, nullptr, multiplier, kLastEntry};
    }
}

double Easing::At(double progress) const {
    if (transform == Curve::Linear || progress >= 1 || std::isnan(progress)) return progress;

    const double percent = std::max(100 * progress, 1.0);
    switch (transform) {
        case Curve::SlowStart: return std::clamp(SlowRise(percent), 0.0, 1.0);
        case Curve::QuickStart: return std::clamp(QuickRise(percent), 0.0, 1.0);
        case Curve::SlowStartSteady: return std::clamp(SlowThenSteadyRise(percent), 0.0, 1.0);
        default: break;
    }

    const double* entries = table ? table : Of(transform).table;
    if (!entries) return progress;

    const int i = std::min(static_cast<int>(percent), kLastEntry - 1);
    const double value = entries[i] + (percent - i) * (entries[i + 1] - entries[i]);
    return knee <= percent + 1 ? 1 + (value - 1) * multiplier : value;
}

}  // namespace Kv
