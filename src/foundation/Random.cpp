/*
 * Implements the Mersenne Twister and the library's two random sources. The twister refreshes its
 * whole state in `Twist`, then hands out one tempered word per draw until the state is used up.
 * The small generator keeps its state per thread and needs no lock, while one twister serves all
 * threads under `twisterMutex`.
 */
#include "foundation/Random.h"
#include "foundation/RandomSources.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <utility>

void MersenneTwister::Seed(uint32_t seed) {
    constexpr uint32_t kMultiplier = 1812433253;
    _state[0] = seed;
    for (uint32_t i = 1; i < kWords; ++i) _state[i] = kMultiplier * (_state[i - 1] ^ (_state[i - 1] >> 30)) + i;
    // Marks the state as used up, so the first draw twists it before any word goes out.
    _index = kWords;
}

void MersenneTwister::Twist() {
    constexpr size_t kMiddleWord = 397;
    constexpr uint32_t kMatrix = 0x9908B0DF;
    constexpr uint32_t kTopBit = 0x80000000;
    for (size_t i = 0; i < kWords; ++i) {
        const uint32_t joined = (_state[i] & kTopBit) | (_state[(i + 1) % kWords] & ~kTopBit);
        // The update is in place and its order matters: from word 227 on, the index wraps to words
        // already refreshed in this pass.
        _state[i] = _state[(i + kMiddleWord) % kWords] ^ (joined >> 1) ^ (joined & 1 ? kMatrix : 0);
    }
    _index = 0;
}

uint32_t MersenneTwister::NextUInt32() {
    constexpr uint32_t kTemperingB = 0x9D2C5680;
    constexpr uint32_t kTemperingC = 0xEFC60000;
    if (_index == kWords) Twist();

    uint32_t word = _state[_index++];
    word ^= word >> 11;
    word ^= (word << 7) & kTemperingB;
    word ^= (word << 15) & kTemperingC;
    return word ^ (word >> 18);
}

double MersenneTwister::NextDouble() {
    return NextUInt32() * 0x1p-32;
}

uint32_t MersenneTwister::NextInRange(uint32_t lo, uint32_t hi) {
    const uint32_t span = hi - lo;
    // Adding 1.0 as a double keeps the full range from wrapping to 0. For 1 to 6 the span is 5,
    // and a draw of 0.99 gives 5.94, so offset 5 and result 6.
    const auto offset = static_cast<uint64_t>(NextDouble() * (span + 1.0));
    return lo + static_cast<uint32_t>(std::min<uint64_t>(offset, span));
}

namespace Kv::Random {
namespace {

thread_local uint32_t smallState = 1;
std::mutex twisterMutex;

uint32_t Entropy() {
    return std::random_device()();
}

// Callers must hold `twisterMutex` for as long as they use the reference.
MersenneTwister& Twister() {
    static MersenneTwister twister(Entropy());
    return twister;
}

}  // namespace

void SetSeed(uint32_t seed) {
    smallState = seed;
}

int Next() {
    constexpr uint32_t kMultiplier = 1103515245;
    constexpr uint32_t kIncrement = 12345;
    smallState = smallState * kMultiplier + kIncrement;
    // Takes bits 16 to 30, because the low bits of such a generator repeat after short periods.
    return static_cast<int>(smallState >> 16) & kMax;
}

int RandInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const int64_t count = int64_t{hi} - lo + 1;
    // For 1 to 6, the largest draw gives 32767 * 6 / 32768 = 5, hence 6. One draw has 32768
    // values, so a wider range cannot yield all its numbers.
    return static_cast<int>(lo + Next() * count / (kMax + 1));
}

float RandFloat(float lo, float hi) {
    constexpr double kOvershoot = 0.000001;
    if (lo > hi) std::swap(lo, hi);
    const auto fraction = static_cast<float>(Next() / double{kMax});
    return static_cast<float>(fraction * (double{hi} - lo + kOvershoot) + lo);
}

uint32_t RandInt32(uint32_t lo, uint32_t hi) {
    const std::lock_guard lock(twisterMutex);
    return Twister().NextInRange(std::min(lo, hi), std::max(lo, hi));
}

void ReseedTwister() {
    const std::lock_guard lock(twisterMutex);
    Twister().Seed(Entropy());
}

}  // namespace Kv::Random
