/*
 * Runs the life of a scene member: joining and leaving a cast, its place there, its group, its
 * timers and its state script. Each frame `Animate` stores the time in `_curTime`, then runs the
 * steps that measure their delays against it. `ChangeState` and `SetTimeCue` record a request,
 * which `DoScript` or `DoTimeCue` carries out in a later step. Listeners and hooks may delete the
 * member, so `Animate`, `RemovedFromCast` and `GroupSafeDelete` hold a weak reference to it and
 * test that before they go on.
 */
#include "cast/CastMember.h"

#include <algorithm>
#include <utility>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastMemberTooltip.h"
#include "cast/MemberEffects.h"
#include "cast/listeners/RemoveListener.h"
#include "foundation/ConfigFile.h"
#include "foundation/CueListener.h"
#include "foundation/Guard.h"

int CastMember::_systemGravity = 600;

CastMember::CastMember() : Debug(u"CastMember 1"), _effects(std::make_unique<Effects>()) {
    _effects->flight.gravity = _systemGravity;
    CastMember::ResetScript();
}

CastMember::CastMember(Cast* cast, int x, int y, int priority) : CastMember() {
    SetName(u"CastMember 2");
    _priority = _prevPriority = priority;
    _rect.SetPoint(x, y);
    CastMember::SetCast(cast);
}

CastMember::~CastMember() {
    // Comes first, so that weak references to this member already read null while the cast and the
    // tooltip are dealt with.
    ExpireWeakReferences();
    // The subclass that knew the scaled size is gone, so the area is the one that was computed last.
    if (_cast) _cast->Forget(this, _totalScreenRect);
    ReleaseTooltip();
}

void CastMember::SetCast(Cast* cast) {
    if (_cast) {
        // An immediate removal repaints nothing.
        if (cast) SetDirtyRect();
        // Moving to another cast, or joining the same one again, is immediate and queues no
        // notice. Only a null `cast` leads to `RemovedFromCast` at the end of the frame.
        _cast->Remove(this, cast != nullptr);
    }
    if (_tooltip && cast && cast != _tooltip->GetCast()) ReleaseTooltip();
    if (!cast) HideTooltip();

    _cast = cast;
    if (!cast) return;

    _animationManager = cast->GetAnimationManager();
    // Takes over the manager's clock, so that a delay set before the first `Animate` counts from
    // the present frame.
    if (_animationManager) _curTime = _animationManager->GetFrameTime();
    cast->Add(this);
    Show();
    // Set directly because `Show` refuses a member without a size, and the constructor joins with
    // 0 x 0.
    _visible = true;
}

AnimationManager* CastMember::GetDefaultAnimationManager() const {
    Korvane* app = Korvane::GetApp();
    return app ? app->GetAnimationManager() : nullptr;
}

Cast* CastMember::GetDefaultCast() const {
    AnimationManager* manager = GetDefaultAnimationManager();
    return manager ? manager->GetCast() : nullptr;
}

SDL_PixelFormat* CastMember::GetSWPixelFormat() const {
    const Canvas* canvas = _animationManager ? _animationManager->GetPaintCanvas() : nullptr;
    if (canvas && canvas->GetSurface()) return canvas->GetSurface()->format;

    const SDL_VideoInfo* video = SDL_GetVideoInfo();
    return video ? video->vfmt : nullptr;
}

void CastMember::SetPriority(int priority, bool force) {
    SetPrevPri(_priority);
    // With -5, the result is 1 normally, and -5 when forced or when negative priorities are
    // allowed.
    _priority = force || _allow.negativePriority ? priority : std::max(priority, 1);
    Resort();
}

void CastMember::Resort() {
    // A member that `Cast::Remove` took out still names its cast until the end of the frame, and has to stay out.
    if (!_cast || !_cast->Contains(this)) return;
    // Immediate, so no departure notice is queued. Since `Add` puts the member in front of its
    // equals, even an unchanged priority can alter the order.
    _cast->Remove(this, true);
    _cast->Add(this);
}

void CastMember::SetRemoveListener(RemoveListener* listener) {
    _removeListener = listener;
}

void CastMember::RemovedFromCast() {
    const Kv::Weak<CastMember> self = this;
    // Evaluated afresh at each use, because the listener may put the member back on a cast or
    // clear the flag.
    const auto dueForDeletion = [this] { return _deleteOnRemoved && !_cast; };

    if (RemoveListener* listener = _removeListener) {
        Kv::Guard([&] { listener->Remove(this, dueForDeletion()); },
                  [&] {
                      if (!self) return;
                      DebugTrace(0, u"WARNING: Exception during RemovedFromCast - 0x%x, 0x%x", this, listener);
                      DebugFlush();
                      _removeListener = nullptr;
                  });
    }
    // `self` has to be tested first: the lambda reads fields of this member, which the listener
    // may have deleted.
    if (self && dueForDeletion()) delete this;
}

void CastMember::AddToGroup(CastMember* member) {
    if (!member) return;
    // Drops entries whose members have died. Duplicates are kept, and `RemoveFromGroup` takes out
    // one entry per call.
    std::erase(_group, nullptr);
    _group.emplace_back(member);
}

void CastMember::RemoveFromGroup(CastMember* member) {
    const auto first = std::find(_group.begin(), _group.end(), member);
    if (first != _group.end()) _group.erase(first);
}

void CastMember::GroupHide() {
    // Loops over a copy, because `Hide` may change the group. The copied weak references still
    // turn null when a member dies.
    for (CastMember* member : std::vector(_group)) {
        if (member) member->Hide();
    }
}

void CastMember::GroupShow(bool show) {
    for (CastMember* member : std::vector(_group)) {
        if (member) member->Show(show);
    }
}

