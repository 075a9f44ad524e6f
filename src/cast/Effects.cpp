/*
 * Computes where a member's timed effects stand at a given time. The caller passes the time in,
 * and only the state machine and the rotation change their own state here.
 */
#include "cast/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Clock.h"

namespace Kv {

void StateMachine::Request(int state, Delay wait) {
    current = next = state;
    delay = wait;
}

void StateMachine::Enter() {
    current = next;
    // A second Enter without a Request in between would make kNone the current state.
    next = kNone;
    delay.length = 0;
}

int AlphaFade::AlphaAt(uint32_t now) const {
    const int64_t elapsed = std::abs(int64_t{Clock::Elapsed(now, startTime)});
    // The 64-bit minimum keeps a falling fade signed. From 255 to 0 over 1000 ms, 250 ms give 255
    // - 63 = 192.
    return startAlpha + static_cast<int>((target - startAlpha) * std::min<int64_t>(elapsed, duration) / duration);
}

bool Tween::Finished(uint32_t now) const {
    // Delay never falls due at length 0, so such a tween is finished here, which also spares
    // ValueAt a division by zero.
    return duration <= 0 || Delay{startTime, duration}.Due(now);
}

float Tween::ValueAt(uint32_t now, float from, float to) const {
    if (Finished(now)) return to;
    return static_cast<float>(from + easing.At(static_cast<double>(now - startTime) / duration) * (to - from));
}

bool RotationTween::Advance(uint32_t now, float& angle) {
    if (!continuous) {
        const float before = angle;
        angle = ValueAt(now, startAngle, target);
        running = !Finished(now);
        return angle != before || !running;
    }

    if (Clock::Elapsed(now, startTime) < duration) return false;
    // A late call makes one step and does not catch up.
    startTime = now;
    angle += increment;
    if (angle < 0) angle += kFullTurn;
    if (angle > kFullTurn) angle -= kFullTurn;
    // With a step of 15, 350 becomes 365, wraps to 5 and snaps to 0.
    if (stopUpright && angle <= std::abs(increment)) {
        angle = 0;
        running = stopUpright = false;
    }
    return true;
}

}  // namespace Kv
