/*
 * Drives the timed effects of a member (fades, blinking, scaling and rotation) and applies skew
 * and drop shadow. The starting methods record a start value, a target and `_curTime` in
 * `_effects`; `DoAlpha`, `DoBlinkScript` and `HandleScaleAndRotate` later compare that record with
 * the current time and advance it. Rotation, scale and skew all end in `SetScale`, which renders
 * them into one scaled surface. Hooks and cues may delete the member, so code that goes on after
 * them first checks a weak `self`.
 */
#include <algorithm>
#include <utility>

#include "app/Application.h"
#include "cast/CastMember.h"
#include "cast/MemberEffects.h"
#include "foundation/CueListener.h"
#include "graphics/SdlSurface.h"

namespace {

constexpr float kSmallestScale = 0.1F;
constexpr float kLargestScale = 10;
constexpr int kFullSkew = 100;

// Gives 0.1 for 0.05 and 10 for 12. A NaN fails the comparison and becomes 0.1 too.
float LimitScale(float scale) {
    return scale >= kSmallestScale ? std::min(scale, kLargestScale) : kSmallestScale;
}

}  // namespace

// Alpha

int CastMember::LimitAlpha(int alpha) const {
    return Kv::ToAlpha(alpha);
}

void CastMember::SetAlpha(int alpha) {
    // A negative alpha is ignored, not limited to 0.
    if (alpha < 0) return;
    _alpha = LimitAlpha(alpha);
    OnAlpha(alpha);
}

// On a hidden member this does nothing: a fade already recorded stays as it was, and `listener`
// gets no cue. Otherwise the new fade replaces a running one, whose listener is not told. Starting
// from the current alpha lets a fade turn round halfway without a jump.
void CastMember::StartFade(int target, uint32_t ms, CueListener* listener, bool fadingIn) {
    if (!_visible) return;
    _effects->fade.fadingIn = fadingIn;
    _effects->fade.fadingOut = !fadingIn;
    _effects->fade.startAlpha = _alpha;
    _effects->fade.target = LimitAlpha(target);
    _effects->fade.startTime = _curTime;
    // Keeps the duration above 0, even for a fade that is meant to be immediate.
    _effects->fade.duration = std::max(ms, 1U);
    _effects->fade.listener = listener;
}

void CastMember::FadeIn(int target, uint32_t ms, CueListener* listener) {
    StartFade(target, ms, listener, true);
    // Clears what an earlier `FadeHide` may have left, or the member would vanish after fading in.
    _effects->fade.hideAtEnd = false;
}

void CastMember::FadeOut(int target, uint32_t ms, CueListener* listener) {
    StartFade(target, ms, listener, false);
}

void CastMember::FadeShow(int target, uint32_t ms, CueListener* listener) {
    if (!_visible) {
        const Kv::Weak<CastMember> self = this;
        // Alpha goes to 0 before `Show`, so that the member does not appear for a moment at its
        // old alpha. The hook in `SetAlpha` may delete it, hence the check.
        SetAlpha(0);
        if (!self) return;
        Show();
    }
    FadeIn(target, ms, listener);
}

void CastMember::FadeHide(uint32_t ms, CueListener* listener) {
    if (!_visible) return;
    // `FadeIn` resets `hideAtEnd` and marks the fade as one going in, so the three flags have to
    // be set after it.
    FadeIn(0, ms, listener);
    _effects->fade.hideAtEnd = true;
    _effects->fade.fadingOut = true;
    _effects->fade.fadingIn = false;
}

void CastMember::FadeStop() {
    // The alpha stays where it is, and no `FadeDone` is sent.
    _effects->fade.fadingIn = _effects->fade.fadingOut = false;
}

bool CastMember::Fading() const {
    return _effects->fade.fadingIn || _effects->fade.fadingOut;
}

bool CastMember::FadingIn() const {
    return _effects->fade.fadingIn;
}

