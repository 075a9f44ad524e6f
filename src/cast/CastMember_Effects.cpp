#include <algorithm>
#include <utility>

#include "app/Application.h"
#include "cast/CastMember.h"
#include "foundation/CueListener.h"

namespace {

constexpr float kSmallestScale = 0.1F;
constexpr float kLargestScale = 10;
constexpr int kFullSkew = 100;

float LimitScale(float scale) {
    return scale >= kSmallestScale ? std::min(scale, kLargestScale) : kSmallestScale;
}

}  // namespace

// Alpha

int CastMember::LimitAlpha(int alpha) const {
    return Kv::ToAlpha(alpha);
}

void CastMember::SetAlpha(int alpha) {
    if (alpha < 0) return;
    _alpha = LimitAlpha(alpha);
    OnAlpha(alpha);
}

void CastMember::StartFade(int target, uint32_t ms, CueListener* listener, bool fadingIn) {
    if (!_visible) return;
    _fade.fadingIn = fadingIn;
    _fade.fadingOut = !fadingIn;
    _fade.startAlpha = _alpha;
    _fade.target = LimitAlpha(target);
    _fade.startTime = _curTime;
    _fade.duration = std::max(ms, 1U);
    _fade.listener = listener;
}

void CastMember::FadeIn(int target, uint32_t ms, CueListener* listener) {
    StartFade(target, ms, listener, true);
    _fade.hideAtEnd = false;
}

void CastMember::FadeOut(int target, uint32_t ms, CueListener* listener) {
    StartFade(target, ms, listener, false);
}

void CastMember::FadeShow(int target, uint32_t ms, CueListener* listener) {
    if (!_visible) {
        const Kv::Weak<CastMember> self = this;
        SetAlpha(0);
        if (!self) return;
        Show();
    }
    FadeIn(target, ms, listener);
}

void CastMember::FadeHide(uint32_t ms, CueListener* listener) {
    if (!_visible) return;
    FadeIn(0, ms, listener);
    _fade.hideAtEnd = true;
    _fade.fadingOut = true;
    _fade.fadingIn = false;
}

void CastMember::FadeStop() {
    _fade.fadingIn = _fade.fadingOut = false;
}

void CastMember::DoAlpha() {
    if (!_fade.fadingIn && !_fade.fadingOut) return;

    const int alpha = LimitAlpha(_fade.AlphaAt(_curTime));
    if (alpha != std::exchange(_alpha, alpha)) {
        const Kv::Weak<CastMember> self = this;
        SetAlpha(alpha);
        if (!self) return;
    }
    if (_alpha != _fade.target) return;

    _fade.fadingIn = _fade.fadingOut = false;
    if (std::exchange(_fade.hideAtEnd, false)) Hide();
    SendCue(_fade.listener, Cue::FadeDone);
}

// Blinking

void CastMember::SetBlinkRate(int onMs, int offMs) {
    _blink.onTime = onMs;
    _blink.offTime = offMs;
}

void CastMember::SetBlinkRate(int ms) {
    _blink.onTime = _blink.offTime = ms;
}

void CastMember::Blink(int count, int onMs) {
    _blink.onTime = onMs;
    Blink(count);
}

void CastMember::Blink(int count) {
    _blink.count = count;
    ChangeBlinkState(Kv::BlinkState::Begin);
}

void CastMember::Blink() {
    CastMember::Blink(1);
}

void CastMember::StopBlinking() {
    _blink.count = _blink.done = 0;
}

void CastMember::StopBlinking(int step) {
    StopBlinking();
    ChangeBlinkState(step);
}

void CastMember::ChangeBlinkState(int step, int delay) {
    _blink.steps.Request(step, {_curTime, delay});
}

void CastMember::ChangeBlinkState(int step) {
    ChangeBlinkState(step, kNextFrame);
}

void CastMember::DoBlinkScript() {
    if (!_blink.steps.delay.Due(_curTime)) return;
    _blink.steps.previous = _blink.steps.current;
    _blink.steps.Enter();
    DoBlinkState(_blink.steps.current);
}

void CastMember::DoBlinkState(int step) {
    switch (step) {
        case Kv::BlinkState::Begin:
            _blink.done = 0;
            ChangeBlinkState(Kv::BlinkState::Off);
            break;
        case Kv::BlinkState::Off:
            Hide();
            ChangeBlinkState(Kv::BlinkState::On, _blink.offTime);
            break;
        case Kv::BlinkState::On:
            Show();
            if (++_blink.done < _blink.count) {
                ChangeBlinkState(Kv::BlinkState::Off, _blink.onTime);
            } else {
                EndBlinking();
            }
            break;
        default: break;
    }
}

void CastMember::EndBlinking() {
    if (_blink.hideAfter) Hide();
    // Before the cue, whose listener may start the next blinking.
    ChangeBlinkState(Kv::BlinkState::Idle);
    if (_cueListener && std::exchange(_blink.cueArmed, false)) SendCue(_cueListener, Cue::BlinkDone);
}

// Scale, rotation and skew

SDL_Surface* CastMember::CreateScaledSurface(float /*rotation*/, float /*scaleX*/, float /*scaleY*/, bool /*smooth*/) {
    return nullptr;
}

