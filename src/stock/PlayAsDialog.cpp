/*
 * Shows the players as rows of a list and handles choosing, adding and deleting them. Row numbers
 * index `_listBoxEntries`, where row 0 is an entry for adding a player if there is no add button,
 * so the code tests for a player row before it uses a name. Clicks of this dialog and of the two
 * it opens arrive in one handler, which sorts them by dialog id; the Del key, a double click and
 * the automatic prompt feed the same paths instead of having their own. Calls into the script may
 * delete the dialog, so the code after them works with locals or weak pointers.
 */
#include "stock/PlayAsDialog.h"

#include <algorithm>

#include "app/Korvane.h"
#include "cast/CastMemberText.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "dialogs/TextFonts.h"
#include "foundation/Clock.h"
#include "foundation/Section.h"
#include "graphics/Image.h"
#include "shell/AppScript.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/DeleteNameDialog.h"
#include "stock/EnterNameDialog.h"
#include "stock/LayoutReads.h"
#include "stock/LoadControl.h"
#include "stock/OnTop.h"

namespace {

constexpr int kSliderAtTop = 100;
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kFirstRating = 1500;
constexpr char16_t kUnknownLocation[] = u"????";

// The variant doubles as the item id that `AcceptPlayer` hands to `ButtonClicked`.
bool GameIsWaiting(AppScript& script) {
    return script.GetGameVariant() != AppScript::kNoVariant;
}

}  // namespace

// Building

PlayAsDialog::PlayAsDialog(ConfigFilePlayers* store, ConfigFilePlayAsDialog* layout, AppScript* script, Cast* cast,
                           int id, DialogAttributes* attributes, Korvane* app, DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener),
      shellScript(script),
      playerStore(store),
      application(app),
      dialogConfig(layout) {
    Kv::LayoutReads::OwnFile(*this);
    SetName(u"PlayAsDialog");
    // The buttons come first: `AddList` needs `hasAddButton` to decide about row 0, and the delete
    // button to switch it off.
    AddButtons();
    AddList();
    AddScrollControls();
}

void PlayAsDialog::AddButtons() {
    const ConfigFilePlayAsDialog& look = *dialogConfig;
    SetEnterKeyItem(AddButton(look.okImage, look.okPos.x, look.okPos.y, kConfirm, kConfirm));
    SetEscKeyItem(AddButton(look.cancelImage, look.cancelPos.x, look.cancelPos.y, kCancel, kCancel));
    if (look.addImage) addButton = AddButton(look.addImage, look.addPos.x, look.addPos.y, kAddId, kStaysOpen);
    // Taken from the item and not from the image, so if no button came of it the list gets its
    // adding row instead.
    hasAddButton = addButton != nullptr;
    deleteButton = AddButton(look.deleteImage, look.deletePos.x, look.deletePos.y, kDeleteId, kStaysOpen);
}

void PlayAsDialog::AddList() {
    const ConfigFilePlayAsDialog& look = *dialogConfig;
    std::vector<std::u16string> rows = playerStore->GetSortedPlayers();
    // Goes in front of the sorted names: two players then make three rows, with the players at 1
    // and 2.
    if (!hasAddButton) rows.insert(rows.begin(), look.clickHereText);
    // Can only happen with an add button, because the adding row would count as a row.
    if (rows.empty()) AllowDelete(false);

    _listBoxEntries = rows;
    const Kv::TextFonts::Adding list(*this, Kv::LayoutReads::FontFrom(look, look.listFont));
    _list = AddListBox(rows, 0, look.listPos.x, look.listPos.y, look.listSize.w, look.listSize.h, kListId,
                       look.listFont, look.textColor, look.backColor, look.highlightColor,
                       Kv::Section(*dialogConfig, u"playerlist").Int(u"buttonwidth", 16));
    if (_list) _list->SetShadowDepth(1);
}

void PlayAsDialog::AddScrollControls() {
    const ConfigFilePlayAsDialog& look = *dialogConfig;
    SetUpArrowItem(AddButton(look.upImage, look.upPos.x, look.upPos.y, kUpId, kStaysOpen));
    SetDownArrowItem(AddButton(look.downImage, look.downPos.x, look.downPos.y, kDownId, kStaysOpen));
    for (Image* arrow : {look.upImage, look.downImage}) {
        if (arrow) arrow->UseTransparency(false, false);
    }

    // Without a knob image, or if the control does not load, the list has only its other ways of
    // scrolling.
    if (Kv::Section(*dialogConfig, u"slider").Text(u"knobimage").empty() ||
        !Kv::LoadControl(*this, listSlider, dialogConfig, u"slider"))
        return;
    // The slider stands at 100 for the top of the list, and `DialogItemSet` turns the scale round.
    listSlider.AddTo(this, kSliderId, kSliderAtTop);
    if (DialogItem* slider = GetItemByID(kSliderId)) SetSliderItem(slider);
}

