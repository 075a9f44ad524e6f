/*
 * Turns presses, drags and releases of the mouse into changes of the items. A press looks for the
 * topmost item under the pointer and, for a button or a slider, keeps it in
 * `_items->roles.pressed`; drags and the release then go to that item wherever the pointer is.
 * What no item takes goes on to `CastMember`, which drags the dialog itself. Since a call may
 * delete the dialog, `Kv::Weak` handles and copied ids carry a method across it.
 */
#include <algorithm>

#include "cast/Cast.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"

// Every report, hook and sound here may end in the deletion of the item or of the whole dialog.

namespace Type = Kv::ItemType;

bool CastMemberDialog::ShowsItemAt(const DialogItem& item, int x, int y) const {
    return item.GetVisible() && !HidesScrollControl(&item) && item.Contains(x, y);
}

DialogItem* CastMemberDialog::ItemAt(int x, int y) const {
    const std::vector<DialogItem*>& items = _items->All();
    // Searches from the back, so where items overlap the later one in the list wins. An inactive
    // item is passed over, and one that lies beneath it can take the press.
    const auto topmost = std::find_if(items.rbegin(), items.rend(), [&](DialogItem* item) {
        return !item->GetInactive() && ShowsItemAt(*item, x, y);
    });
    return topmost == items.rend() ? nullptr : *topmost;
}

bool CastMemberDialog::MouseDown(int x, int y, int button) {
    if (!IsOpen() || !ScaleIsFullSize() || Fading()) return false;

    const Kv::Weak<CastMemberDialog> self = this;
    if (const Kv::Weak<DialogItem> item = ItemAt(x, y)) {
        item->PlayDownSound();
        // An item that its own sound deleted counts as handled, and `PressItem` is never given a
        // dead reference.
        if (!item || PressItem(*item, x, y)) {
            if (item) item->HideTooltip();
            if (self) Repaint();
            return true;
        }
        if (!self) return true;
        Repaint();
    } else if (_exitOnAnyClick) {
        EscKeyPressed();
        return false;
    }
    return CastMember::MouseDown(x, y, button);
}

// False when the press changed nothing, and so is one on the dialog itself.
bool CastMemberDialog::PressItem(DialogItem& item, int x, int y) {
    switch (item.GetType()) {
        case Type::Button:
        case Type::CustomButton:
        case Type::ClickableText:
            HoldItem(item);
            item.SwapImages(false, false);
            DrawPressed(item, true);
            return true;
        case Type::Slider: {
            const Kv::Weak<DialogItem> slider = &item;
            HoldItem(item);
            item.SetSlider(x, y);
            // `SetSlider` may lead to a listener that deletes the dialog. Its items go with it, so
            // a living slider means that members can still be used.
            if (slider) SliderStart();
            return true;
        }
        case Type::TextInput:
            _items->roles.focused = &item;
            DrawCarets(true);
            return true;
        default: return SetItem(item, item.GetState(), x, y);
    }
}

void CastMemberDialog::HoldItem(DialogItem& item) {
    _items->roles.pressed = &item;
    // A modeless dialog is a member like any other, and has to ask for the drags and the release.
    if (_cast && !_cast->ModalDialogUp()) _cast->Tracking(this);
}

void CastMemberDialog::DrawPressed(DialogItem& item, bool pressed) {
    // A drag calls this for each motion, so an unchanged state has to end here without a repaint.
    if (item.GetState() == pressed) return;

    item.SetState(pressed);
    item.SetDirty();
    Kv::Rectangle area(item.GetX(), item.GetY(), item.GetFrameWidth(), item.GetFrameHeight());
    RepaintAll(item.IsButton() ? &area : nullptr);
}

bool CastMemberDialog::MouseDrag(int x, int y) {
    if (!_shown) return false;

    DialogItem* item = _items->roles.pressed;
    if (!item) return CastMember::MouseDrag(x, y);

    // While the dialog is not open or not at full size, a held item of either kind goes to
    // `DrawPressed` with false: a button comes up and a slider stays where it is.
    const bool follows = IsOpen() && ScaleIsFullSize();
    if (follows && item->GetType() == Type::Slider) {
        item->SetSlider(x, y);
    } else {
        // The button comes up when the pointer leaves it and goes down again on its return, just
        // as a release clicks only over the item.
        DrawPressed(*item, follows && item->Contains(x, y));
    }
    return true;
}

bool CastMemberDialog::MouseUp(int x, int y, int button) {
    return !RefuseMouse() && ReleasePointer(x, y, button);
}

bool CastMemberDialog::ReleasePointer(int x, int y, int button) {
    const Kv::Weak<CastMemberDialog> self = this;
    if (const Kv::Weak<DialogItem> item = _items->roles.pressed) {
        // Or a click that opens another dialog would have the cast cancel this very press.
        if (_cast && _cast->GetTrackObj() == this) _cast->Tracking(nullptr);

        bool closed = false;
        if (item->GetType() == Type::Slider) {
            SliderStop();
            // The stop is reported first and may have deleted the slider.
            if (item) item->PlayUpSound();
        } else if (IsOpen() && item->Contains(x, y)) {
            item->PlayClickSound();
            closed = item && ClickItem(*item, button);
        } else {
            DrawPressed(*item, false);
            item->PlayUpSound();
        }
        if (!self) return true;

        _items->roles.pressed = nullptr;
        // A dialog that is closing, or that was shown anew from its own report, must not go
        // through the drop below.
        if (closed) return true;
    }

    // The release counts as a drop even after a press on an item, and a refused drop sends the dialog home.
    const bool pressedItself = _press.dragging || _press.tracking;
    // Home is then the place where the dialog already stands, and not the start of some earlier
    // drag.
    if (!pressedItself) SetPrevPosition(GetX(), GetY());

    Repaint();
    // A drag of the dialog that was under way when it was hidden still gets its release.
    const bool taken = (_shown || pressedItself) && CastMember::MouseUp(x, y, button);
    if (self && !IsMoving()) RestorePriorityAfterDrag();
    return taken;
}

bool CastMemberDialog::ClickItem(DialogItem& item, int button) {
    const Kv::Weak<CastMemberDialog> self = this;
    const Kv::Weak<DialogItem> clicked = &item;
    // Read now, because the item may be gone by the time its click is reported.
    const int itemId = item.GetID();

    const bool closes = item.GetType() != Type::ClickableText && ProcessDialogClosing(&item, button);
    // True makes `ReleasePointer` stop, which finds its own handle empty as well.
    if (!self) return true;

    if (closes) {
        if (clicked) DrawPressed(item, false);
        CloseAndReportClick(itemId, 0, 0);
    } else {
        ReportClick(itemId, button, button);
    }
    return closes;
}

bool CastMemberDialog::MouseMove(int x, int y, bool inside) {
    return _shown && !RefuseMouse() && CastMember::MouseMove(x, y, inside);
}

bool CastMemberDialog::Dragged(Receiver* receiver) {
    CastMember::Dragged(receiver);
    const bool pulledBack = ForceOnScreen(true);
    Repaint();
    // A drop stands only if the dialog did not have to be pulled back on screen. Without a
    // receiver it also needs `_moveBackOnNoReceiver` to be off.
    return !pulledBack && (receiver || !_moveBackOnNoReceiver);
}

void CastMemberDialog::MouseDownOutsideOfDialog() {
    if (!IsOpen()) return;

    if (_disposeOnClickOutside || _exitOnAnyClick) {
        EscKeyPressed();
    } else {
        StartFlash();
    }
}