void CastMember::SetScale(float scaleX, float scaleY) {
    _frameChanged = false;
    SetDirtyRect();
    _scaleX = LimitScale(scaleX);
    _scaleY = scaleY == 0 ? _scaleX : LimitScale(scaleY);

    if (_scaledSurface) {
        _scaledSurface.reset();
        RefactorDropShadow();
    }
    if (!ScaleIsFullSize()) _scaledSurface.reset(CreateScaledSurface(_rotation, _scaleX, _scaleY, _useSmoothing));
    _scaledRect.SetDim(GetScaledWidth(), GetScaledHeight());
    if (ShowDropShadow()) RefactorDropShadow();

    Repaint();
    OnScale();
}

void CastMember::ScaleTo(float scaleX, int ms, CueListener* listener, float scaleY) {
    _scaleTo = {{true, _curTime, ms, {}, listener}, _scaleX, _scaleY, scaleX, scaleY == 0 ? scaleX : scaleY};
    Repaint();
}

void CastMember::ScaleTo(float scaleX, int ms, CueListener* listener, TimeTransform curve, float multiplier,
                         float scaleY) {
    ScaleTo(scaleX, ms, listener, scaleY);
    _scaleTo.easing = Kv::Easing::Of(curve, multiplier);
}

void CastMember::ScaleTo(float scaleX, int ms, CueListener* listener, const double* table, float multiplier, int knee,
                         float scaleY) {
    ScaleTo(scaleX, ms, listener, Kv::Curve::Table, multiplier, scaleY);
    _scaleTo.easing = {Kv::Curve::Table, table, multiplier, knee};
}

void CastMember::SetRotation(float degrees) {
    // Now, because a member whose angle is back at 0 no longer reports the larger area that it covered.
    if (_rotation != 0) SetDirtyRect();
    _rotation = degrees;
    SetScale(_scaleX, _scaleY);
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener) {
    static_cast<Kv::Tween&>(_rotateTo) = {true, _curTime, ms, {}, listener};
    _rotateTo.continuous = false;
    _rotateTo.startAngle = _rotation;
    _rotateTo.target = -degrees;
    _rotateTo.increment = _rotateTo.target < _rotation ? -1 : 1;
    Repaint();
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, TimeTransform curve, float multiplier) {
    RotateTo(degrees, ms, listener);
    _rotateTo.easing = Kv::Easing::Of(curve, multiplier);
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, const double* table, float multiplier,
                          int knee) {
    RotateTo(degrees, ms, listener, Kv::Curve::Table, multiplier);
    _rotateTo.easing = {Kv::Curve::Table, table, multiplier, knee};
}

void CastMember::Rotate(float increment, int interval) {
    static_cast<Kv::Tween&>(_rotateTo) = {true, _curTime, interval, {}, nullptr};
    _rotateTo.continuous = true;
    _rotateTo.increment = std::clamp(increment, -Kv::RotationTween::kFullTurn, Kv::RotationTween::kFullTurn);
    Repaint();
}

void CastMember::StopRotating(bool upright) {
    _rotateTo.stopUpright = upright;
    if (!upright) _rotateTo.running = false;
}

void CastMember::HandleScaleAndRotate() {
    const auto showsOldFrame = [this] { return _frameChanged && _scaledSurface; };
    if (!_visible || !(_rotateTo.running || _scaleTo.running || showsOldFrame())) return;

    const Kv::Weak<CastMember> self = this;
    const bool turned = _rotateTo.running && StepRotation();
    const bool scaled = self && _scaleTo.running && StepScale();
    if (!self) return;

    // A scale step has rendered the new angle and the new frame already.
    if (!scaled && (turned || showsOldFrame())) SetScale(_scaleX, _scaleY);
}

bool CastMember::StepRotation() {
    Repaint();
    const bool turned = _rotateTo.Advance(_curTime, _rotation);
    if (!_rotateTo.running) SendCue(_rotateTo.listener, Cue::RotateDone);
    return turned;
}

bool CastMember::StepScale() {
    const bool finished = _scaleTo.Finished(_curTime);
    const float scaleX = _scaleTo.ValueAt(_curTime, _scaleTo.startX, _scaleTo.targetX);
    const float scaleY = _scaleTo.ValueAt(_curTime, _scaleTo.startY, _scaleTo.targetY);
    if (!finished && scaleX == _scaleX && scaleY == _scaleY) return false;

    const Kv::Weak<CastMember> self = this;
    SetScale(scaleX, scaleY);
    if (self && finished) {
        _scaleTo.running = false;
        SendCue(_scaleTo.listener, Cue::ScaleDone);
    }
    return true;
}

void CastMember::SetSkew(double percent, bool towardTop) {
    if (!(percent >= 0 && percent <= kFullSkew)) return;
    _skew = static_cast<int>(percent);
    _skewTowardTop = towardTop;
    SetScale(_scaleX, _scaleY);
}

// Looks

void CastMember::SetDropShadow(int dx, int dy, const Color& color, int alpha) {
    SetDirtyRect();
    _shadow = {dx, dy, color, alpha};
    RefactorDropShadow();

    const Kv::Weak<CastMember> self = this;
    if (!ScaleIsFullSize()) SetScale(_scaleX, _scaleY);
    if (self) Repaint();
}

bool CastMember::ShowDropShadow() const {
    return (_shadow.dx != 0 || _shadow.dy != 0) && Application::DropShadowsAllowed();
}

void CastMember::UseTransparentBackground(const Color& color) {
    UseTransparentBackground();
    _transparentColor = color;
}
