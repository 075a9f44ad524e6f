#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/Api.h"

/// The MT19937 generator.
class KORVANE_API MersenneTwister {
public:
    explicit MersenneTwister(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt32();
    /// In [0, 1), from one 32-bit output.
    double NextDouble();
    /// In [lo, hi], where `lo` is at most `hi`.
    uint32_t NextInRange(uint32_t lo, uint32_t hi);

private:
    static constexpr size_t kWords = 624;

    void Twist();

    std::array<uint32_t, kWords> _state;
    size_t _index;
};