bool CastMember::FadingOut() const {
    return _effects->fade.fadingOut;
}

void CastMember::DoAlpha() {
    if (!_effects->fade.fadingIn && !_effects->fade.fadingOut) return;

    const int alpha = LimitAlpha(_effects->fade.AlphaAt(_curTime));
    // `SetAlpha`, with its hook, runs only when the alpha has changed since the last step.
    if (alpha != std::exchange(_alpha, alpha)) {
        const Kv::Weak<CastMember> self = this;
        SetAlpha(alpha);
        if (!self) return;
    }
    // The end is recognised by the alpha, not by the time: a fade whose start equals its target
    // finishes at its first step.
    if (_alpha != _effects->fade.target) return;

    // The fade is closed before the cue goes out, so a listener can start the next one without
    // having it cleared here.
    _effects->fade.fadingIn = _effects->fade.fadingOut = false;
    if (std::exchange(_effects->fade.hideAtEnd, false)) Hide();
    SendCue(_effects->fade.listener, Cue::FadeDone);
}

// Blinking

void CastMember::SetBlinkRate(int onMs, int offMs) {
    _effects->blink.onTime = onMs;
    _effects->blink.offTime = offMs;
}

void CastMember::SetBlinkRate(int ms) {
    _effects->blink.onTime = _effects->blink.offTime = ms;
}

void CastMember::HideAfterBlink(bool hide) {
    _effects->blink.hideAfter = hide;
}

void CastMember::Blink(int count, int onMs) {
    _effects->blink.onTime = onMs;
    Blink(count);
}

// The count is of reappearances, and at least one takes place: `Blink(0)` acts like `Blink(1)`,
// because `On` shows the member before it compares.
void CastMember::Blink(int count) {
    _effects->blink.count = count;
    ChangeBlinkState(Kv::BlinkState::Begin);
}

void CastMember::Blink() {
    CastMember::Blink(1);
}

// Does not cut the blinking short. The next `On` step finds 1 < 0 false and ends it normally, with
// the final hiding and the cue if they are set.
void CastMember::StopBlinking() {
    _effects->blink.count = _effects->blink.done = 0;
}

// Jumps to `step` on the next frame instead of letting the pending step come due.
void CastMember::StopBlinking(int step) {
    StopBlinking();
    ChangeBlinkState(step);
}

void CastMember::ChangeBlinkState(int step, int delay) {
    _effects->blink.steps.Request(step, {_curTime, delay});
}

void CastMember::ChangeBlinkState(int step) {
    ChangeBlinkState(step, kNextFrame);
}

void CastMember::DoBlinkScript() {
    if (!_effects->blink.steps.delay.Due(_curTime)) return;
    _effects->blink.steps.previous = _effects->blink.steps.current;
    _effects->blink.steps.Enter();
    DoBlinkState(_effects->blink.steps.current);
}

// Each step does its work and requests its successor with a delay. With a count of 2, 300 ms on
// and 100 ms off, the member hides, shows after 100 ms (`done` is 1), hides after another 300 ms,
// and shows 100 ms later (`done` is 2), which ends the blinking.
void CastMember::DoBlinkState(int step) {
    switch (step) {
        case Kv::BlinkState::Begin:
            _effects->blink.done = 0;
            ChangeBlinkState(Kv::BlinkState::Off);
            break;
        case Kv::BlinkState::Off:
            Hide();
            ChangeBlinkState(Kv::BlinkState::On, _effects->blink.offTime);
            break;
        case Kv::BlinkState::On:
            Show();
            if (++_effects->blink.done < _effects->blink.count) {
                ChangeBlinkState(Kv::BlinkState::Off, _effects->blink.onTime);
            } else {
                EndBlinking();
            }
            break;
        default: break;
    }
}

