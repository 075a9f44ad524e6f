#pragma once

#include <cstdint>

/// The one source of time. Ticks are milliseconds and wrap after 49 days, so compare them by difference.
namespace Kv::Clock {

/// The milliseconds since SDL started, or 0 while it is not running.
uint32_t Ticks();

/// The milliseconds from `since` to `now`, also across the wrap; negative while `since` lies ahead.
constexpr int32_t Elapsed(uint32_t now, uint32_t since) {
    return static_cast<int32_t>(now - since);
}

/// Blocks the calling thread. A frozen clock is stepped by `ms` instead.
void Sleep(uint32_t ms);

/// Stops the clock at `ticks`: until `Release`, only `Step` and `Sleep` move it. For tests.
void Freeze(uint32_t ticks);
void Step(uint32_t ms);
void Release();

}  // namespace Kv::Clock
