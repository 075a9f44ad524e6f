#pragma once

#include <cstdint>

#include "platform/CycleCounter.h"

namespace Kv::Test {

/// Processor counters that a test sets: each read of the performance counter moves it on by `ticksPerRead`, and the
/// cycle counter runs `cyclesPerTick` for each of its ticks. No time passes between reads. `Fixture` installs them,
/// which hides the machine's own.
class SteppedCounters : public Platform::CounterSource {
public:
    static SteppedCounters& Installed() { return dynamic_cast<SteppedCounters&>(Platform::GetCounterSource()); }

    uint64_t ReadCycleCounter() override { return _ticks * cyclesPerTick; }
    uint64_t PerformanceFrequency() override { return frequency; }
    uint64_t ReadPerformanceCounter() override { return _ticks += ticksPerRead; }

    /// By default a 3000 MHz processor with a counter of microseconds, each read of which takes 250 of them.
    uint64_t frequency = 1'000'000;
    uint64_t ticksPerRead = 250;
    uint64_t cyclesPerTick = 3000;

private:
    uint64_t _ticks = 0;
};

}  // namespace Kv::Test
