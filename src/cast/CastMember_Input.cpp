/*
 * Turns mouse and joystick input into clicks, drags and hook calls. `MouseDown` records the press
 * in `_press` and registers the member with its cast as dragged or tracked; `MouseDrag` then moves
 * it or reports entering and leaving. `MouseUp` ends the press as a quick click or a slow release,
 * and both finish in `EndPress`. A cancelled press takes the same path, with `kCancelX` as its x.
 * The place held before the press is the home to which `MoveToPrev` and `HandleMouseCanceled`
 * return.
 */
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "audio/Sound.h"
#include "audio/SoundNames.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/listeners/DraggingListener.h"
#include "cast/listeners/Receiver.h"
#include "foundation/Clock.h"
#include "foundation/CueListener.h"
#include "foundation/Misses.h"

// Every hook, listener and receiver that is called here may delete the member, and so may the cue that a new sound
// sets off. `self` tells whether there is still a member to go on with.

namespace {

constexpr int kDragPriority = 0;
constexpr uint32_t kGlideHomeMs = 300;

}  // namespace

bool CastMember::Contains(int x, int y) {
    const bool fullSize = ScaleIsFullSize();
    const int top = fullSize ? _rect.y : GetScaledY();
    const int height = fullSize ? _rect.h : GetScaledHeight();
    if (y < top || y >= top + height) return false;

    int left = fullSize ? _rect.x : GetScaledX();
    int width = fullSize ? _rect.w : GetScaledWidth();
    // A skewed member is a trapezoid that narrows by `_skew` percent from its widest row to the
    // opposite one. With a width of 100, a height of 11 and a skew of 50 toward the bottom, the
    // last row is 50 wide and starts 25 further right. A height of 1 is left out because of the
    // division by `height - 1`.
    if (_skew > 0 && height > 1) {
        const int rowsFromWidest = _skewTowardTop ? top + height - 1 - y : y - top;
        const double percent = static_cast<double>(_skew * rowsFromWidest) / (height - 1);
        const int rowWidth = Kv::ToInt(width - width * percent / 100);
        left += (width - rowWidth) / 2;
        width = rowWidth;
    }
    return x >= left && x < left + width;
}

bool CastMember::OnPixel(int x, int y) {
    // The hot rectangle is relative to the member's unscaled position. Without one, each point
    // counts.
    return !_hotRect || (*_hotRect + KvPoint(GetX(), GetY())).Contains(x, y);
}

void CastMember::SetHotRect(int x, int y, int w, int h) {
    _hotRect.emplace(x, y, w, h);
}

bool CastMember::PreventInput() {
    return !_visible || !_allow.input || _moving || CheckInputOverride();
}

void CastMember::SetMouseDownAdjustment(int dx, int dy) {
    _press.adjustment.Set(dx, dy);
}

void CastMember::PlaySound(const std::u16string& name) {
    if (name.empty() || !GetEnabled()) return;

    // The game's code names these sounds.
    Kv::ReportUnknownSound(*this, name, {});
    // A copy, because `name` may be a field of this member, which the sound's cue may delete
    // during the call.
    Sound::Play(std::u16string(name));
}

bool CastMember::MouseMove(int x, int y, bool inside) {
    // The hot rectangle matters only for a pointer inside; a move outside is still passed on.
    if (!AllowMouseMoves() || (inside && !OnPixel(x, y))) return false;

    const Kv::Weak<CastMember> self = this;
    OnMouseOver(x, y, inside);
    if (self && inside) PlaySound(_sounds.over);
    return true;
}

bool CastMember::MouseDown(int x, int y, int button) {
    if (PreventInput() || !OnPixel(x, y)) return false;

    const Kv::Weak<CastMember> self = this;
    PlaySound(_sounds.down);
    if (!self) return true;

    _press.time = Kv::Clock::Ticks();
    _press.position.Set(x, y);
    _press.releasing = false;

    // Taken before the adjustment is applied, so that going home undoes it as well. A member at
    // (10, 10) with an adjustment of (2, 2) moves to (12, 12) and keeps (10, 10) as its home.
    SetPrevPosition(GetX(), GetY());
    Move(GetX() + _press.adjustment.x, GetY() + _press.adjustment.y, true);
    if (!self) return true;

    // Dragging takes precedence when tracking is allowed too.
    if (AllowDragging()) {
        BeginDrag(x, y);
    } else if (AllowTracking()) {
        BeginTracking();
    }
    if (self) OnMouseDown(x, y, button);
    return true;
}