// The list

int PlayAsDialog::SelectedRow() const {
    // Without a list this is -1, which no test for a player row accepts.
    return _list ? _list->GetListBoxIndex() : -1;
}

bool PlayAsDialog::OnPlayerRow() const {
    // The lower bound shuts out the adding row and an empty selection, the upper one protects the
    // callers that index `_listBoxEntries` with the row.
    return SelectedRow() >= FirstPlayerRow() && SelectedRow() < RowCount();
}

/// The rows that the box has no room for, which is also the last scroll position.
int PlayAsDialog::HiddenRows() const {
    // Twelve rows in a box of eight lines give 4, and five rows give 0 instead of -3.
    return _list ? std::max(0, RowCount() - _list->GetListBoxNumLines()) : 0;
}

void PlayAsDialog::SelectRow(int row) {
    if (_list) _list->SetListBoxIndex(row);
}

void PlayAsDialog::ScrollTo(int row) {
    if (_list) _list->SetListBoxScrollPos(row);
    CheckArrows();
    RepaintAll(nullptr);
}

void PlayAsDialog::AllowDelete(bool allow) {
    if (deleteButton) deleteButton->SetInactive(!allow);
}

// Input

void PlayAsDialog::DialogButtonClicked(int dialogId, int itemId, int button) {
    PlaySelectSound();

    if (dialogId == ShellDialogId::PlayAs) {
        OwnButtonClicked(itemId, button);
    } else if (dialogId == ShellDialogId::EnterName) {
        NameEntryClosed(itemId);
    } else if (dialogId == ShellDialogId::DeleteName && itemId == kConfirm) {
        DeleteConfirmedPlayer();
    }
}

void PlayAsDialog::OwnButtonClicked(int itemId, int button) {
    switch (itemId) {
        case kConfirm: AcceptPlayer(button); break;
        // Cancelling gives up the start that was waiting for a player.
        case kCancel: shellScript->UnsetGameVariant(); break;
        case kUpId:
            if (_list) _list->ListBoxScrollUp();
            break;
        case kDownId:
            if (_list) _list->ListBoxScrollDown();
            break;
        case kAddId: AskForName(); break;
        case kDeleteId: AskToDelete(); break;
        default: break;
    }
}

void PlayAsDialog::DialogItemSet(int dialogId, int itemId, int value, bool /*on*/) {
    if (dialogId != ShellDialogId::PlayAs) return;

    if (itemId == kSliderId) {
        // With 4 hidden rows, a slider at 100 gives row 0, at 50 row 2 and at 0 row 4. The
        // multiplication has to come first, because dividing first would give 0 for every position
        // above 0.
        ScrollTo(HiddenRows() * (kSliderAtTop - value) / kSliderAtTop);
    } else if (itemId == kListId) {
        RowChosen();
    }
}

void PlayAsDialog::RowChosen() {
    if (!OnPlayerRow()) {
        AskForName();
        return;
    }

    AllowDelete(true);
    const uint32_t now = Kv::Clock::Ticks();
    // The difference is unsigned and so stays right when the tick counter wraps: from 4294967290
    // to 4 it is 10. A gap of 499 ms still counts, 500 does not.
    if (SelectedRow() == lastClickedRow && now - lastClickTime < kDoubleClickMs) {
        // A double click becomes the Enter key, whose item is the OK button, so both take the same
        // way.
        KeyDown(SDLK_RETURN, KMOD_NONE, u'\r', true);
    } else {
        lastClickedRow = SelectedRow();
        lastClickTime = now;
    }
}

bool PlayAsDialog::ArrowKeyPressed(int key) {
    if (!_list || (key != SDLK_UP && key != SDLK_DOWN)) return true;

    int row = SelectedRow();
    if (key == SDLK_UP && row > 0) --row;
    if (key == SDLK_DOWN && row < RowCount() - 1) ++row;
    lastClickedRow = row;
    SelectRow(row);

    // With 12 rows and 8 lines, Up scrolls only if the new row is 0 to 3, and Down only if it is 8
    // to 11. In between the selection moves and the list stands still.
    if (key == SDLK_UP && row >= 0 && row < HiddenRows()) _list->ListBoxScrollUp();
    if (key == SDLK_DOWN && row >= _list->GetListBoxNumLines()) _list->ListBoxScrollDown();
    return true;
}

