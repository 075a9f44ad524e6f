#include <utility>

#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/MemberEffects.h"
#include "cast/listeners/Receiver.h"
#include "foundation/Clock.h"
#include "foundation/CueListener.h"

namespace {

/// Below this many pixels per second a drag lets go.
constexpr int kDriftSpeed = 100;
/// The speed that a timed move passes on, and that is not used.
constexpr float kNominalSpeed = 10;

}  // namespace

double CastMember::GetTimeTransformValue(double progress, TimeTransform curve, const double* table, double multiplier,
                                         int knee) {
    return Kv::Easing{curve, table, multiplier, knee}.At(progress);
}

void CastMember::MoveTo(int x, int y, uint32_t ms, bool speedMode, float speed) {
    _effects->exactPosition = Kv::ExactPoint::At(GetX(), GetY());
    _effects->journey = {_effects->exactPosition, Kv::ExactPoint::At(x, y), ms, {}, speedMode ? speed : 0};
    _moveToStartTime = _curTime;
    _effects->flight.Stop();
    _motionKind = speedMode ? MotionKind::Speed : MotionKind::Timed;
    _arrived = false;
    _moving = true;
    StartMoving();
}

void CastMember::MoveTo(int x, int y, uint32_t ms, TimeTransform curve, float multiplier) {
    const Kv::Weak<CastMember> self = this;
    MoveTo(x, y, ms, false, kNominalSpeed);
    if (self) _effects->journey.easing = Kv::Easing::Of(curve, multiplier);
}

void CastMember::MoveTo(int x, int y, uint32_t ms, const double* table, float multiplier, int knee) {
    const Kv::Weak<CastMember> self = this;
    MoveTo(x, y, ms, Kv::Curve::Table, multiplier);
    if (self) _effects->journey.easing = {Kv::Curve::Table, table, multiplier, knee};
}

double CastMember::GetMoveToPercentageDone() {
    const int32_t elapsed = Kv::Clock::Elapsed(_curTime, _moveToStartTime);
    if (elapsed < 0) {
        DebugError(-1, u"ERROR: _curTime is < _moveToStartTime - THIS SHOULD NEVER HAPPEN");
        DebugFlush();
        return 0;
    }
    return _effects->journey.duration == 0 ? 1 : static_cast<double>(elapsed) / _effects->journey.duration;
}

void CastMember::HandleMove() {
    if (_arrived) {
        EndMove();
    } else if (_motionKind == MotionKind::Flight || HasVelocity()) {
        HandleSpriteVelocityMove();
    } else if (_motionKind == MotionKind::Speed) {
        StepSpeedMove();
    } else {
        StepTimedMove();
    }
}

void CastMember::StepSpeedMove() {
    _arrived = _effects->journey.Advance(_effects->exactPosition);
    StepTo((_arrived ? _effects->journey.target : _effects->exactPosition).Truncated());
}

void CastMember::StepTimedMove() {
    const double progress = CastMember::GetMoveToPercentageDone();
    if (progress < 1) {
        _effects->exactPosition = _effects->journey.PositionAt(progress);
        if (_effects->exactPosition == Kv::ExactPoint::At(GetX(), GetY())) return;
    }

    _arrived = progress >= 1 || !_effects->exactPosition.InPlayingField();
    if (_arrived) _effects->exactPosition = _effects->journey.target;
    StepTo(_effects->exactPosition.Truncated());
}

void CastMember::StepTo(const KvPoint& position) {
    const Kv::Weak<CastMember> self = this;
    Move(position.x, position.y, false);
    if (self) OnMove(position.x, position.y, true);
}

void CastMember::EndMove() {
    _moving = false;
    if (std::exchange(_restorePriorityAtMoveEnd, false)) RestorePriorityAfterDrag();

    const Kv::Weak<CastMember> self = this;
    MoveEnded();
    if (self && _receiver) _receiver->ReceiverMoveEnded(this);
}

void CastMember::MoveEnded() {
    if (!_cueListener || !_moveCueArmed) return;
    _moveCueArmed = false;
    SendCue(_cueListener, Cue::MoveDone);
}

void CastMember::SetVelocity(float velX, float velY, bool /*unused*/, int gravity, int drag) {
    if (gravity == kSystemGravity) gravity = _systemGravity;
    if (drag == kSystemGravity) drag = _systemGravity;

    _effects->exactPosition = Kv::ExactPoint::At(GetX(), GetY());
    _effects->flight = {velX, velY, gravity, velX > 0 ? Kv::WrappingSubtract(0, drag) : drag, _curTime, _curTime};
    _motionKind = MotionKind::Flight;
    _arrived = false;
    _moving = true;
}

void CastMember::ResetVelocity() {
    _effects->flight.Stop();
    _arrived = true;
    _moving = false;
}

void CastMember::HandleSpriteVelocityMove() {
    if (_cast && _cast->IsVelocityPaused()) return;

    _effects->flight.BeginFrame(_curTime);
    const Kv::ExactPoint next = _effects->flight.PositionAt(_effects->exactPosition, _curTime);
    const KvPoint pixel = next.Truncated();

    const Kv::Weak<CastMember> self = this;
    if (CanMove(pixel.x, pixel.y) && self) {
        if (next.InPlayingField()) {
            StepTo(pixel);
        } else {
            _arrived = true;
        }
    }
    if (!self || _effects->flight.drag == 0) return;

    const int velX = Kv::ToInt(GetCurVelX());
    if (_effects->flight.StoppedByDrag(_curTime) || (velX > -kDriftSpeed && velX < kDriftSpeed)) {
        SetVelocity(static_cast<float>(velX), GetCurVelY(), false, kSystemGravity, 0);
    }
}

bool CastMember::HasVelocity() const {
    return _effects->flight.velX != 0 || _effects->flight.velY != 0;
}

float CastMember::GetVelX() const {
    return _effects->flight.velX;
}

float CastMember::GetVelY() const {
    return _effects->flight.velY;
}

void CastMember::SetVelX(float velX) {
    _effects->flight.velX = velX;
}

void CastMember::SetVelY(float velY) {
    _effects->flight.velY = velY;
}

float CastMember::GetCurVelX() const {
    return _effects->flight.VelXAt(_curTime);
}

float CastMember::GetCurVelY() const {
    return _effects->flight.VelYAt(_curTime);
}

float CastMember::GetVelocitySquared() const {
    const float velX = GetCurVelX();
    const float velY = GetCurVelY();
    return velX * velX + velY * velY;
}

bool CastMember::IsMovingDown() const {
    return _effects->flight.VelYAt(_curTime) > 0;
}

KvPoint CastMember::PredictNextLocation() const {
    return _effects->exactPosition.Rounded();
}
