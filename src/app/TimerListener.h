#pragma once

#include <cstdint>

#include "foundation/Api.h"
#include "foundation/Weak.h"

/// Hears from a `Timer`. `id` is the timer's; `ms` is its remaining time, and wraps round when that is negative.
class KORVANE_API TimerListener : public virtual Kv::Watchable {
public:
    virtual ~TimerListener() = default;

    virtual void TimerStarted(int /*id*/, uint32_t /*ms*/) {}
    virtual void TimerAdjusted(int /*id*/, uint32_t /*ms*/) {}
    virtual void TimerPause(int /*id*/, uint32_t /*ms*/) {}
    virtual void TimerUnpause(int /*id*/, uint32_t /*ms*/) {}
    virtual void TimerStopped(int /*id*/, uint32_t /*ms*/) {}
    /// `ticks` whole intervals, at least one, have passed since the last call.
    virtual void TimerTicked(int /*id*/, uint32_t /*ms*/, int /*ticks*/) {}
    /// Follows the `TimerStopped` of a timer that ran out.
    virtual void TimerExpired(int /*id*/) {}
};
