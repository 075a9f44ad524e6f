#pragma once

#include <cstdint>

#include "foundation/Easing.h"
#include "foundation/KvPoint.h"

namespace Kv {

/// A position between pixels.
struct ExactPoint {
    float x = 0;
    float y = 0;

    static ExactPoint At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
    KvPoint Truncated() const;
    KvPoint Rounded() const;
    /// Whether both coordinates lie in [-1000, 5000]. A motion that leaves this field is over.
    bool InPlayingField() const;
    bool operator==(const ExactPoint&) const = default;
};

/// A move to a target: in a given time along a curve, or at a given speed.
struct Journey {
    ExactPoint start;
    ExactPoint target;
    uint32_t duration = 0;
    Easing easing;
    float speed = 0;  ///< Pixels per frame.
    int steps = 0;

    ExactPoint PositionAt(double progress) const;
    /// Takes `position` one frame's way towards the target. True when the journey is over; `position` then stays.
    bool Advance(ExactPoint& position);
};

/// A ballistic motion. Velocities are in pixels per second, accelerations in pixels per second squared.
struct Flight {
    float velX = 0;
    float velY = 0;
    int gravity = 0;
    int drag = 0;  ///< Signed: added to the x velocity.
    uint32_t startTime = 0;
    uint32_t lastFrame = 0;

    void Stop() {
        velX = velY = 0;
        drag = 0;
    }
    /// Lets a long frame (a pause, a load, a dragged window) count as a short one.
    void BeginFrame(uint32_t now);
    ExactPoint PositionAt(ExactPoint origin, uint32_t now) const;
    float VelXAt(uint32_t now) const;
    float VelYAt(uint32_t now) const;
    /// Whether the drag has used up the x velocity by `now`.
    bool StoppedByDrag(uint32_t now) const;
};

}  // namespace Kv
