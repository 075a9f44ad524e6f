#pragma once

#include <cstdint>
#include <optional>

#include "app/TimerListener.h"
#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Weak.h"

class AnimationManager;
class GameTime;

/// A countdown stepped once per frame by its animation manager. Calls in the wrong state are ignored.
class KORVANE_API Timer : public Debug, public virtual Kv::Watchable {
public:
    /// Nothing passed is owned. `listener` may be null, and may start, stop or delete any timer from any callback.
    /// Without a manager the time never advances.
    Timer(GameTime* clock, int id, AnimationManager* manager, TimerListener* listener);
    /// Stops a started timer, which the listener hears, and leaves the manager.
    ~Timer() override;

    /// Counts `ms` down from the next frame on, with a tick whenever more than `tickMs` have passed since the last
    /// one. An interval of 0 sends no ticks.
    virtual void Start(int ms, uint32_t tickMs);
    /// Starts over with the same duration and interval, without reporting a stop.
    virtual void Restart();
    /// A `quiet` stop is not reported, and leaves the timer attached to its manager.
    virtual void Stop(bool quiet);
    virtual void Pause();
    virtual void Unpause();
    /// With `clamp`, the remaining time rises no higher than the duration.
    virtual void Add(uint32_t ms, bool clamp);
    /// With `clamp`, the remaining time falls no lower than 0.
    virtual void Subtract(uint32_t ms, bool clamp);

    virtual uint32_t GetID() { return static_cast<uint32_t>(_id); }
    /// In milliseconds; negative once the timer has overshot.
    virtual int GetTimeRemaining() { return _remaining; }
    /// Whole tick intervals; 0 when no time is left or there are no ticks.
    virtual int GetTicksRemaining();
    virtual bool Started() { return _started; }
    /// Also true while not started.
    virtual bool Paused() { return _paused; }
    virtual bool Running() { return _started && !_paused; }

    // For the animation manager.

    virtual void DoIt();
    virtual bool CanDetach() { return _canDetach; }
    virtual void Detached() { _canDetach = false; }

protected:
    GameTime* gameTime;  ///< For subclasses: the timer itself goes by its manager's frame time.

private:
    uint32_t FrameTime() const;
    void SetRemaining(int64_t ms);
    void Tick(uint32_t time);

    int _id;
    Kv::Weak<AnimationManager> _manager;
    Kv::Weak<TimerListener> _listener;

    bool _started = false;
    bool _paused = true;
    bool _canDetach = false;
    int _duration = 60;
    int _remaining = 60;
    uint32_t _tickInterval = 1000;

    // The timer's own time is the frame time less all its pauses.
    std::optional<uint32_t> _endTime;  // Empty from `Start` until the next frame.
    uint32_t _lastTick = 0;
    uint32_t _pauseStart = 0;
    uint32_t _totalPaused = 0;
};