bool PlayAsDialog::DelKeyPressed() {
    // Goes through the click handler, so the key gets the sound and the checks of the button.
    DialogButtonClicked(ShellDialogId::PlayAs, kDeleteId, SDL_BUTTON_LEFT);
    return true;
}

void PlayAsDialog::Animate(uint32_t now) {
    const Kv::Weak<PlayAsDialog> self = this;
    StockDialog::Animate(now);
    // With no players the row count equals `FirstPlayerRow()`, as 0 and 0 or as 1 and 1, so a
    // single player is enough to prevent the prompt. `self` comes first because the base call may
    // delete the dialog.
    if (!self || autoPromptDone || Fading() || RowCount() > FirstPlayerRow()) return;
    // The flag is not set yet, so a later call tries again once this is the cast's current dialog.
    if (!GetCast() || GetCast()->GetDialog() != this) return;

    // Set before the click, so that calls made while the name dialog is opening do not ask again.
    autoPromptDone = true;
    DialogButtonClicked(ShellDialogId::PlayAs, kConfirm, SDL_BUTTON_LEFT);
}

// Choosing a player

bool PlayAsDialog::ValidateCloseDialog(int /*itemId*/) {
    if (!OnPlayerRow()) {
        // Since no player is selected, this ends in `AskForName` by way of `AcceptPlayer` and
        // `RowChosen`.
        DialogButtonClicked(ShellDialogId::PlayAs, kConfirm, SDL_BUTTON_LEFT);
        return false;
    }

    const std::u16string name = _listBoxEntries[SelectedRow()];
    // One step finds out whether the name is new and forgets it, so the next time the player's
    // stored rating is used. A new player gets 1500 without a look at the store.
    const bool isNew = std::erase(_newPlayers, name) > 0;
    if (shellScript->showPlayerLocation) {
        playerStore->AddLocation(name, playerStore->GetLocation(name, kUnknownLocation));
    }
    if (shellScript->showPlayerRating) {
        playerStore->AddRating(name, isNew ? kFirstRating : playerStore->GetRating(name, kFirstRating));
    }
    return true;
}

void PlayAsDialog::AcceptPlayer(int button) {
    if (!OnPlayerRow()) {
        // Stands for a click on the list: `RowChosen` fails the same test and asks for a name. The
        // 0 is not read for this item.
        DialogItemSet(ShellDialogId::PlayAs, kListId, 0, false);
        return;
    }

    // The script may delete this dialog from either call.
    AppScript& script = *shellScript;
    // Like `script`, the copied name does not depend on the dialog, so nothing after the first
    // call reads a member that may be gone.
    const std::u16string name = _listBoxEntries[SelectedRow()];
    if (script.PlayAsDialogClosed(true, name) && GameIsWaiting(script)) {
        script.ButtonClicked(script.GetGameVariant(), button);
    }
}

// Adding a player

void PlayAsDialog::AskForName() {
    ConfigFileEnterNameDialog* layout = shellScript->enterNameConfig.get();
    if (!layout) return;

    // Deleting is off while the name is being asked for. A cancelled entry with rows in the list,
    // or `AddPlayer`, turns it on again.
    AllowDelete(false);
    auto& handle = shellScript->enterNameDialog;
    constexpr int kId = ShellDialogId::EnterName;
    EnterNameDialog& dialog = shellScript->showPlayerLocation
                                  ? handle.Emplace(layout, GetCast(), kId, u"", GetNameList(), u"", this)
                                  : handle.Emplace(layout, GetCast(), kId, u"", GetNameList(), this);
    dialog.SetUppercaseOnly(uppercaseOnly);

    const Kv::Weak<PlayAsDialog> self = this;
    // A dialog that is up needs no undoing, and if this one was deleted its members must not be
    // touched.
    if (Kv::OpenOnTop(dialog, layout) || !self) return;
    // Unseen, it would keep the input method and the delete button from everybody.
    handle.Reset();
    AllowDelete(RowCount() > 0);
}