void CastMember::BeginDrag(int x, int y) {
    // Keeps the pointer at the same spot of the member: pressed at (15, 17) with the member at
    // (12, 12), the offset is (3, 5), and a pointer at (50, 50) puts the member at (47, 45).
    _press.dragOffset.Set(x - GetX(), y - GetY());
    // This also sets `_press.dragging`, though only with a cast; otherwise `MouseDrag` would not
    // move the member.
    SetDragPriority(kDragPriority);
    if (_cast) _cast->Dragging(this);

    const Kv::Weak<CastMember> self = this;
    StartDragging();
    if (self && _draggingListener) _draggingListener->StartDragging(this);
}

void CastMember::BeginTracking() {
    _press.tracking = true;
    _press.inside = true;
    if (_cast) _cast->Tracking(this);
}

bool CastMember::MouseDrag(int x, int y) {
    if (_press.dragging) {
        const Kv::Weak<CastMember> self = this;
        Move(x - _press.dragOffset.x, y - _press.dragOffset.y, true);
        if (self) OnMouseDrag(x, y);
        return true;
    }
    if (_cast && _cast->ModalDialogUp()) return true;

    const bool inside = Contains(x, y) && OnPixel(x, y);
    // Stores the new state and compares it with the old, so that the hooks run only when the
    // pointer crosses the edge.
    if (inside == std::exchange(_press.inside, inside)) return true;
    if (inside) {
        OnMouseEnter(x, y);
    } else {
        OnMouseExit(x, y);
    }
    return true;
}

void CastMember::CancelDragging() {
    // Only the x matters: `MouseUp` and what it calls recognise a cancelled press by `kCancelX`.
    MouseUp(kCancelX, 0, SDL_BUTTON_LEFT);
}

void CastMember::CancelTracking() {
    MouseUp(kCancelX, 0, SDL_BUTTON_LEFT);
}

bool CastMember::MouseUp(int x, int y, int button) {
    // A click or a drop that opens a dialog has the cast cancel the very press that is ending.
    if (_press.releasing && x == kCancelX) return true;

    if (PreventInput()) {
        // Even if input has been blocked since the press, the press is wound up as cancelled.
        // Otherwise the cast would go on holding the member as its drag or track object.
        if (_press.dragging || _press.tracking) ReleaseSlowly(kCancelX, 0, button);
        return false;
    }
    if (IsQuickClick(x, y)) {
        ReleaseAsQuickClick(x, y, button);
    } else {
        ReleaseSlowly(x, y, button);
    }
    return true;
}

// The distance is checked on each axis separately and includes its limit: with a click distance of
// 4, a press at x = 100 still allows a release at 104, but not at 105.
bool CastMember::IsQuickClick(int x, int y) const {
    return AllowClicks() && x != kCancelX && std::abs(x - _press.position.x) <= GetClickDistance() &&
           std::abs(y - _press.position.y) <= GetClickDistance() &&
           Kv::Clock::Ticks() - _press.time <= static_cast<uint32_t>(GetClickTime());
}

void CastMember::ReleaseAsQuickClick(int x, int y, int button) {
    const Kv::Weak<CastMember> self = this;
    // Set before any hook runs, so that a cancel arriving from within one is ignored by `MouseUp`.
    _press.releasing = true;
    // Puts the member back before the click is reported, provided that it has strayed no further
    // than the snap distance.
    MoveToPrev();
    if (!self) return;

    const bool taken = _cast != nullptr;
    if (taken) {
        PlaySound(_sounds.click);
        if (self) ReportClick(button);
    } else if (OnPixel(x, y)) {
        PlaySound(_sounds.up);
    }
    if (self) OnMouseUp(x, y, button);
    if (self) EndPress();
    // A quick click on a draggable member has also begun a drag, whose listener must hear of its
    // end.
    if (self && AllowDragging() && _draggingListener) _draggingListener->EndDragging(this, !taken);
}

void CastMember::ReleaseSlowly(int x, int y, int button) {
    const Kv::Weak<CastMember> self = this;
    const bool cancelled = x == kCancelX;
    _press.releasing = true;

    if (_press.tracking) {
        ReleaseTracked(x, y, button);
    } else if (AllowDragging() && _cast && (_press.dragging || !cancelled)) {
        // A cancel reaches this only if a drag is really under way. The condition also guarantees
        // the cast that `Drop` uses unchecked.
        Drop(cancelled);
    }
    if (self) OnMouseUp(x, y, button);
    if (self) EndPress();
}

void CastMember::ReleaseTracked(int x, int y, int button) {
    const Kv::Weak<CastMember> self = this;
    MoveToPrev();
    // Counts as a click only if the pointer was last seen inside. `_press.inside` starts out true
    // and is kept up to date by `MouseDrag`.
    if (!self || x == kCancelX || !_press.inside || !_cast) return;

    if (OnPixel(x, y)) PlaySound(_sounds.up);
    if (self) ReportClick(button);
    if (self) PlaySound(_sounds.click);
}

