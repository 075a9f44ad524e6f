#include <utility>

#include "cast/Cast.h"
#include "cast/CastDialog.h"
#include "cast/CastMember.h"
#include "cast/listeners/DialogAttachListener.h"
#include "foundation/Clock.h"

bool Cast::AttachDialog(Kv::CastDialog* dialog, bool modeless, bool top) {
    _dialogs.attachTime.reset();
    if (!dialog) return DetachUppermost(modeless);

    const bool refused = _dialogs.top || (top ? !_dialogs.attached : IsModalDialogUp());
    if (refused) return false;

    (top ? _dialogs.top : _dialogs.attached) = dialog;
    AnnounceAttached(*dialog, modeless, top);
    return true;
}

bool Cast::ReleaseDialog(Kv::CastDialog* dialog, bool notify) {
    if (!dialog) return false;

    const bool isTop = dialog == _dialogs.top;
    if (!isTop && dialog != _dialogs.attached) return false;

    if (!notify) {
        (isTop ? _dialogs.top : _dialogs.attached) = nullptr;
    } else if (dialog == UppermostDialog()) {
        AttachDialog(nullptr, false, false);
    } else {
        DetachAndAnnounce(false);
    }
    return true;
}

bool Cast::DetachUppermost(bool modeless) {
    if (!UppermostDialog()) return false;

    const Kv::Weak<Cast> self(this);
    const bool top = TopDialogUp();
    DetachAndAnnounce(top);
    if (!top || !self || !_dialogs.attached) return false;

    AnnounceAttached(*_dialogs.attached, modeless, false);
    return true;
}

void Cast::DetachAndAnnounce(bool top) {
    const Kv::Weak<Cast> self(this);
    const Kv::Weak<Kv::CastDialog> dialog = std::exchange(top ? _dialogs.top : _dialogs.attached, nullptr);
    const int id = dialog->AsMember()->GetID();

    dialog->Detach();
    if (self && _dialogs.listener) _dialogs.listener->DialogDetached(dialog ? dialog->AsDialog() : nullptr, id, top);
}

void Cast::AnnounceAttached(Kv::CastDialog& dialog, bool modeless, bool top) {
    const Kv::Weak<Cast> self(this);
    if (_dialogs.listener) _dialogs.listener->DialogAttached(dialog.AsDialog(), dialog.AsMember()->GetID(), top);
    if (self && top && _dialogs.attached) _dialogs.attached->SetMembersDirty();
    if (self && !modeless) TakePointerFromMembers();
    if (self) _dialogs.attachTime = Kv::Clock::Ticks();
}

void Cast::TakePointerFromMembers() {
    constexpr int kFarAway = CastMember::kCancelX;

    const Kv::Weak<Cast> self(this);
    if (CastMember* holder = PressHolder()) holder->MouseUp(kFarAway, kFarAway, SDL_BUTTON_LEFT);
    if (!self) return;

    CastMember* left = std::exchange(_underPointer, nullptr);
    if (Contains(left)) left->MouseMove(kFarAway, kFarAway, false);
}

bool Cast::ForceDialogsDispose(bool detachFirst) {
    std::vector<Kv::Weak<Kv::CastDialog>> dialogs;
    for (CastMember* member : Snapshot()) {
        if (member && member->IsADialog()) dialogs.emplace_back(dynamic_cast<Kv::CastDialog*>(member));
    }

    const Kv::Weak<Cast> self(this);
    for (const Kv::Weak<Kv::CastDialog>& dialog : dialogs) {
        if (dialog && detachFirst) dialog->DetachDialog();
        if (dialog) dialog->Detach();
    }
    if (self) _dialogs.attached = _dialogs.top = nullptr;
    return !dialogs.empty();
}

void Cast::SetDialogAttachListener(DialogAttachListener* listener) {
    _dialogs.listener = listener;
}

CastMemberDialog* Cast::GetDialog() const {
    Kv::CastDialog* dialog = UppermostDialog();
    return dialog ? dialog->AsDialog() : nullptr;
}

bool Cast::IsModalDialogUp() const {
    const Kv::CastDialog* dialog = UppermostDialog();
    return dialog && !dialog->IsModeless();
}

Kv::CastDialog* Cast::UppermostDialog() const {
    return _dialogs.top ? _dialogs.top : _dialogs.attached;
}

Kv::CastDialog* Cast::BlockingDialog() const {
    return TopDialogUp() || IsModalDialogUp() ? UppermostDialog() : nullptr;
}