void CastMember::EndBlinking() {
    if (_effects->blink.hideAfter) Hide();
    // Before the cue, whose listener may start the next blinking.
    ChangeBlinkState(Kv::BlinkState::Idle);
    // Disarmed as it is sent, so that one arming gives one cue. Without a listener it stays armed.
    if (_cueListener && std::exchange(_effects->blink.cueArmed, false)) SendCue(_cueListener, Cue::BlinkDone);
}

// Scale, rotation and skew

SDL_Surface* CastMember::CreateScaledSurface(float /*rotation*/, float /*scaleX*/, float /*scaleY*/, bool /*smooth*/) {
    // No scaled picture at this level; an override supplies one.
    return nullptr;
}

// Also the way to render again after a change of angle, skew or frame, by passing the current
// scales. A `scaleY` of 0 means the same as the limited `scaleX`: (20, 0) gives 10 on both axes.
void CastMember::SetScale(float scaleX, float scaleY) {
    _frameChanged = false;
    // Marks the area covered at the old scale; `Repaint` below marks the new one.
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
    // Last, because the hook may delete the member.
    OnScale();
}

void CastMember::ScaleTo(float scaleX, int ms, CueListener* listener, float scaleY) {
    // The targets are stored unlimited, and `SetScale` limits the value at each step. A scaling
    // still in progress is replaced without a cue to its listener.
    _effects->scaleTo = {{true, _curTime, ms, {}, listener}, _scaleX, _scaleY, scaleX, scaleY == 0 ? scaleX : scaleY};
    Repaint();
}

void CastMember::ScaleTo(float scaleX, int ms, CueListener* listener, TimeTransform curve, float multiplier,
                         float scaleY) {
    ScaleTo(scaleX, ms, listener, scaleY);
    // After the basic `ScaleTo`, which resets the easing. The same order holds in the other
    // overloads with a curve or a table.
    _effects->scaleTo.easing = Kv::Easing::Of(curve, multiplier);
}

void CastMember::ScaleTo(float scaleX, int ms, CueListener* listener, const double* table, float multiplier, int knee,
                         float scaleY) {
    ScaleTo(scaleX, ms, listener, Kv::Curve::Table, multiplier, scaleY);
    _effects->scaleTo.easing = {Kv::Curve::Table, table, multiplier, knee};
}

bool CastMember::IsScaling() const {
    return _effects->scaleTo.running;
}

void CastMember::SetRotation(float degrees) {
    // Now, because a member whose angle is back at 0 no longer reports the larger area that it covered.
    if (_rotation != 0) SetDirtyRect();
    _rotation = degrees;
    SetScale(_scaleX, _scaleY);
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener) {
    static_cast<Kv::Tween&>(_effects->rotateTo) = {true, _curTime, ms, {}, listener};
    _effects->rotateTo.continuous = false;
    _effects->rotateTo.startAngle = _rotation;
    // The angle is stored negated: `RotateTo(90, ...)` from 0 aims at -90, with an increment of
    // -1.
    _effects->rotateTo.target = -degrees;
    _effects->rotateTo.increment = _effects->rotateTo.target < _rotation ? -1 : 1;
    Repaint();
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, TimeTransform curve, float multiplier) {
    RotateTo(degrees, ms, listener);
    _effects->rotateTo.easing = Kv::Easing::Of(curve, multiplier);
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, const double* table, float multiplier,
                          int knee) {
    RotateTo(degrees, ms, listener, Kv::Curve::Table, multiplier);
    _effects->rotateTo.easing = {Kv::Curve::Table, table, multiplier, knee};
}

// Turns on with no target and no listener until `StopRotating`. `interval` takes the place of the
// duration, so `GetRotatingMills` returns it.
void CastMember::Rotate(float increment, int interval) {
    static_cast<Kv::Tween&>(_effects->rotateTo) = {true, _curTime, interval, {}, nullptr};
    _effects->rotateTo.continuous = true;
    _effects->rotateTo.increment = std::clamp(increment, -Kv::RotationTween::kFullTurn, Kv::RotationTween::kFullTurn);
    Repaint();
}

