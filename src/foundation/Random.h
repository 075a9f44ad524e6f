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

// The library's two sources of random numbers. Every draw takes its bounds in either order, and includes both.
namespace Kv::Random {

/// The largest value of `Next`.
constexpr int kMax = 32767;

/// Seeds the calling thread's 15-bit generator. Unseeded, it gives the same sequence in every run.
void SetSeed(uint32_t seed);
/// The next value of the calling thread's 15-bit generator.
int Next();
/// From one 15-bit value.
int RandInt(int lo, int hi);
/// From one 15-bit value. The result can exceed the upper bound by 0.000001.
float RandFloat(float lo, float hi);

/// From the process's one `MersenneTwister`, which is seeded from the system's entropy.
uint32_t RandInt32(uint32_t lo, uint32_t hi);
/// Seeds that twister from the system's entropy again.
void ReseedTwister();

}  // namespace Kv::Random
