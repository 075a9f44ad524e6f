/*
 * Moves an image member through the frames of its sheet over time: as a loop, as a cycle that
 * lands on a chosen frame after a given time, or as a cycle of evenly timed steps. `Animate`
 * stores the current time and advances the loop, while `HandleCycle` advances the cycle against
 * that stored time. Both kinds of cycle share one record and one start time, so starting one
 * replaces the other. A frame sequence that is not empty sets the order of a loop, but cycles
 * ignore it.
 */
#include <algorithm>
#include <cmath>

#include "cast/CastMemberImage.h"
#include "cast/animation/FrameSequence.h"
#include "foundation/Clock.h"
#include "foundation/ConfigFile.h"
#include "foundation/Section.h"

namespace {

/// The frame that lies `steps` after `frame`, or before it, on a strip of `count` frames that wraps around.
int FrameAfter(int frame, int steps, int count) {
    // Summed in 64 bits so that it cannot overflow; `count` must be above 0. The remainder keeps
    // the sign of the sum: frame 1 and -3 steps on 5 frames give -2, which becomes 3.
    const int wrapped = static_cast<int>((int64_t{frame} + steps) % count);
    return wrapped < 0 ? wrapped + count : wrapped;
}

}  // namespace

void CastMemberImage::Animate(uint32_t now) {
    _curTime = now;
    if (_loop.running && Kv::Clock::Elapsed(now, _loop.lastStep) >= int64_t{_loop.interval} + _loop.pendingDelay) {
        // `StepLoop` calls the overridable `OnLooped`, which may delete the member, so nothing of
        // it may be touched until this is checked.
        const Kv::Weak<CastMember> self = this;
        StepLoop();
        if (!self) return;
    }
    CastMember::Animate(now);
}

void CastMemberImage::CancelAllCues() {
    CastMember::CancelAllCues();
    _cycle.cueArmed = false;
}

void CastMemberImage::AdjustPauseTimes(uint32_t ms) {
    CastMember::AdjustPauseTimes(ms);
    if (!_pauseable) return;

    // Moving the time stamps on by the length of the pause keeps it from counting as elapsed time.
    if (_cycling) _cycleStartTime += ms;
    if (_loop.running) _loop.lastStep += ms;
}

void CastMemberImage::Loop(int interval, int times, int startDelay, int endPause) {
    if (GetNumFrames() <= 1) return;

    _cycling = false;
    _loop = {.running = true,
             .timesLeft = times,
             .interval = interval,
             .endPause = endPause,
             .pendingDelay = startDelay,
             .lastStep = _curTime};
}

void CastMemberImage::Loop(int interval) {
    Loop(interval, kForever, 0, 0);
}

void CastMemberImage::Loop() {
    Loop(kNextFrame, kForever, 0, 0);
}

void CastMemberImage::StopLooping(int frame) {
    _loop.running = false;
    SetFrame(frame, 0);
}

void CastMemberImage::StepLoop() {
    const int frameCount = GetNumFrames();
    if (frameCount <= 1) return;

    // Stamped with the current time, so a late step is not caught up by extra ones.
    _loop.lastStep = _curTime;
    _loop.pendingDelay = 0;

    const bool inOrder = _sequence->Empty();
    const bool passEnded = inOrder ? GetFrame() >= frameCount - 1 : _sequence->Advance();
    if (passEnded) {
        // The pause lengthens the wait after this step, so in sheet order it holds frame 0 of the
        // next pass, not the last frame.
        _loop.pendingDelay = _loop.endPause;
        // `kForever` is negative, so it is never counted down and never meets the test for 0
        // below.
        if (_loop.timesLeft > 0) --_loop.timesLeft;

        const Kv::Weak<CastMember> self = this;
        OnLooped();
        if (!self) return;
    }

    const int nextInOrder = passEnded ? 0 : GetFrame() + 1;
    SetFrame(inOrder ? nextInOrder : _sequence->Current(), 0);
    if (_loop.timesLeft == 0) StopLooping(0);
}

void CastMemberImage::Cycle(int time, int times, CycleType direction, CycleStopType stopType, int stopFrame) {
    StopLooping(GetFrame());

    const int frameCount = GetNumFrames();
    if (stopType == Kv::CycleStop::FirstFrame) _cycle.stopFrame = 0;
    if (stopType == Kv::CycleStop::LastFrame) _cycle.stopFrame = frameCount - 1;
    if (stopType == Kv::CycleStop::GivenFrame) _cycle.stopFrame = std::min(stopFrame, frameCount - 1);

    _cycle.mode = FrameCycle::Timed;
    _cycle.direction = direction;
    _cycle.time = time;
    _cycle.startFrame = GetFrame();
    const double distance = std::abs(static_cast<double>(_cycle.stopFrame) - _cycle.startFrame);
    // With 8 frames, going from frame 4 to frame 0 with `times` 2 gives 4 + 8 = 12 frames.
    _cycle.framesToGo = Kv::ToInt(distance + (times - 1.0) * frameCount);
    _cycle.endReached = false;
    _cycleStartTime = _curTime;
    _cycling = true;
}

