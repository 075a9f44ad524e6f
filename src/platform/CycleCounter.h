#pragma once

#include <cstdint>

namespace Kv::Platform {

/// The processor's time-stamp counter. A processor without one counts nanoseconds in its place.
uint64_t ReadCycleCounter();

/// The ticks per second of `ReadPerformanceCounter`, or 0 when there is no such counter.
uint64_t PerformanceFrequency();

/// A steady high-resolution counter.
uint64_t ReadPerformanceCounter();

}  // namespace Kv::Platform
