/*
 * Handles the keyboard for an open dialog that is its cast's current one. `KeyDown` sends Enter,
 * Escape, Delete and the arrows to their own handlers and everything else to the focused text
 * input, and its result says whether the key was used up. Enter and Escape press the buttons
 * stored in `_items->roles`, with the same sound and click report as a press. Since sounds and
 * reports can run code that deletes the item or the dialog, both are held weakly there.
 */
#include "audio/Sound.h"
#include "audio/SoundNames.h"
#include "cast/Cast.h"
#include "cast/TextEntry.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "foundation/Ascii.h"
#include "foundation/Utf.h"

namespace {

// For a key, the two listener sides hear different values in place of a mouse button.
constexpr int kKeyOnOwnSide = 0;
constexpr int kKeyOutside = 1;

void PlayClickSound(const DialogItem& item) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): playing may call a cue that deletes the item.
    const std::u16string name = item.GetMouseClickSound();
    if (!name.empty()) Sound::Play(name);
}

void EraseLastCharacter(DialogItem& input) {
    std::u16string text = input.GetText();
    if (text.empty()) return;

    Kv::DropLastCharacter(text);
    input.SetText(text);
}

// Returns false only when the input refuses the key as not alphanumeric. A key without a
// character, or one typed into a full input, changes nothing but still counts as used: with a
// maximum of 8, the ninth character is swallowed.
bool TypeCharacter(DialogItem& input, char16_t ch, bool alphaNumeric) {
    if (input.AlphaNumericOnly() && !alphaNumeric) return false;

    const std::u16string text = input.GetText();
    // Every key outside ASCII arrives as its last character.
    if (ch == 0 || ch >= Kv::Ascii::kLast || std::ssize(text) >= input.GetMaxChars()) return true;

    const std::u16string typed(1, ch);
    input.SetText(text + (input.GetUppercaseOnly() ? Kv::TextEntry::ToUpper(typed) : typed));
    Kv::PlayIfRegistered(u"AU_TYPECLICK");
    return true;
}

// Shortcuts are tested before typing, so their letters do not end up in the text. Ctrl is looked
// at first, which makes Ctrl+Shift+Insert a copy, not a paste.
bool Edit(DialogItem& input, SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) {
    const bool control = mod & KMOD_CTRL;
    if (control && (key == SDLK_c || key == SDLK_INSERT)) {
        // Text behind a mask character is never copied to the clipboard; the key is then reported
        // as unused.
        return input.GetMaskChar() == 0 && DialogItem::SetClipboardText(input.GetText());
    }
    if ((control && key == SDLK_v) || ((mod & KMOD_SHIFT) && key == SDLK_INSERT)) {
        return input.InsertText(DialogItem::GetClipboardText());
    }
    if (key != SDLK_BACKSPACE) return TypeCharacter(input, ch, alphaNumeric);

    EraseLastCharacter(input);
    return true;
}

}  // namespace

bool CastMemberDialog::HasKeyboard() const {
    return _cast && _cast->GetDialog() == this;
}

bool CastMemberDialog::KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) {
    if (!IsOpen() || !HasKeyboard()) return false;

    // Has to run before the switch, which sorts keypad keys by the values left here.
    Kv::TextEntry::ApplyNumLock(key, mod, ch, alphaNumeric);

    switch (key) {
        case SDLK_RETURN:
        // The handler's own result is dropped: the key counts as used even if no button was
        // pressed. Nothing of the dialog is touched afterwards, as it may be gone.
        case SDLK_KP_ENTER: EnterKeyPressed(); return true;
        case SDLK_ESCAPE: EscKeyPressed(); return true;
        case SDLK_DELETE:
        case SDLK_KP_PERIOD: DelKeyPressed(); return true;
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_UP:
        case SDLK_DOWN: ArrowKeyPressed(key); return true;
        default: break;
    }

    DialogItem* input = _items->roles.focused;
    if (!input) return false;
    // With fewer than two inputs there is nowhere to move, so Tab is treated like any other key.
    if (key != SDLK_TAB || _items->Inputs().size() < 2) return Edit(*input, key, mod, ch, alphaNumeric);

    _items->FocusNextInput();
    DrawCarets(true);
    return true;
}

void CastMemberDialog::DrawCarets(bool on) {
    // Visits all inputs, so the one that just lost the focus also loses its caret.
    for (DialogItem* input : _items->Inputs()) input->SetCaret(on && input == _items->roles.focused);
}

// The candidate, if a key can press it now.
DialogItem* CastMemberDialog::KeyItem(DialogItem* candidate) const {
    return IsOpen() && ScaleIsFullSize() && candidate && candidate->IsButton() ? candidate : nullptr;
}

bool CastMemberDialog::EnterKeyPressed() {
    const Kv::Weak<DialogItem> item = KeyItem(_items->roles.enterKey);
    if (!item || item->GetInactive()) return false;

    const Kv::Weak<CastMemberDialog> self = this;
    // The ID is read now because the item may not outlive the sound or the closing, and the report
    // still needs it.
    const int itemId = item->GetID();
    PlayClickSound(*item);
    if (!self || !item) return false;

    // Exit code 0 marks a button that does not close the dialog: the click is reported and the
    // dialog stays open.
    if (item->GetExit() == 0) {
        ReportClick(itemId, kKeyOnOwnSide, kKeyOutside);
        return false;
    }
    // A false result stops the closing, and no click is reported.
    if (!ProcessDialogClosing(item, 0)) return false;
    if (self) CloseAndReportClick(itemId, kKeyOnOwnSide, kKeyOutside);
    return true;
}

// Unlike Enter, this ignores the exit code, the inactive flag and the result of
// `ProcessDialogClosing`. The dialog closes as long as it still exists, even if the item has gone.
bool CastMemberDialog::EscKeyPressed() {
    const Kv::Weak<DialogItem> item = KeyItem(_items->roles.escKey);
    if (!item) return false;

    const Kv::Weak<CastMemberDialog> self = this;
    const int itemId = item->GetID();
    PlayClickSound(*item);
    if (self && item) ProcessDialogClosing(item, 0);
    if (self) CloseAndReportClick(itemId, kKeyOnOwnSide, kKeyOutside);
    return true;
}
