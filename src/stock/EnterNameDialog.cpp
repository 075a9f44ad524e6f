/*
 * Builds the form for a player's name, checks the entries when the dialog is asked to close, and
 * shows refusals in the info line for a limited time. Both public constructors pass through the
 * private one, which calls `SetupDialog`. `ValidateCloseDialog` chains the checks; a failing one
 * goes through `Refuse`, which starts a timed state, and `DoState` replaces the message when that
 * state arrives. Keys and clicks run through `FollowFocus`, so that the input method moves with
 * the focus, and `_composingInput` records which input holds it.
 */
#include "stock/EnterNameDialog.h"

#include <algorithm>
#include <utility>

#include "app/Application.h"
#include "audio/Sound.h"
#include "dialogs/DialogItem.h"
#include "dialogs/TextFonts.h"
#include "foundation/Ascii.h"
#include "foundation/Format.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/LayoutReads.h"

namespace {

constexpr int kHintState = 20;
constexpr int kRefusalMs = 2000;

/// Only the letters A to Z count as having a case.
bool SameName(const std::u16string& a, const std::u16string& b) {
    const auto lower = Kv::Ascii::ToLower<char16_t>;
    // Both sides are lowered as they are compared, so "Anna" matches "ANNA", while "É" and "é"
    // stay different. Names of unequal length never match.
    return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace

EnterNameDialog::EnterNameDialog(ConfigFileEnterNameDialog* layout, Cast* cast, int id, const std::u16string& name,
                                 std::vector<std::u16string> namesInUse, DialogListener* listener)
    : EnterNameDialog(kNameOnly, layout, cast, id, name, std::move(namesInUse), listener) {}

EnterNameDialog::EnterNameDialog(ConfigFileEnterNameDialog* layout, Cast* cast, int id, const std::u16string& name,
                                 std::vector<std::u16string> namesInUse, const std::u16string& /*location*/,
                                 DialogListener* listener)
    : EnterNameDialog(kNameAndLocation, layout, cast, id, name, std::move(namesInUse), listener) {}

EnterNameDialog::EnterNameDialog(int formType, ConfigFileEnterNameDialog* layout, Cast* cast, int id,
                                 const std::u16string& name, std::vector<std::u16string> namesInUse,
                                 DialogListener* listener)
    : StockDialog(layout, cast, id, nullptr, listener), existingNames(std::move(namesInUse)), type(formType) {
    Kv::LayoutReads::OwnFile(*this);
    // A virtual call made during construction cannot reach a derived class's override, and the
    // qualified name makes that plain.
    EnterNameDialog::SetupDialog(layout, name);
    // `SetupDialog` has just written the hint here. Blanking it means that the line stays empty
    // until the first refusal.
    if (infoLabel) infoLabel->SetText(u"");
}

void EnterNameDialog::SetupDialog(ConfigFileEnterNameDialog* layout, std::u16string name) {
    SetName(u"EnterNameDialog");
    config = layout;
    initialName = std::move(name);
    hintText = Hint();

    const ConfigFileEnterNameDialog& look = *config;
    // Made before the input is added, since it carries where the layout should have named the font
    // if the field is null. The label blocks below follow the same order.
    const Kv::TextFonts::Adding input(*this, Kv::LayoutReads::FontFrom(look, look.inputFont));
    nameInput = AddTextInput(initialName, look.inputPos.x, look.inputPos.y, look.inputSize.w, look.inputSize.h,
                             kInputId, look.inputFont, look.inputColor, look.inputBackColor, look.inputLimit, true, 0);
    const Kv::TextFonts::Adding body(*this, Kv::LayoutReads::FontFrom(look, look.bodyFont));
    bodyLabel = Inscribe(AddText(u"", look.bodyPos.x, look.bodyPos.y, 0, look.bodyColor, look.bodyFont,
                                 look.bodyJustify, look.bodySize.w),
                         look.bodyText, look.bodyShadowDepth);
    const Kv::TextFonts::Adding info(*this, Kv::LayoutReads::FontFrom(look, look.infoFont));
    // The depth follows from the alpha of the shadow colour: 0 gives no shadow, and any other
    // value gives a depth of 1.
    infoLabel = Inscribe(AddText(u"", look.infoPos.x, look.infoPos.y, 0, look.infoColor, look.infoFont,
                                 look.infoJustify, look.infoWidth),
                         hintText, look.infoShadowColor.a != 0 ? 1 : 0);
    // Depends on `type`, which the constructor therefore sets before it calls this method.
    if (type == kNameAndLocation) AddLocationItems();

    // Comes last because an input has to exist before it can have the focus. If none has it, this
    // passes null and changes nothing.
    ComposeInto(GetFocusedInput());
}

// The label is added before the input's font is tested, so it can appear without an input.
// `EndLocationEntry` lets a null input pass, and the dialog can still be confirmed.
void EnterNameDialog::AddLocationItems() {
    const ConfigFileEnterNameDialog& look = *config;
    const Kv::TextFonts::Adding label(*this, Kv::LayoutReads::FontFrom(look, look.locationFont));
    locationLabel = Inscribe(AddText(u"", look.locationPos.x, look.locationPos.y, 0, look.locationColor,
                                     look.locationFont, look.locationJustify, look.locationSize.w),
                             look.locationText, look.locationShadowDepth);

    // Nobody could type into an input without a font, and the dialog would refuse it as empty for ever.
    if (!look.locationInputFont) return;
    locationInput = AddTextInput(u"", look.locationInputPos.x, look.locationInputPos.y, look.locationInputSize.w,
                                 look.locationInputSize.h, kInputId, look.locationInputFont, look.locationInputColor,
                                 look.locationInputBackColor, look.locationInputLimit, true, 0);
}

std::u16string EnterNameDialog::Hint() const {
    // With the parts "Up to" and "letters" and a limit of 12, this gives "Up to 12 letters".
    return Kv::Format(u"%s %d %s", config->enter1, config->inputLimit, config->enter2);
}

std::u16string EnterNameDialog::GetTextInputString() {
    return Entry(nameInput);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
void EnterNameDialog::SetTextInputString(std::u16string name) {
    if (nameInput) nameInput->SetText(name);
}

std::u16string EnterNameDialog::GetLocationInputString() {
    return Entry(locationInput);
}

void EnterNameDialog::ResetName() {
    if (nameInput) nameInput->SetText(initialName);
}

void EnterNameDialog::SetUppercaseOnly(bool on) {
    if (nameInput) nameInput->SetUppercaseOnly(on);
}

bool EnterNameDialog::ValidateCloseDialog(int /*itemId*/) {
    // The order matters: each step runs only if the one before it passed, so a single refusal is
    // shown, and a name that fails at once leaves the composition untouched.
    return CheckName() && EndNameEntry() && EndLocationEntry();
}

bool EnterNameDialog::CheckName() {
    // Read through the virtual getter, so an override in a derived class decides which text is
    // checked.
    const std::u16string name = GetTextInputString();
    if (name.empty()) return Refuse(config->cannotBeEmpty);
    if (!ConfigFilePlayers::IsStorableName(name)) return Refuse(Hint());

    // Another value given to `SetType`, such as 1, switches off the comparison with existing names
    // but keeps the two checks above.
    const bool checksUse = type == kNameOnly || type == kNameAndLocation;
    const auto isName = [&](const std::u16string& existing) { return SameName(existing, name); };
    if (checksUse && std::ranges::any_of(existingNames, isName)) return Refuse(config->alreadyInUse);
    return true;
}

/// What was still being composed joins the name, which therefore has to pass once more.
bool EnterNameDialog::EndNameEntry() {
    if (_composingInput != nameInput) return true;

    // Passing null makes the input release the input method, so the second `CheckName` reads the
    // finished text. If that is refused, the input gets it back and the player can go on
    // composing.
    ComposeInto(nullptr);
    if (CheckName()) return true;
    ComposeInto(nameInput);
    return false;
}

bool EnterNameDialog::EndLocationEntry() {
    if (type == kNameAndLocation && locationInput && locationInput->GetText().empty()) {
        return Refuse(ConfigFile::GetString(u"CannotBeEmpty2"));
    }
    // By now the name has passed, so whichever input still holds the input method lets go of it
    // before the dialog closes.
    ComposeInto(nullptr);
    return true;
}

// The result is false in every case, so a check can show its message and fail in one statement.
// The state change starts the wait that ends the message.
bool EnterNameDialog::Refuse(const std::u16string& message) {
    ShowInfo(message);
    ChangeState(kHintState, kRefusalMs);
    return false;
}

void EnterNameDialog::ShowInfo(const std::u16string& text) {
    // Without a label the text is dropped, but the refusal itself still stands.
    if (infoLabel) infoLabel->SetTextProperties(text, config->infoFont, config->infoColor, 1);
}

void EnterNameDialog::DoState(int state) {
    StockDialog::DoState(state);
    if (state != kHintState) return;

    hintText = Hint();
    // The form with a location shows a blank here in place of the hint.
    ShowInfo(type == kNameAndLocation ? u" " : hintText);
    ChangeState(kIdleState);
}

/// The handler serves one input at a time, so the other has to let go of it first.
void EnterNameDialog::ComposeInto(DialogItem* input) {
    // Without this test, a call for the input that is already composing would make it release the
    // input method and take it again.
    if (input == _composingInput) return;

    // The pointer is weak, so an input that has been deleted reads as null and is not asked to
    // release anything.
    if (_composingInput) _composingInput->ReleaseIme();
    _composingInput = input;
    if (input) input->GetIme(Application::GetIme());
}

/// Runs `handleInput`, which may close or delete the dialog, and takes the composition along if it moves the focus.
template <typename Handle>
bool EnterNameDialog::FollowFocus(Handle handleInput) {
    // Both pointers are weak because the handler may delete what they point to. `self` is tested
    // before any member is used again, and `taken` is a local, so it can be returned even when the
    // dialog is gone.
    const Kv::Weak<EnterNameDialog> self = this;
    const Kv::Weak<DialogItem> focused = GetFocusedInput();
    const bool taken = handleInput();
    if (self && GetFocusedInput() != focused) ComposeInto(GetFocusedInput());
    return taken;
}

bool EnterNameDialog::KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) {
    // The click sounds before the key is handled, whether or not the dialog then takes the key.
    if (config->playClick) Sound::Play(u"AU_KEY_CLICK");
    return FollowFocus([&] { return StockDialog::KeyDown(key, mod, ch, alphaNumeric); });
}

bool EnterNameDialog::MouseDown(int x, int y, int button) {
    return FollowFocus([&] { return StockDialog::MouseDown(x, y, button); });
}