void CastMember::ReportClick(int button) {
    const Kv::Weak<CastMember> self = this;
    Receiver* receiver = _cast ? _cast->DetermineReceiverOnClick(this) : nullptr;
    if (self) Clicked(receiver, button);
}

void CastMember::Drop(bool cancelled) {
    const Kv::Weak<CastMember> self = this;
    bool taken = false;
    if (cancelled) {
        SetReceiver(nullptr);
    } else {
        Receiver* receiver = _cast->DetermineReceiverOnDrag(this);
        // `Dragged` decides whether the drop is accepted. It returns false unless overridden,
        // which sends the member home.
        taken = self && Dragged(receiver);
    }
    if (!self) return;

    if (taken) {
        SendCue(_cueListener, Cue::DropAccepted);
    } else {
        HandleMouseCanceled();
    }
    if (self) RestorePriorityAfterDrag();
    if (self && _draggingListener) _draggingListener->EndDragging(this, !taken);
}

void CastMember::EndPress() {
    // The cast's pointers are cleared only if they still name this member, since a hook may have
    // started a press on another.
    if (_cast && _cast->GetDragObj() == this) _cast->Dragging(nullptr);
    if (_cast && _cast->GetTrackObj() == this) _cast->Tracking(nullptr);
    _press.dragging = _press.tracking = _press.releasing = false;
    _press.time = 0;
    RestorePriorityAfterDrag();
}

bool CastMember::Clicked(Receiver* receiver, int /*button*/) {
    SetReceiver(receiver);
    return false;
}

bool CastMember::Dragged(Receiver* receiver) {
    SetReceiver(receiver);
    return false;
}

void CastMember::SetReceiver(Receiver* receiver) {
    _receiver = receiver;
}

void CastMember::SetDraggingListener(DraggingListener* listener) {
    _draggingListener = listener;
}

void CastMember::SetDragPriority(int priority) {
    if (!_cast) return;

    SetPrevPri(GetPriority());
    if (_highestPriorityOnDrag) {
        // Only the first priority is remembered, so a second call during the same drag does not
        // replace it with the drag priority.
        if (!_press.priorityBeforeDrag) _press.priorityBeforeDrag = GetPriority();
        _priority = priority;
        Resort();
        Repaint();
    }
    _press.dragging = true;
}

void CastMember::RestorePriorityAfterDrag() {
    // Empties the stored value before using it, so the several calls at the end of a press restore
    // it once.
    if (const auto priority = std::exchange(_press.priorityBeforeDrag, std::nullopt)) SetPriority(*priority, true);
}

void CastMember::SetPrevPosition(int x, int y) {
    _press.home.Set(x, y);
}

int CastMember::GetPrevDistance() const {
    // The larger of the two axis distances: 3 across and 7 up gives 7.
    return std::max(std::abs(GetX() - _press.home.x), std::abs(GetY() - _press.home.y));
}

void CastMember::HandleMoveToForMoveToPrev() {
    Move(_press.home.x, _press.home.y, true);
}

// Returns the distance from before the move, by which `HandleMouseCanceled` tells whether the
// member snapped home or is still away.
int CastMember::MoveToPrev() {
    const int distance = GetPrevDistance();
    if (distance > GetSnapDistance()) return distance;

    const Kv::Weak<CastMember> self = this;
    HandleMoveToForMoveToPrev();
    if (self) RestorePriorityAfterDrag();
    return distance;
}

// Within the snap distance the member is home at once and the result is true; further away it
// glides back and the result is false. True is also returned when the member has been deleted.
bool CastMember::HandleMouseCanceled() {
    const Kv::Weak<CastMember> self = this;
    const int distance = MoveToPrev();
    if (!self || distance <= GetSnapDistance()) return true;

    _restorePriorityAtMoveEnd = _highestPriorityOnDrag;
    MoveTo(_press.home.x, _press.home.y, kGlideHomeMs, Kv::Curve::Smooth, 1.0F);
    return false;
}

bool CastMember::JoystickButtonDown(int x, int y, int button) {
    return !PreventInput() && OnJoystickButtonDown(x, y, button);
}

bool CastMember::JoystickButtonUp(int x, int y, int button) {
    return !PreventInput() && OnJoystickButtonUp(x, y, button);
}

bool CastMember::JoystickTriggerMove(int a, int b) {
    return !PreventInput() && OnJoystickTriggerMove(a, b);
}

bool CastMember::JoystickMove(int stickX, int stickY, int data, int button, bool inside) {
    return inside && OnJoystickMove(stickX, stickY, data, button);
}
