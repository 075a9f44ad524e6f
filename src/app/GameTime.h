#pragma once

#include <cstdint>

#include "foundation/Api.h"

/// The pausable millisecond clock of an animation manager. Until it is first stopped it reads the tick count.
class KORVANE_API GameTime {
public:
    /// `testSlowValue` becomes the slow-motion step of all clocks (see `SetTestSlow`).
    explicit GameTime(int testSlowValue);
    virtual ~GameTime() = default;

    virtual void Start();
    /// Does nothing to a clock that is not pauseable.
    virtual void Stop();
    virtual bool Stopped();
    virtual int Time();

    void SetPauseable(bool canPause) { pauseable = canPause; }

    /// Slow motion, for watching animations: with a step above 0, every `Time` of every clock sleeps
    /// 10 * step - 9 ms and advances by one millisecond.
    static void SetTestSlow(int step);

protected:
    uint32_t startTicks = 0;   ///< The tick count when the clock last started.
    uint32_t accumulated = 0;  ///< The length of the running stretches that have ended.
    bool pauseable = true;
    bool running = true;

private:
    static uint32_t NextTicks();

    static int testSlow;
    static uint32_t fakeTicks;
};
