#include "shell/CpuSpeed.h"

#include "platform/CycleCounter.h"

namespace {

using Kv::Platform::PerformanceFrequency;
using Kv::Platform::ReadCycleCounter;
using Kv::Platform::ReadPerformanceCounter;

/// Spins on the performance counter for `ms`. Without a counter it returns at once.
void BusyWait(unsigned ms) {
    const uint64_t frequency = PerformanceFrequency();
    if (frequency == 0) return;

    const uint64_t target = frequency / 1000 * ms;
    const uint64_t start = ReadPerformanceCounter();
    while (ReadPerformanceCounter() - start < target) {
    }
}

/// `BusyWait` without the wait: its set-up and a first counter read, whose cost the measurement takes off.
void OverheadPass(unsigned ms) {
    const uint64_t frequency = PerformanceFrequency();
    if (frequency == 0) return;

    const uint64_t target = frequency / 1000 * ms;
    const uint64_t start = ReadPerformanceCounter();
    while (ReadPerformanceCounter() - start == target) {
    }
}

}  // namespace

int GetCPUSpeedMHz(unsigned repetitions, unsigned ms, int /*threadPriority*/, unsigned /*priorityClass*/) {
    if (repetitions == 0 || ms == 0) return 0;

    uint64_t waitTicks = 0;
    uint64_t overheadTicks = 0;
    for (unsigned i = 0; i < repetitions; ++i) {
        uint64_t start = ReadCycleCounter();
        BusyWait(ms);
        waitTicks += ReadCycleCounter() - start;

        start = ReadCycleCounter();
        OverheadPass(ms);
        overheadTicks += ReadCycleCounter() - start;
    }

    const auto ticks = static_cast<int64_t>(waitTicks - overheadTicks);
    return static_cast<int>(ticks / static_cast<int64_t>(repetitions) / static_cast<int64_t>(ms) / 1000);
}
