/*
 * Counts down on the manager's frame time and tells a listener of each stage. `Start` attaches the
 * timer and leaves the end time open; the first `DoIt` fixes it, and later calls derive the time
 * left from it, report ticks and, at zero or below, stop the timer before announcing the expiry.
 * Pauses are added up in `_totalPaused` and taken off the clock, so the end time itself need not
 * move for them.
 */
#include "app/Timer.h"

#include <algorithm>
#include <climits>

#include "app/AnimationManager.h"

Timer::Timer(GameTime* clock, int id, AnimationManager* manager, TimerListener* listener)
    : gameTime(clock), _id(id), _manager(manager), _listener(listener) {
    SetName(u"Timer");
}

Timer::~Timer() {
    // First, so that no weak reference leads back to this timer while `Stop` calls the listener.
    ExpireWeakReferences();
    Timer::Stop(false);
}

void Timer::Start(int ms, uint32_t tickMs) {
    if (_started) return;

    _duration = _remaining = ms;
    _tickInterval = tickMs;
    _endTime.reset();
    _canDetach = false;
    if (_manager) _manager->AttachTimer(this);
    _started = true;
    _paused = false;
    if (_listener) _listener->TimerStarted(_id, _remaining);
}

void Timer::Restart() {
    Stop(true);
    Start(_duration, _tickInterval);
}

void Timer::Stop(bool quiet) {
    if (!_started) return;

    _started = false;
    _paused = true;
    if (quiet) return;

    // Before the listener, who may start the timer again.
    _canDetach = true;
    if (_listener) _listener->TimerStopped(_id, _remaining);
}

void Timer::Pause() {
    if (!_started || _paused) return;

    _pauseStart = FrameTime();
    _paused = true;
    if (_listener) _listener->TimerPause(_id, _remaining);
}

void Timer::Unpause() {
    if (!_started || !_paused) return;

    _totalPaused += FrameTime() - _pauseStart;
    _paused = false;
    if (_listener) _listener->TimerUnpause(_id, _remaining);
}

void Timer::Add(uint32_t ms, bool clamp) {
    SetRemaining(std::min<int64_t>(int64_t{_remaining} + ms, clamp ? _duration : INT_MAX));
}

void Timer::Subtract(uint32_t ms, bool clamp) {
    SetRemaining(std::max<int64_t>(int64_t{_remaining} - ms, clamp ? 0 : INT_MIN));
}

void Timer::SetRemaining(int64_t ms) {
    // Moves with the time left, or the next `DoIt` would work out the old value again. A reduction
    // wraps round as unsigned and still lands right.
    if (_endTime) *_endTime += static_cast<uint32_t>(ms - _remaining);
    _remaining = static_cast<int>(ms);
    if (_listener) _listener->TimerAdjusted(_id, _remaining);
}

int Timer::GetTicksRemaining() {
    if (_remaining <= 0 || _tickInterval == 0) return 0;
    return static_cast<int>(_remaining / _tickInterval);
}

void Timer::DoIt() {
    if (!Running()) return;

    const uint32_t time = FrameTime() - _totalPaused;
    if (!_endTime) {
        _endTime = time + _remaining;
        _lastTick = time;
    }
    _remaining = static_cast<int>(*_endTime - time);

    const Kv::Weak<Timer> self = this;
    Tick(time);
    // The listener may have deleted, paused, stopped or extended the timer during the tick; `Stop`
    // sets `_paused` too.
    if (!self || _remaining > 0 || _paused) return;

    // The listener hears of the expiry even if it deletes the timer when it hears of the stop.
    const Kv::Weak<TimerListener> listener = _listener;
    const int id = _id;
    Stop(false);
    if (listener) listener->TimerExpired(id);
}

void Timer::Tick(uint32_t time) {
    const uint32_t sinceTick = time - _lastTick;
    if (_tickInterval == 0 || sinceTick <= _tickInterval) return;

    // With an interval of 100, 250 ms are reported as 2 ticks and counting starts afresh from now.
    _lastTick = time;
    if (_listener) _listener->TimerTicked(_id, _remaining, static_cast<int>(sinceTick / _tickInterval));
}

uint32_t Timer::FrameTime() const {
    return _manager ? _manager->GetFrameTime() : 0;
}
