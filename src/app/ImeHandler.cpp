/*
 * Carries text from the input method's queue into one text input at a time. `StartInput` picks the
 * target and makes the member that shows the composition, `ImeCheck` then takes one event per
 * call, and `EndInput` writes out what is left and lets go of both. `imeOpen` follows the queue's
 * on and off events, and together with an active item it decides whether keys are kept from the
 * game.
 */
#include "app/ImeHandler.h"

#include <algorithm>
#include <new>
#include <utility>

#include "app/InputMethod.h"
#include "cast/CastMemberText.h"
#include "cast/MemberDeletion.h"
#include "foundation/Color.h"
#include "foundation/Utf.h"

namespace {

constexpr int kCompositionBoxWidth = 500;
constexpr int kInFrontOfDialogs = -10;

std::u16string CurrentEventText() {
    const char16_t* text = InputMethod_GetCurrentEditingString();
    return text ? text : u"";
}

}  // namespace

ImeHandler::ImeHandler() : imeAvailable(InputMethod_Init() == Kv::ImeResult::Success) {}

ImeHandler::~ImeHandler() {
    ExpireWeakReferences();
    DeleteCompositionMember();
}

int ImeHandler::StartInput(Kv::TextTarget* item, Font* font) {
    if (_item || !imeAvailable || !item) return 0;

    // A target that died without `EndInput` has left its member behind.
    DeleteCompositionMember();
    _item = item;
    compositionLength = 0;
    _composition = new CastMemberText(item->GetCast(), u"", font, Color::Red(), Color::Red(), Color::Black(),
                                      kCompositionBoxWidth, item->GetScreenX(), item->GetScreenY(), kInFrontOfDialogs);
    _composition->Show();
    return 1;
}

int ImeHandler::EndInput(Kv::TextTarget* item) {
    if (!imeAvailable || !item || item != _item) return 0;

    // The member's text was already cut to the item's free room when `MessageChange` showed it.
    item->SetText(item->GetText() + (_composition ? _composition->GetText() : u""));
    DeleteCompositionMember();
    _item = nullptr;
    // The reset empties the queue, so it has to come before `CloseIme`, whose off event would
    // otherwise be thrown away. `imeOpen` stays true until `ImeCheck` reads that event.
    InputMethod_Reset();
    CloseIme();
    return 1;
}

void ImeHandler::DeleteCompositionMember() {
    CastMemberText* member = std::exchange(_composition, nullptr);
    if (member) member->Hide();
    Kv::DeleteThroughCast(member);
}

void ImeHandler::ImeCheck() {
    switch (InputMethod_GetCurrentMessage()) {
        case Kv::ImeMessage::On:
            imeOpen = true;
            // This discards the event being handled along with the rest of the queue. If the
            // driver's reset posts an empty change, as the built-in one does, the
            // `InputMethod_MoveNextEvent` below drops it; the composition has been cleared here
            // anyway. `Commit` ends in the same way.
            InputMethod_Reset();
            ShowComposition(u"");
            break;
        case Kv::ImeMessage::Change: MessageChange(0); break;
        case Kv::ImeMessage::Commit: Commit(); break;
        case Kv::ImeMessage::Off: imeOpen = false; break;
        default: return;
    }
    InputMethod_MoveNextEvent();
}

int ImeHandler::MessageChange(int) {
    try {
        // A change with its cursor at 0 shows as empty, whatever text it carries.
        ShowComposition(InputMethod_GetCurrentCursorPosition() > 0 ? CutToRoom(CurrentEventText()) : u"");
    } catch (const std::bad_alloc&) {
        compositionLength = 0;
        return -1;
    }
    return 0;
}

void ImeHandler::Commit() {
    // The text belongs to the queued event, so it must be stored before the reset below destroys
    // that event.
    if (_item) _item->SetText(_item->GetText() + CutToRoom(CurrentEventText()));
    ShowComposition(u"");
    InputMethod_Reset();
}

void ImeHandler::ShowComposition(const std::u16string& text) {
    if (_composition) _composition->SetText(text);
    compositionLength = static_cast<int>(text.size());
}

std::u16string ImeHandler::CutToRoom(std::u16string text) const {
    if (!_item) return text;

    const size_t limit = kMaxTextLength;
    // Taking the smaller value first keeps the unsigned subtraction from wrapping. With 10 units
    // in the item the room is 12 - 10 = 2, and with 15 it is 12 - 12 = 0.
    const size_t room = limit - std::min(limit, _item->GetText().size());
    while (text.size() > room) Kv::DropLastCharacter(text);
    return text;
}

void ImeHandler::CloseIme() {
    if (imeOpen) InputMethod_PostEvent(Kv::ImeMessage::Off, nullptr, 0);
}

int ImeHandler::OnKeyDown(SDLKey key, SDLMod, unsigned short) {
    // With nothing composed, Return still reaches the game while the input method is on.
    return !IsComposing() || (key == SDLK_RETURN && compositionLength == 0);
}

int ImeHandler::OnKeyUp(SDLKey, SDLMod, unsigned short) {
    return !IsComposing();
}

void ImeHandler::GetCaretColor(Color* color) const {
    if (imeOpen && color) *color = Color::Red();
}
