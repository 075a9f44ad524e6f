#include <algorithm>
#include <utility>

#include "app/AnimationManager.h"
#include "cast/Cast.h"
#include "cast/CastMemberTooltip.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"

namespace {

enum State {
    Begin = 0,
    Idle = CastMemberDialog::kIdleState,
    TimedOut = 2,
    FlashFirst = 11,  // The odd states from here show the flash, the even ones the normal look.
    FlashLast = 16,
    FlashOver = 17,
};

constexpr int kSettleMs = 1000;  // Counts toward the time-out.
constexpr int kIdleIntervalMs = 125;
constexpr int kBlinkMs = 130;
constexpr int kDimMs = 100;
constexpr int kDimBy = 64;

constexpr int kFaintestHoverAlpha = 231;
constexpr uint32_t kCaretMs = 500;
constexpr int kTooltipPriority = 1;
constexpr float kUnusedSpeed = 10;

bool BlinksByHighlight(const DialogItem& item) {
    return item.GetType() == Kv::ItemType::Button;
}

/// A button blinks by its highlight, any other item by vanishing. An item that was hidden stays hidden.
void ShowBlink(DialogItem& item, bool hides, bool on) {
    if (BlinksByHighlight(item)) {
        item.SwapImages(on, true);
    } else if (hides) {
        item.SetVisible(!on);
    }
}

}  // namespace

void CastMemberDialog::Animate(uint32_t now) {
    _curTime = now;
    if (!_cast) return;

    const KvPoint offset = _moveOnShow.offset;
    if (std::exchange(_moveOnShow.due, false) && (offset.x != 0 || offset.y != 0)) {
        MoveTo(GetX() + offset.x, GetY() + offset.y, _moveOnShow.time, false, kUnusedSpeed);
    }
    // Buttons look pressed or highlighted only in the uppermost dialog.
    if (std::exchange(_hadKeyboard, HasKeyboard()) != HasKeyboard()) RepaintAll(nullptr);

    const Kv::Weak<CastMemberDialog> self = this;
    if (_shown) StepPointer();
    if (self && _shown) StepCaret();
    if (self) CastMember::Animate(now);
    // A fade that was stopped, or never began because the dialog is hidden, sends no cue.
    if (self && _closing && !FadingOut()) FinishClosing();
}

// The pointer and the caret

void CastMemberDialog::StepPointer() {
    const auto isOther = [this](const CastMember* member) { return member && member != this; };
    if (!_animationManager || isOther(_cast->GetDragObj()) || isOther(_cast->GetTrackObj())) return;

    if (RefuseMouse()) {
        ShowReleased();
    } else if (!_items->roles.pressed && (!Fading() || GetAlpha() >= kFaintestHoverAlpha)) {
        Hover();
    }
}

void CastMemberDialog::Hover() {
    const KvPoint pointer(_animationManager->GetLastMouseX(), _animationManager->GetLastMouseY());
    const bool reachable = _visible && (HasKeyboard() || !_cast->ModalDialogUp());

    // By index, and checked at each step: an over sound can set off a cue that changes anything.
    const Kv::Weak<CastMemberDialog> self = this;
    for (size_t i = 0; self && i < _items->All().size(); ++i) {
        DialogItem& item = *_items->All()[i];
        const bool inside = reachable && ShowsItemAt(item, pointer.x, pointer.y);
        if (inside && !_detaching && item.GetTooltipCfg()) {
            HoverTooltip(item, pointer);
        } else {
            item.HideTooltip();
        }
        if (item.IsButton()) item.SwapImages(inside, false);
    }
    if (self) _hoverPoint = pointer;
}

void CastMemberDialog::HoverTooltip(DialogItem& item, const KvPoint& pointer) {
    CastMemberTooltip* tooltip = item.GetTooltip();
    if (!tooltip) {
        tooltip = new CastMemberTooltip(_cast, u"", pointer.x, pointer.y, kTooltipPriority, item.GetTooltipCfg());
        // Or it could not fade in over a dialog that is up during a pause.
        tooltip->SetPauseable(Pauseable());
        item.SetTooltip(tooltip);
    } else if (tooltip->GetCast() == _cast && tooltip->IsVisible()) {
        if (pointer != _hoverPoint) tooltip->MoveWithOffsets(pointer.x, pointer.y);
        return;
    } else {
        if (tooltip->GetCast() != _cast) tooltip->SetCast(_cast);
        tooltip->SetAlpha(0);
        tooltip->ShowAt(pointer.x, pointer.y);
    }
    // Among equal priorities the member that was sorted last is in front.
    tooltip->SetPriority(std::min(kTooltipPriority, GetPriority()), true);
}

void CastMemberDialog::ShowReleased() {
    if (DialogItem* pressed = _items->roles.pressed) {
        DrawPressed(*pressed, false);
        return;
    }
    for (DialogItem* button : _items->Buttons()) button->SwapImages(false, false);
}

void CastMemberDialog::StepCaret() {
    if (!_items->roles.focused) return;

    Repaint();
    if (_curTime - _caret.time <= kCaretMs) return;
    DrawCarets(_caret.on);
    _caret = {_curTime, !_caret.on};
}

// The time-out

void CastMemberDialog::DoState(int state) {
    switch (state) {
        case Begin: ChangeState(Idle, kSettleMs); break;
        case Idle: WatchTimeOut(); break;
        case TimedOut: TimeIsUp(); break;
        case FlashOver: ChangeState(Idle); break;
        default:
            if (state >= FlashFirst && state <= FlashLast) StepFlash(state);
            break;
    }
}

void CastMemberDialog::WatchTimeOut() {
    if (_timeOut > 0 && IsOpen()) {
        ChangeState(TimedOut, std::max(_timeOut - kSettleMs, kNextFrame));
    } else {
        ChangeState(Idle, kIdleIntervalMs);
    }
}

void CastMemberDialog::TimeIsUp() {
    if (!IsOpen()) return;
    if (TellBoth(_listener, [id = GetID()](DialogListener& side) { side.DialogTimesUp(id); })) DetachDialog();
}

// The attention flash

void CastMemberDialog::StartFlash() {
    if (GetState() > Idle || _modeless || Fading()) return;

    _flash.alpha = GetAlpha();
    _flash.dimAlpha = std::max(_flash.alpha - kDimBy, 1);
    SetState(FlashFirst);
    ChangeState(FlashFirst);
}

void CastMemberDialog::StepFlash(int state) {
    if (state == FlashFirst && IsOpen()) {
        DialogItem* enter = _items->roles.enterKey;
        _flash.item = enter;
        _flash.hides = enter && !BlinksByHighlight(*enter) && enter->GetVisible();
        // Or the pointer would take the highlight away.
        if (enter && BlinksByHighlight(*enter)) enter->SetSpecialMode(true);
    }

    if (state == FlashLast) {
        ChangeState(FlashOver);
        StopFlash();
    } else if (_flash.item) {
        ChangeState(state + 1, kBlinkMs);
        ShowBlink(*_flash.item, _flash.hides, (state - FlashFirst) % 2 == 0);
    } else if (state == FlashFirst) {
        ChangeState(state + 1, kDimMs);
        FadeOut(_flash.dimAlpha, kDimMs, nullptr);
    } else {
        ChangeState(FlashOver, kDimMs);
        FadeIn(_flash.alpha, kDimMs, nullptr);
    }
}

void CastMemberDialog::StopFlash() {
    DialogItem* item = std::exchange(_flash.item, nullptr);
    if (!item) return;

    ShowBlink(*item, _flash.hides, false);
    if (BlinksByHighlight(*item)) item->SetSpecialMode(false);
}
