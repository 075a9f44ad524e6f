/*
 * Works out positions for two kinds of motion. A Journey heads for a target, by progress along a
 * curve or by one step per frame. A Flight is computed from its origin and start time, so
 * BeginFrame has to run before the other queries of a frame, or a long pause would show as a jump.
 */
#include "cast/Motion.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"

namespace Kv {
namespace {

constexpr float kFieldMin = -1000;
constexpr float kFieldMax = 5000;
constexpr int kMostSteps = 10000;
constexpr uint32_t kLongestFrameMs = 100;
constexpr uint32_t kShortenedFrameMs = 50;
constexpr int kMsPerSecond = 1000;

/// The whole pixels per second that an acceleration adds in `ms`.
float Gain(int acceleration, uint32_t ms) {
    // Cut towards zero: 300 over 16 ms adds 4, not 4.8.
    const int64_t gain = int64_t{acceleration} * ms / kMsPerSecond;
    return static_cast<float>(gain);
}

/// Where a start velocity and an acceleration lead from `origin`. Each of the two shares is cut to whole pixels.
float Travel(float origin, float velocity, double ms, int acceleration, double acceleratedMs) {
    const double coasted = std::trunc(origin + velocity * ms / kMsPerSecond);
    // Half the acceleration times the time squared, in milliseconds: 200 over 500 ms adds 25
    // pixels.
    const double accelerated = acceleration * acceleratedMs * acceleratedMs / (2.0 * kMsPerSecond * kMsPerSecond);
    return static_cast<float>(ToInt(coasted + accelerated));
}

double StopTime(const Flight& flight) {
    // When drag brings the x velocity to zero: 100 against -50 takes 2000 ms. `drag` must not be
    // 0.
    return std::trunc(-kMsPerSecond * static_cast<double>(flight.velX) / flight.drag);
}

}  // namespace

KvPoint ExactPoint::Truncated() const {
    return {ToInt(x), ToInt(y)};
}

KvPoint ExactPoint::Rounded() const {
    return {ToInt(x + 0.5), ToInt(y + 0.5)};
}

bool ExactPoint::InPlayingField() const {
    return x >= kFieldMin && x <= kFieldMax && y >= kFieldMin && y <= kFieldMax;
}

ExactPoint Journey::PositionAt(double progress) const {
    const double share = easing.At(progress);
    return {static_cast<float>(start.x + (target.x - start.x) * share),
            static_cast<float>(start.y + (target.y - start.y) * share)};
}

bool Journey::Advance(ExactPoint& position) {
    const float dx = position.x - target.x;
    const float dy = position.y - target.y;
    // The step limit ends a journey that never arrives, such as one at speed 0.
    if (++steps > kMostSteps || (std::abs(dx) < 1 && std::abs(dy) < 1)) return true;

    // The distance is not zero here, as the check above has returned. At 30 and 40 pixels away,
    // speed 10 gives a share of 0.2, a step of 6 and 8.
    const float share = speed / std::hypot(dx, dy);
    // A share of 1 or more would reach or pass the target. A negative speed leads away from it, so
    // leaving the field ends that journey.
    if (share >= 1 || (share < 0 && !position.InPlayingField())) return true;

    position.x -= dx * share;
    position.y -= dy * share;
    return false;
}

void Flight::BeginFrame(uint32_t now) {
    const uint32_t gap = now - lastFrame;
    // A gap of 1000 ms moves the start by 950, so the flight advances by 50.
    if (gap > kLongestFrameMs) startTime += gap - kShortenedFrameMs;
    lastFrame = now;
}

ExactPoint Flight::PositionAt(ExactPoint origin, uint32_t now) const {
    const double ms = now - startTime;
    const double draggedMs = drag != 0 ? std::min(StopTime(*this), ms) : 0;
    return {Travel(origin.x, velX, ms, drag, draggedMs), Travel(origin.y, velY, ms, gravity, ms)};
}

float Flight::VelXAt(uint32_t now) const {
    // Drag does not set a member moving that has no x velocity.
    return velX != 0 ? velX + Gain(drag, now - startTime) : velX;
}

float Flight::VelYAt(uint32_t now) const {
    return velY + Gain(gravity, now - startTime);
}

bool Flight::StoppedByDrag(uint32_t now) const {
    return drag != 0 && StopTime(*this) <= now - startTime;
}

}  // namespace Kv
