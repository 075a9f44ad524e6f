/*
 * Passes clicks, item values and the outcome of a closing to two sides: the dialog's own listener
 * methods and the one in `_listener`. A closing click runs through `Conclude`, which on
 * confirmation validates, commits the states and reports the values, and on cancellation restores
 * the committed states. Ids and weak handles are taken before the first call, as any call may
 * delete the dialog.
 */
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "foundation/StringUtils.h"

void CastMemberDialog::ReportClick(int itemId, int ownButton, int externalButton) {
    const Kv::Weak<DialogListener> external = _listener;
    const int id = GetID();
    DialogButtonClicked(id, itemId, ownButton);
    if (external) external->DialogButtonClicked(id, itemId, externalButton);
}

void CastMemberDialog::CloseAndReportClick(int itemId, int ownButton, int externalButton) {
    const Kv::Weak<CastMemberDialog> self = this;
    // Taken before the detachment, since `Detach` empties `_listener` and the click still has to
    // reach it.
    const Kv::Weak<DialogListener> external = _listener;
    const int id = GetID();

    // A listener that deletes the dialog as soon as it is detached still hears which button that was.
    DetachDialog();
    if (self) DialogButtonClicked(id, itemId, ownButton);
    if (external) external->DialogButtonClicked(id, itemId, externalButton);
    if (self) _items->roles.pressed = nullptr;
}

void CastMemberDialog::ImmediateAction(DialogItem* item) {
    if (!item) return;

    TellBoth(_listener, [id = GetID(), itemId = item->GetID(), subId = item->GetSubID(), state = item->GetState()](
                            DialogListener& side) { side.DialogItemSet(id, itemId, subId, state); });
}

void CastMemberDialog::SliderSet(int id, int value) {
    const Kv::Weak<CastMemberDialog> self = this;
    const Kv::Weak<DialogListener> external = _listener;
    const int dialogId = GetID();

    DialogItemSet(dialogId, id, value, false);
    if (self) RepaintAll(nullptr);
    if (external) external->DialogItemSet(dialogId, id, value, false);
}

bool CastMemberDialog::ProcessDialogClosing(DialogItem* item, int /*button*/) {
    // The item's id serves as the outcome. An id other than `kConfirm` and `kCancel` therefore
    // closes the dialog with nothing committed and nothing rolled back.
    return !item || Conclude(item->GetID(), kConfirm, true);
}

bool CastMemberDialog::Conclude(int outcome, int itemId, bool reportImmediate) {
    if (outcome == kCancel) RollBackItems();
    if (outcome != kConfirm) return true;

    const Kv::Weak<CastMemberDialog> self = this;
    // A refusal comes before `ConfirmItems`, so the dialog stays open with no state committed and
    // no value reported.
    if (!ValidateCloseDialog(itemId)) return false;
    if (self) ConfirmItems(reportImmediate);
    return true;
}

void CastMemberDialog::ConfirmItems(bool reportImmediate) {
    const int id = GetID();
    // Should the dialog be deleted, its items go with it and are skipped.
    for (DialogItem* item : _items->Snapshot()) {
        if (!item) continue;

        const int itemId = item->GetID();
        const int subId = item->GetSubID();
        if (item->IsCheckable()) {
            const bool state = item->GetState();
            item->SetCommittedState(state);
            // Such an item has its own report at the time of the change. The state is committed
            // above even when the second report is left out.
            if (item->ImmediateAction() && !reportImmediate) continue;
            TellBoth(_listener, [&](DialogListener& side) { side.DialogItemSet(id, itemId, subId, state); });
        } else if (item->GetType() == Kv::ItemType::TextInput) {
            // Only the reported text is trimmed; the item keeps what was typed.
            const std::u16string text = StringUtils::Trim(item->GetText());
            TellBoth(_listener, [&](DialogListener& side) { side.DialogItemSet(id, itemId, subId, text); });
        }
    }
}

void CastMemberDialog::RollBackItems() {
    for (DialogItem* item : *_items) {
        item->ReleaseIme();
        // Just the checkable items have a committed state to go back to, the one that
        // `ConfirmItems` stored.
        if (item->IsCheckable()) item->SetState(item->GetCommittedState());
    }
    RepaintAll(nullptr);
}
