#include "platform/CycleCounter.h"

#include <chrono>

namespace Kv::Platform {
namespace {

uint64_t Nanoseconds() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

uint64_t Cycles() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_ia32_rdtsc();
#else
    return Nanoseconds();
#endif
}

}  // namespace

CycleSample SampleCycleCounter() {
    constexpr int kAttempts = 3;

    // The thread can lose the processor between two readings, so the closest pair counts.
    CycleSample best{};
    uint64_t bestGap = UINT64_MAX;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const CycleSample sample{Cycles(), Nanoseconds()};
        const uint64_t gap = Cycles() - sample.cycles;
        if (gap >= bestGap) continue;

        best = sample;
        bestGap = gap;
    }
    return best;
}

}  // namespace Kv::Platform
