/*
 * Serves the free counter functions from one process-wide source, built from the machine's
 * counters on first use and replaceable at run time. Nothing here locks, so a replacement must not
 * overlap with a read. It also destroys the old source, and with it any reference that
 * `GetCounterSource` gave out before.
 */
#include "platform/CycleCounter.h"

#include <time.h>

namespace Kv::Platform {
namespace {

constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

class MachineCounters : public CounterSource {
public:
    uint64_t ReadCycleCounter() override {
#if defined(__x86_64__) || defined(__i386__)
        return __builtin_ia32_rdtsc();
#else
        return ReadPerformanceCounter();
#endif
    }

    uint64_t PerformanceFrequency() override {
        timespec resolution{};
        // `ReadPerformanceCounter` counts in nanoseconds whatever the clock's resolution, so the
        // resolution is asked for only to learn whether the clock exists.
        return clock_getres(CLOCK_MONOTONIC, &resolution) == 0 ? kNanosecondsPerSecond : 0;
    }

    uint64_t ReadPerformanceCounter() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<uint64_t>(now.tv_sec) * kNanosecondsPerSecond + static_cast<uint64_t>(now.tv_nsec);
    }
};

std::unique_ptr<CounterSource>& Source() {
    static std::unique_ptr<CounterSource> source = std::make_unique<MachineCounters>();
    return source;
}

}  // namespace

uint64_t ReadCycleCounter() {
    return Source()->ReadCycleCounter();
}

uint64_t PerformanceFrequency() {
    return Source()->PerformanceFrequency();
}

uint64_t ReadPerformanceCounter() {
    return Source()->ReadPerformanceCounter();
}

CounterSource& GetCounterSource() {
    return *Source();
}

void ReplaceCounterSource(std::unique_ptr<CounterSource> source) {
    Source() = source ? std::move(source) : std::make_unique<MachineCounters>();
}

}  // namespace Kv::Platform