void CastMember::StopRotating(bool upright) {
    _effects->rotateTo.stopUpright = upright;
    // With `upright` the rotation keeps running, and its own steps have to end it; without, it
    // stops at the current angle, and no cue is sent.
    if (!upright) _effects->rotateTo.running = false;
}

bool CastMember::IsRotating() const {
    return _effects->rotateTo.running;
}

int CastMember::GetRotatingMills() const {
    return _effects->rotateTo.duration;
}

float CastMember::GetRotatingIncrement() const {
    return _effects->rotateTo.increment;
}

void CastMember::HandleScaleAndRotate() {
    // True when the frame has changed but the scaled surface still holds the picture of the former
    // one.
    const auto showsOldFrame = [this] { return _frameChanged && _scaledSurface; };
    if (!_visible || !(_effects->rotateTo.running || _effects->scaleTo.running || showsOldFrame())) return;

    const Kv::Weak<CastMember> self = this;
    // Rotation steps first and only updates `_rotation`, so that a scale step can render both
    // changes at once.
    const bool turned = _effects->rotateTo.running && StepRotation();
    const bool scaled = self && _effects->scaleTo.running && StepScale();
    if (!self) return;

    // A scale step has rendered the new angle and the new frame already.
    if (!scaled && (turned || showsOldFrame())) SetScale(_scaleX, _scaleY);
}

bool CastMember::StepRotation() {
    // Marks the area of the old angle, before `Advance` changes it.
    Repaint();
    const bool turned = _effects->rotateTo.Advance(_curTime, _rotation);
    if (!_effects->rotateTo.running) SendCue(_effects->rotateTo.listener, Cue::RotateDone);
    return turned;
}

bool CastMember::StepScale() {
    const bool finished = _effects->scaleTo.Finished(_curTime);
    const float scaleX = _effects->scaleTo.ValueAt(_curTime, _effects->scaleTo.startX, _effects->scaleTo.targetX);
    const float scaleY = _effects->scaleTo.ValueAt(_curTime, _effects->scaleTo.startY, _effects->scaleTo.targetY);
    // Skips the rendering while the values stand still, but not at the end, where the cue is still
    // due.
    if (!finished && scaleX == _scaleX && scaleY == _scaleY) return false;

    const Kv::Weak<CastMember> self = this;
    SetScale(scaleX, scaleY);
    if (self && finished) {
        // Cleared before the cue, whose listener may start another scaling.
        _effects->scaleTo.running = false;
        SendCue(_effects->scaleTo.listener, Cue::ScaleDone);
    }
    return true;
}

void CastMember::SetSkew(double percent, bool towardTop) {
    // Written as a negation so that NaN is refused as well. Fractions are cut off: 33.9 is stored
    // as 33.
    if (!(percent >= 0 && percent <= kFullSkew)) return;
    _skew = static_cast<int>(percent);
    _skewTowardTop = towardTop;
    SetScale(_scaleX, _scaleY);
}

// Looks

void CastMember::SetDropShadow(int dx, int dy, const Color& color, int alpha) {
    // Marks the area while it still includes the old shadow.
    SetDirtyRect();
    _effects->shadow = {dx, dy, color, alpha};
    RefactorDropShadow();

    const Kv::Weak<CastMember> self = this;
    if (!ScaleIsFullSize()) SetScale(_scaleX, _scaleY);
    if (self) Repaint();
}

KvPoint CastMember::GetShadowPos() const {
    return {_effects->shadow.dx, _effects->shadow.dy};
}

// A shadow with both offsets at 0 counts as none, whatever its colour and alpha.
bool CastMember::ShowDropShadow() const {
    return (_effects->shadow.dx != 0 || _effects->shadow.dy != 0) && Application::DropShadowsAllowed();
}

void CastMember::UseTransparentBackground(const Color& color) {
    UseTransparentBackground();
    // Set after the call, so that this colour is the one that stays.
    _transparentColor = color;
}
