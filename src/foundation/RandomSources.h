#pragma once

#include <cstdint>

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
