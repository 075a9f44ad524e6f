#pragma once

#include <cstdint>

#include "foundation/Color.h"
#include "foundation/Easing.h"
#include "foundation/Weak.h"

class CueListener;

// What a cast member remembers of each of its effects. Times are member times, in milliseconds.
namespace Kv {

/// A wait that falls due once.
struct Delay {
    uint32_t since = 0;
    int length = 0;  ///< 0 or less: nothing is waited for.

    bool Pending() const { return length > 0; }
    bool Due(uint32_t now) const { return Pending() && now - since >= static_cast<uint32_t>(length); }
};

/// A numbered state and the change that is waiting to run.
struct StateMachine {
    static constexpr int kNone = -1;

    int current = 0;
    int next = 0;
    int previous = 0;
    Delay delay;

    void Request(int state, Delay wait);
    /// Makes the requested state the current one and ends the wait.
    void Enter();
};

struct BlinkState {
    enum Step { Idle = 0, Begin = 1, Off = 2, On = 3 };

    StateMachine steps;
    int count = 1;
    int done = 0;
    int onTime = 100;
    int offTime = 100;
    bool hideAfter = false;
    bool cueArmed = false;
};

struct AlphaFade {
    bool fadingIn = false;
    bool fadingOut = false;
    bool hideAtEnd = false;
    int startAlpha = 0;
    int target = 0;
    uint32_t startTime = 0;
    uint32_t duration = 1;  ///< Never 0.
    Weak<CueListener> listener;

    int AlphaAt(uint32_t now) const;
};

/// The clock and the curve of a timed change.
struct Tween {
    bool running = false;
    uint32_t startTime = 0;
    int duration = 0;
    Easing easing;
    Weak<CueListener> listener;

    bool Finished(uint32_t now) const;
    /// Exactly `to` once the time is up.
    float ValueAt(uint32_t now, float from, float to) const;
};

struct ScaleTween : Tween {
    float startX = 1;
    float startY = 1;
    float targetX = 1;
    float targetY = 1;
};

/// A turn to an angle or, when `continuous`, a step of `increment` every `duration`, the last one at `startTime`.
struct RotationTween : Tween {
    static constexpr float kFullTurn = 360;

    bool continuous = false;
    bool stopUpright = false;
    float increment = 0;
    float startAngle = 0;
    float target = 0;

    /// Turns `angle` as far as is due. True when the new angle has to be rendered.
    bool Advance(uint32_t now, float& angle);
};

struct MemberShadow {
    int dx = 0;
    int dy = 0;
    Color color{0, 0, 0, 255};
    int alpha = 128;
};

}  // namespace Kv