void CastMemberImage::Cycle2(int stepTime, int steps, CycleType direction) {
    StopLooping(GetFrame());

    _cycle.mode = FrameCycle::Stepped;
    _cycle.direction = direction;
    _cycle.time = stepTime;
    _cycle.framesToGo = steps;
    _cycleStartTime = _curTime;
    _cycling = true;
}

void CastMemberImage::HandleCycle() {
    if (!_cycling) return;

    if (_cycle.mode == FrameCycle::Timed) {
        StepTimedCycle();
    } else if (_cycle.mode == FrameCycle::Stepped) {
        StepSteppedCycle();
    }
}

void CastMemberImage::StepTimedCycle() {
    // The stop frame was shown by the previous call; ending only now leaves it up for one frame
    // before the cue goes out.
    if (_cycle.endReached) {
        _cycling = false;
        SetFrame(_cycle.stopFrame, 0);
        CyclingEnded();
        return;
    }

    const int32_t elapsed = Kv::Clock::Elapsed(_curTime, _cycleStartTime);
    if (elapsed < 0) {
        DebugError(-1, u"ERROR: _curTime is < _cycleStartTime - THIS SHOULD NEVER HAPPEN");
        DebugFlush();
    }
    const double progress = _cycle.time > 0 ? static_cast<double>(std::max(elapsed, 0)) / _cycle.time : 1;
    _cycle.endReached = progress >= 1;

    const int frameCount = GetNumFrames();
    const bool hasDirection =
        _cycle.direction == Kv::CycleDirection::Forward || _cycle.direction == Kv::CycleDirection::Backward;
    if (_cycle.endReached) {
        SetFrame(_cycle.stopFrame, 0);
    } else if (frameCount > 0 && hasDirection) {
        // Halfway through 12 frames on a sheet of 8, this is 6 steps: from frame 4, forward shows
        // frame 2 and backward frame 6.
        const int steps = Kv::ToInt(_cycle.framesToGo * progress) % frameCount;
        SetFrame(FrameAfter(_cycle.startFrame, steps * _cycle.direction, frameCount), 0);
    }
    OnCycle(progress);
}

void CastMemberImage::StepSteppedCycle() {
    if (Kv::Clock::Elapsed(_curTime, _cycleStartTime) < _cycle.time) return;
    // In this mode the start time is that of the last step.
    _cycleStartTime = _curTime;

    const int step = _cycle.direction == Kv::CycleDirection::Forward ? 1 : -1;
    if (const int frameCount = GetNumFrames(); frameCount > 0) SetFrame(FrameAfter(GetFrame(), step, frameCount), 0);

    // A count that starts at 0 goes to -1 and on downwards, which is what keeps the cycle running.
    _cycle.framesToGo = Kv::WrappingSubtract(_cycle.framesToGo, 1);
    if (_cycle.framesToGo != 0) return;
    _cycling = false;
    CyclingEnded();
}

void CastMemberImage::CyclingEnded() {
    _cycling = false;
    if (!_cueListener || !_cycle.cueArmed) return;

    // Disarmed before sending, so that a listener can start and arm another cycle from within the
    // cue.
    _cycle.cueArmed = false;
    SendCue(_cueListener, Cue::CycleEnded);
}

int* CastMemberImage::GetFrameSequence() const {
    return _sequence->Frames();
}

std::u16string CastMemberImage::GetFrameSequenceString() const {
    DebugTrace(3, u"GetFrameSequenceString");
    return _sequence->Empty() ? u"None" : _sequence->ToText();
}

void CastMemberImage::NewFrameSequence(const std::u16string& text) {
    Kv::FrameSequence parsed = Kv::FrameSequence::Parse(text);
    // Read while `parsed` still holds the array, which the next line hands over to the member.
    const int length = parsed.Length();
    NewFrameSequence(parsed.Release().release(), length, false);
}

void CastMemberImage::NewFrameSequence(ConfigFile* config, const std::u16string& section, const std::u16string& key) {
    if (config) NewFrameSequence(Kv::Section(*config, section).Required(key).Text());
}

void CastMemberImage::NewFrameSequence(int* frames, int count, bool copy) {
    // The member's own array cannot be taken over a second time.
    const bool copies = frames && (copy || frames == _sequence->Frames());
    *_sequence =
        copies ? Kv::FrameSequence::CopyOf(frames, count) : Kv::FrameSequence(std::unique_ptr<int[]>(frames), count);
}