void PlayAsDialog::NameEntryClosed(int itemId) {
    EnterNameDialog* entry = shellScript->enterNameDialog;
    if (!entry) return;

    if (itemId == kCancel) {
        entry->ResetName();
        if (RowCount() > 0) AllowDelete(true);
    } else if (itemId == kConfirm && entry->ValidateCloseDialog(kConfirm)) {
        AddPlayer(entry->GetTextInputString(), entry->GetLocationInputString());
        // If no game is waiting, the new player is just left selected in the open dialog.
        if (closeAfterAdd && GameIsWaiting(*shellScript)) StartWaitingGame();
    }
}

void PlayAsDialog::AddPlayer(const std::u16string& name, const std::u16string& location) {
    // The row is added before it is selected and scrolled to, because both steps count the rows.
    // It goes to the end whatever its name, as sorting happens only when the list is built.
    _listBoxEntries.push_back(name);
    _newPlayers.push_back(name);
    SelectRow(RowCount() - 1);
    AllowDelete(true);
    ScrollTo(HiddenRows());

    playerStore->AddPlayer(name);
    if (shellScript->showPlayerLocation) playerStore->StoreLocation(name, location);
}

void PlayAsDialog::StartWaitingGame() {
    const Kv::Weak<PlayAsDialog> self = this;
    // Taken before the closing, which may delete this dialog; the cast is then reached without it.
    const Kv::Weak<Cast> cast = GetCast();

    // Called for its effect, the storing of the location and the rating, before the dialog closes.
    ValidateCloseDialog(kConfirm);
    CloseAndReportClick(kConfirm, SDL_BUTTON_LEFT, SDL_BUTTON_LEFT);
    if (cast) cast->ForceDialogsDispose(false);
    if (self) _items->roles.pressed = nullptr;
}

// Deleting a player

void PlayAsDialog::AskToDelete() {
    ConfigFileDeleteNameDialog* layout = shellScript->deleteNameConfig.get();
    // Del gets here even when the delete button is inactive, so the adding row and an empty
    // selection are turned away here.
    if (!layout || !OnPlayerRow()) return;

    // Kept for the answer, which comes later and through another dialog.
    deleteRow = SelectedRow();
    Kv::OpenOnTop(shellScript->deleteNameDialog.Emplace(layout, GetCast(), ShellDialogId::DeleteName, nullptr,
                                                        _listBoxEntries[deleteRow], this),
                  layout);
}

void PlayAsDialog::DeleteConfirmedPlayer() {
    if (deleteRow < FirstPlayerRow() || deleteRow >= RowCount()) return;

    // A copy, because the erase below destroys the entry and the name is still needed for the
    // store and the hooks.
    const std::u16string name = _listBoxEntries[deleteRow];
    _listBoxEntries.erase(_listBoxEntries.begin() + deleteRow);
    // Deleting row 2 of three leaves rows 0 and 1, and so 1 is selected. Otherwise the selection
    // keeps its number, which now belongs to the next player.
    if (deleteRow >= RowCount()) SelectRow(RowCount() - 1);
    // Reached when the last player has gone: the line above then asks for row 0, the adding row,
    // or for -1 if there is none.
    if (!OnPlayerRow()) {
        ShowWelcome();
        AllowDelete(false);
        application->playerName.clear();
    }
    ScrollTo(HiddenRows());
    // Keeps `Animate` from asking for a name right after the user has emptied the list.
    autoPromptDone = true;

    // Both hooks are the game's, and may delete this dialog.
    const Kv::Weak<PlayAsDialog> self = this;
    playerStore->DeletePlayer(name);
    shellScript->DeletedPlayer(name);
    if (self) DeletedPlayer(name);
    // `self` is tested again because `DeletedPlayer` is virtual and calls a further hook.
    if (self && LabelHasText() && name == playerStore->currentPlayer) ShowWelcome();
}

void PlayAsDialog::DeletedPlayer(const std::u16string& name) {
    // With an empty label this goes on only if exactly one row is left, be it a player or the
    // adding row.
    if (!LabelHasText() && RowCount() != 1) return;

    CastMemberText* rating = shellScript->showPlayerRating ? shellScript->playerRatingText.Get() : nullptr;
    if (rating && name == playerStore->currentPlayer) rating->SetText(u"");
    ScriptDeletedPlayer(name);
}

bool PlayAsDialog::LabelHasText() const {
    // A label that does not exist counts as empty.
    return shellScript->playerNameText && !shellScript->playerNameText->GetText().empty();
}

void PlayAsDialog::ShowWelcome() {
    // The welcome is a text as well, so `LabelHasText` stays true after it unless the layout
    // leaves it empty.
    if (shellScript->playerNameText) shellScript->playerNameText->SetText(dialogConfig->welcomeText);
}
