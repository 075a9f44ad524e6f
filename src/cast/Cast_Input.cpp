#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastDialog.h"
#include "cast/CastMember.h"
#include "cast/listeners/InputCatcher.h"
#include "foundation/Clock.h"

namespace {

// Keeps the second click of a double click from hitting the dialog that the first one opened.
constexpr uint32_t kDialogGuardMs = 350;

bool HasInputFocus() {
    Korvane* app = Korvane::GetApp();
    return !app || app->HasInputFocus();
}

// The catcher to tell after a member has been called, which may have deleted the cast itself.
InputCatcher* CatcherOf(const Kv::Weak<Cast>& cast) {
    return cast ? cast->GetInputCatcher() : nullptr;
}

bool TakesInput(CastMember& member) {
    return member.IsVisible() && member.AllowInput();
}

bool TakesInputAt(CastMember& member, int x, int y) {
    return TakesInput(member) && member.Contains(x, y);
}

bool TakesKeys(CastMember& member) {
    return TakesInput(member) && member.AllowKeystrokes();
}

bool IsSolidAt(CastMember& member, int x, int y) {
    return member.Contains(x, y) && member.OnPixel(x, y);
}

bool CanBePointedAt(CastMember& member, int x, int y) {
    return member.GetClassMemberType() != Kv::MemberType::Cursor && member.IsVisible() && IsSolidAt(member, x, y);
}

/// Offers something to the members that are still on the cast, front to back, until `takes` answers true.
template <typename Takes>
bool AnyMember(Cast& cast, Takes takes) {
    const Kv::Weak<Cast> alive(&cast);
    for (CastMember* member : cast.Snapshot()) {
        if (!member || !cast.Contains(member)) continue;
        if (takes(*member)) return true;
        if (!alive) break;
    }
    return false;
}

template <typename Test>
CastMember* Frontmost(Cast& cast, Test test) {
    CastMember* candidate = nullptr;
    const bool found = AnyMember(cast, [&](CastMember& member) {
        candidate = &member;
        return test(member);
    });
    return found ? candidate : nullptr;
}

}  // namespace

/// Offers an event to the members, records in `flag` whether it was taken, and passes that to `report`.
template <typename Takes, typename Report>
void Cast::Route(bool& flag, Takes takes, Report report) {
    const Kv::Weak<Cast> self(this);
    flag = true;
    const bool taken = AnyMember(*this, takes);
    if (!self) return;

    if (!taken) flag = false;
    if (_catcher) report(*_catcher, taken);
}

/// Moves a pointer from the member `current` to `found`, which may be null. `tell` says "entered" or "left".
template <typename Tell>
void Cast::MovePointer(Kv::Weak<CastMember>& current, CastMember* found, Tell tell) {
    if (found == current) return;

    const Kv::Weak<Cast> self(this);
    const Kv::Weak<CastMember> entered(found);
    if (found && (!tell(*found, true) || !self)) return;

    if (current != entered && Contains(current)) tell(*current, false);
    if (self) current = entered;
}

void Cast::MouseDown(int x, int y, int button) {
    _taken.mouseDown = true;
    if (PressHolder()) return;
    if (_dialogs.attachTime && Kv::Clock::Ticks() - *_dialogs.attachTime < kDialogGuardMs) return;

    _dialogs.pressed = nullptr;
    if (Kv::CastDialog* dialog = BlockingDialog()) {
        PressDialog(*dialog, x, y, button);
        return;
    }
    Route(
        _taken.mouseDown,
        [&](CastMember& member) { return TakesInputAt(member, x, y) && member.MouseDown(x, y, button); },
        [&](InputCatcher& catcher, bool taken) { catcher.MouseDown(x, y, button, taken); });
}

void Cast::PressDialog(Kv::CastDialog& dialog, int x, int y, int button) {
    CastMember& member = *dialog.AsMember();
    if (!IsSolidAt(member, x, y)) {
        dialog.MouseDownOutsideOfDialog();
        return;
    }
    _dialogs.pressed = &dialog;
    member.MouseDown(x, y, button);
}

void Cast::MouseUp(int x, int y, int button) {
    CastMember* target = PressHolder();
    Kv::CastDialog* pressed = _dialogs.pressed;
    if (!target && pressed && (pressed == _dialogs.top || pressed == _dialogs.attached)) target = pressed->AsMember();

    const Kv::Weak<Cast> self(this);
    const bool taken = _taken.mouseUp = target != nullptr;
    if (taken) target->MouseUp(x, y, button);
    if (InputCatcher* catcher = CatcherOf(self)) catcher->MouseUp(x, y, button, taken);
    if (self) ForgetPress();
}

void Cast::MouseDrag(int x, int y) {
    CastMember* target = PressHolder();
    if (!target && UppermostDialog()) target = UppermostDialog()->AsMember();

    const Kv::Weak<Cast> self(this);
    const bool taken = _taken.mouseDrag = target != nullptr;
    if (taken) target->MouseDrag(x, y);
    if (InputCatcher* catcher = CatcherOf(self)) catcher->MouseDrag(x, y, taken);
}

