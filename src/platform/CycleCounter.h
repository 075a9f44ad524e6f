#pragma once

#include <cstdint>
#include <memory>

namespace Kv::Platform {

/// The processor's time-stamp counter. A processor without one counts nanoseconds in its place.
uint64_t ReadCycleCounter();

/// The ticks per second of `ReadPerformanceCounter`, or 0 when there is no such counter.
uint64_t PerformanceFrequency();

/// A steady high-resolution counter.
uint64_t ReadPerformanceCounter();

/// Where the three operations above read. Used by one thread at a time.
class CounterSource {
public:
    virtual ~CounterSource() = default;

    virtual uint64_t ReadCycleCounter() = 0;
    virtual uint64_t PerformanceFrequency() = 0;
    virtual uint64_t ReadPerformanceCounter() = 0;
};

/// The machine's own counters, unless replaced. `ReplaceCounterSource(nullptr)` gives the machine's own back.
CounterSource& GetCounterSource();
void ReplaceCounterSource(std::unique_ptr<CounterSource> source);

}  // namespace Kv::Platform