void CastMember::GroupSafeDelete() {
    if (!_cast) return;

    // Emptied first, so that a group which leads back to this member comes to an end.
    const Kv::Weak<CastMember> self = this;
    for (CastMember* member : std::exchange(_group, {})) {
        if (member) member->GroupSafeDelete();
    }
    if (self && _cast) _cast->SafeDelete(this);
}

void CastMember::BroadcastToSiblings(CastMember* from, const std::u16string& message, va_list args) {
    if (_cast) _cast->BroadcastToMembers(from, message, args);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual, and va_start cannot take a reference.
void CastMember::BroadcastToSiblings(CastMember* from, std::u16string message, ...) {
    va_list args;
    va_start(args, message);
    BroadcastToSiblings(from, message, args);
    va_end(args);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual, and va_start cannot take a reference.
void CastMember::OnBroadcast(CastMember* from, std::u16string message, ...) {
    va_list args;
    va_start(args, message);
    OnBroadcast(from, message, args);
    va_end(args);
}

void CastMember::Animate(uint32_t now) {
    // Set before any step, so that all of them work with the same time.
    _curTime = now;
    _dirtyRectTaken = false;

    // Any step may end in a call that deletes this member.
    const Kv::Weak<CastMember> self = this;
    if (_moving) HandleMove();
    if (self && _cycling) HandleCycle();
    if (self && _effects->timeCue.Pending() && _cueListener) DoTimeCue();
    if (self && _effects->blink.steps.delay.Pending()) DoBlinkScript();
    if (self && (_effects->fade.fadingIn || _effects->fade.fadingOut)) DoAlpha();
    if (self && _tooltipHidePending && (!_tooltip || _tooltip->GetAlpha() <= 0)) HideTooltip();
    if (self) DoScript();
    if (self) HandleScaleAndRotate();
}

void CastMember::AdjustPauseTimes(uint32_t ms) {
    if (!_pauseable) return;

    // The cue is put off by lengthening it, not by moving its start: 500 ms set at 1000, with a
    // pause of 300, becomes 800 ms from 1000. The sum is made in double, where int plus uint32_t
    // cannot wrap.
    if (_cueListener && _effects->timeCue.Pending())
        _effects->timeCue.length = Kv::ToInt(static_cast<double>(_effects->timeCue.length) + ms);
    if (_effects->blink.steps.delay.Pending()) _effects->blink.steps.delay.since += ms;
    if (_cast && _effects->script.delay.Pending()) _effects->script.delay.since += ms;
    if (Fading()) _effects->fade.startTime += ms;
    if (_effects->rotateTo.running) _effects->rotateTo.startTime += ms;
    if (_effects->scaleTo.running) _effects->scaleTo.startTime += ms;
    if (_moving) _moveToStartTime += ms;
}

void CastMember::SetCueListener(CueListener* listener) {
    _cueListener = listener;
}

void CastMember::SendCue(CueListener* listener, int code, int value) {
    if (listener) listener->Cue(this, code, value);
}

void CastMember::SetTimeCue(int ms) {
    _effects->timeCue = {_curTime, ms};
    _timeCueValue = 0;
}

void CastMember::SetTimeCue(int ms, int value) {
    SetTimeCue(ms);
    // Has to follow the call above, which resets the value to 0.
    _timeCueValue = value;
}

void CastMember::DoTimeCue() {
    if (!_cueListener || !_effects->timeCue.Due(_curTime)) return;
    // Disarmed before sending, so that a listener can arm the next cue from inside its `Cue` call.
    _effects->timeCue.length = 0;
    SendCue(_cueListener, Cue::TimeCue, _timeCueValue);
}

void CastMember::SetBlinkCue() {
    _effects->blink.cueArmed = true;
}

void CastMember::CancelAllCues() {
    _moveCueArmed = false;
    _effects->blink.cueArmed = false;
    _effects->timeCue.length = 0;
}

void CastMember::ChangeState(int state, int delay) {
    if (_stateLocked) return;
    // Saved before the request, which replaces the current state at once.
    _effects->script.previous = _effects->script.current;
    _effects->script.Request(state, {_curTime, delay});
}

void CastMember::ChangeState(int state) {
    ChangeState(state, kNextFrame);
}

void CastMember::ChangeState() {
    ChangeState(Kv::WrappingAdd(_effects->script.current, 1), kNextFrame);
}

void CastMember::SameState(int delay) {
    // Passes through `ChangeState`, so a lock blocks it too, and the previous state becomes equal
    // to the current one.
    ChangeState(_effects->script.current, delay);
}

void CastMember::SameState() {
    ChangeState(_effects->script.current, kNextFrame);
}

void CastMember::SetState(int state) {
    _effects->script.current = state;
}

int CastMember::GetState() const {
    return _effects->script.current;
}

int CastMember::GetPrevState() const {
    return _effects->script.previous;
}

int CastMember::GetNextState() const {
    return _effects->script.next;
}

void CastMember::ResetScript() {
    // Leaves a lock in place; `DoScript` opens it when state 0 runs.
    _effects->script.current = _effects->script.next = _effects->script.previous = 0;
    _effects->script.delay.length = kNextFrame;
}

void CastMember::DoScript() {
    // Outside a cast a due change is not dropped but stays pending until the member has joined
    // one.
    if (!_effects->script.delay.Due(_curTime) || !_cast) return;
    // Opened before `DoState`, so that the state being entered can request its successor or set a
    // new lock. Nothing here touches the member after that call, which may delete it.
    _stateLocked = false;
    _effects->script.Enter();
    DoState(_effects->script.current);
}