void Cast::MouseMove(int x, int y) {
    _taken.mouseMove = true;
    if (!HasInputFocus()) return;

    const Kv::Weak<Cast> self(this);
    bool taken = true;
    if (Kv::CastDialog* dialog = BlockingDialog()) {
        CastMember& member = *dialog->AsMember();
        member.MouseMove(x, y, member.Contains(x, y));
        if (self) _underPointer = nullptr;
    } else {
        CastMember* found = Frontmost(
            *this, [&](CastMember& member) { return member.AllowMouseMoves() && CanBePointedAt(member, x, y); });
        taken = _taken.mouseMove = found != nullptr;
        MovePointer(_underPointer, found,
                    [&](CastMember& member, bool inside) { return member.MouseMove(x, y, inside); });
    }
    if (InputCatcher* catcher = CatcherOf(self)) catcher->MouseMove(x, y, taken);
}

void Cast::MouseHover(int x, int y) {
    if (!HasInputFocus()) return;

    const Kv::Weak<Cast> self(this);
    EndHover();
    if (!self) return;

    _hovered = Frontmost(*this, [&](CastMember& member) { return member.IsVisible() && member.Contains(x, y); });
    const bool overMember = _hovered != nullptr;
    if (overMember) _hovered->OnMouseHover(x, y);
    if (InputCatcher* catcher = CatcherOf(self)) catcher->MouseHover(x, y, overMember);
}

bool Cast::MouseHoverEnded(int x, int y, bool check) {
    bool overOtherMember = false;
    // A hover member that is leaving the cast is not found, so the pointer counts as being on whatever is there.
    if (check && _hovered) {
        CastMember* found = Frontmost(*this, [&](CastMember& member) { return member.Contains(x, y); });
        if (found == _hovered) return true;
        overOtherMember = found != nullptr;
    }

    const Kv::Weak<Cast> self(this);
    EndHover();
    if (InputCatcher* catcher = CatcherOf(self)) catcher->MouseHoverEnded(x, y, overOtherMember);
    return false;
}

void Cast::EndHover() {
    CastMember* member = _hovered;
    _hovered = nullptr;
    if (member) member->OnMouseHoverEnded();
}

void Cast::JoystickButtonDown(int x, int y, int button) {
    Route(
        _taken.joystickButtonDown,
        [&](CastMember& member) { return TakesInputAt(member, x, y) && member.JoystickButtonDown(x, y, button); },
        [&](InputCatcher& catcher, bool taken) { catcher.JoystickButtonDown(x, y, button, taken); });
}

void Cast::JoystickButtonUp(int x, int y, int button) {
    Route(
        _taken.joystickButtonUp,
        [&](CastMember& member) { return TakesInputAt(member, x, y) && member.JoystickButtonUp(x, y, button); },
        [&](InputCatcher& catcher, bool taken) { catcher.JoystickButtonUp(x, y, button, taken); });
}

void Cast::JoystickTriggerMove(int a, int /*b*/, int /*c*/, int d) {
    Route(
        _taken.joystickTriggerMove,
        [&](CastMember& member) { return TakesInput(member) && member.JoystickTriggerMove(a, d); },
        [&](InputCatcher& catcher, bool taken) { catcher.JoystickTriggerMove(a, d, taken); });
}

void Cast::JoystickMove(int x, int y, int stickX, int stickY, int data, int button) {
    _taken.joystickMove = true;
    if (!HasInputFocus()) return;

    const Kv::Weak<Cast> self(this);
    CastMember* found = Frontmost(*this, [&](CastMember& member) { return CanBePointedAt(member, x, y); });
    const bool taken = _taken.joystickMove = found != nullptr;
    MovePointer(_underPadPointer, found, [&](CastMember& member, bool inside) {
        return member.JoystickMove(stickX, stickY, data, button, inside);
    });
    if (InputCatcher* catcher = CatcherOf(self)) catcher->JoystickMove(stickX, stickY, data, button, taken);
}

bool Cast::KeyDown(SDLKey key, SDLMod mod, unsigned short ch, bool alphaNumeric) {
    const Kv::Weak<Cast> self(this);
    const auto takes = [&](CastMember& member) {
        return TakesKeys(member) && member.KeyDown(key, mod, ch, alphaNumeric);
    };
    return AnyMember(*this, takes) || (CatcherOf(self) && _catcher->KeyDown(key, mod, ch, alphaNumeric));
}

bool Cast::KeyUp(SDLKey key, SDLMod mod, unsigned short ch, bool alphaNumeric) {
    const Kv::Weak<Cast> self(this);
    const auto takes = [&](CastMember& member) {
        return TakesKeys(member) && member.KeyUp(key, mod, ch, alphaNumeric);
    };
    return AnyMember(*this, takes) || (CatcherOf(self) && _catcher->KeyUp(key, mod, ch, alphaNumeric));
}

void Cast::SetInputCatcher(InputCatcher* catcher) {
    _catcher = catcher;
}

void Cast::Dragging(CastMember* member) {
    _dragged = member;
}

void Cast::Tracking(CastMember* member) {
    _tracked = member;
}

void Cast::CancelDragging() {
    if (_dragged) _dragged->CancelDragging();
}

void Cast::CancelTracking() {
    if (_tracked) _tracked->CancelTracking();
}

CastMember* Cast::PressHolder() const {
    return _dragged ? _dragged : _tracked;
}

void Cast::CancelPressOn(CastMember* member) {
    const Kv::Weak<Cast> self(this);
    if (member == _tracked) {
        CancelTracking();
        if (!self) return;
        _tracked = nullptr;
    }
    if (member == _dragged) {
        CancelDragging();
        if (self) _dragged = nullptr;
    }
}

void Cast::ForgetPress() {
    _dragged = nullptr;
    _tracked = nullptr;
    _dialogs.pressed = nullptr;
}
