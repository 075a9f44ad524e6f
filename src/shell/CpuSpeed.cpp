#include "shell/CpuSpeed.h"

#include "platform/CycleCounter.h"

int GetCPUSpeedMHz(unsigned repetitions, unsigned ms, int /*threadPriority*/, unsigned /*priorityClass*/) {
    using Kv::Platform::CycleSample;
    using Kv::Platform::SampleCycleCounter;
    constexpr uint64_t kNanosecondsPerMs = 1'000'000;
    constexpr uint64_t kNanosecondsPerMicrosecond = 1000;

    if (repetitions == 0 || ms == 0) return 0;

    // Dividing by the time that really passed keeps a wait that was interrupted from spoiling the result.
    CycleSample total{};
    for (unsigned i = 0; i < repetitions; ++i) {
        const CycleSample start = SampleCycleCounter();
        CycleSample end = start;
        while (end.nanoseconds - start.nanoseconds < ms * kNanosecondsPerMs) end = SampleCycleCounter();

        total.cycles += end.cycles - start.cycles;
        total.nanoseconds += end.nanoseconds - start.nanoseconds;
    }
    return static_cast<int>(total.cycles / (total.nanoseconds / kNanosecondsPerMicrosecond));
}
