#pragma once

#include <cstdint>

namespace Kv::Platform {

/// The processor's time-stamp counter and the monotonic clock, at the same moment.
struct CycleSample {
    uint64_t cycles;
    uint64_t nanoseconds;
};

/// A processor without a time-stamp counter counts nanoseconds in its place.
CycleSample SampleCycleCounter();

}  // namespace Kv::Platform
