// What the buttons of the menu do, and the stock dialogs that they open.

#include "app/Korvane.h"
#include "audio/SoundNames.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "platform/Launch.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileVendor.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/OptionsDialog.h"
#include "stock/PlayAsDialog.h"
#include "stock/RulesDialog.h"

namespace {

constexpr char16_t kClickSound[] = u"AU_DIALOG_SELECT";
// The options, rules and play-as dialogs each read their layout from a section of this name in
// their own configuration.
constexpr char16_t kLayoutSection[] = u"dialog";

}  // namespace

void AppScript::ButtonClickSound() {
    Kv::PlayIfRegistered(kClickSound);
}

void AppScript::DialogButtonClickSound() {
    Kv::PlayIfRegistered(kClickSound);
}

void AppScript::ButtonClicked(int id, int button) {
    ButtonClickSound();
    // Start buttons form a range of ids, both ends included, and are taken out before the switch.
    // Any id that neither knows has only made the click sound.
    if (id >= ShellButtonId::FirstStart && id <= ShellButtonId::LastStart) return PressStartButton(id, button);

    switch (id) {
        case ShellButtonId::Quit: return ChangeState(ShellState::Quit);
        case ShellButtonId::Options: return ShowOptions();
        case ShellButtonId::Rules: return ShowRules();
        case ShellButtonId::HostLink: return ShowURL(vendorConfig->hostLinkURL);
        case ShellButtonId::DistLink: return ShowURL(vendorConfig->distLinkURL);
        case ShellButtonId::PlayAs: return ShowPlayAsDialog(gameVariant);
        case ShellButtonId::Update:
            // MenuIsLoading is asked first because a loading thread may still be writing
            // menuConfig.
            if (!MenuIsLoading() && menuConfig) ShowUpdaterDialog(menuConfig->promo);
            return;
        default: return;
    }
}

void AppScript::PressStartButton(int id, int button) {
    // Without a player the button does not start the game: its id is stored as the variant and the
    // play-as dialog opens instead. When the dialog presses the button again, this test passes and
    // the start goes on below.
    if (!PlayerIsSelected(gameVariant)) {
        // The play-as dialog presses this button again once it has a player.
        SetGameVariant(id);
        return ButtonClicked(ShellButtonId::PlayAs, button);
    }

    if (Korvane::_saveGameToLaunch.empty()) {
        SetPlayAsNames();
    } else {
        // The result is not used, so a saved game that matches no player does not stop the start.
        SetPlayAsNamesFromSave(Korvane::_saveGameToLaunch);
    }
    // The hook runs after the names are handed over but before the variant is set. If it returns
    // true, the state and the variant stay as they were, and GetGameVariant inside it does not yet
    // reflect this press.
    if (HandleOptionalStartButtonBehavior()) return;

    SetGameVariant(id);
    ChangeState(ShellState::Start);
}

void AppScript::ShowURL(const std::u16string& url) {
    Kv::Platform::OpenAddress(Kv::ToLatin1(StringUtils::Trim(url)));
}

void AppScript::ShowOptions() {
    if (MenuIsLoading() || !optionsConfig) return;

    // The dialog receives bare pointers to the configurations, so these have to outlive it.
    auto& dialog = optionsDialog.Emplace(app, this, app->GetGameSettings(), optionsConfig.get(), highDetailConfig.get(),
                                         tellAFriendConfig.get(), GetCast(), ShellDialogId::Options, nullptr, nullptr);
    dialog.Init(optionsConfig.get(), kLayoutSection);
    ShowCentred(dialog);
}

void AppScript::ShowRules() {
    if (MenuIsLoading() || !rulesConfig) return;

    auto& dialog = rulesDialog.Emplace(rulesConfig.get(), GetCast(), ShellDialogId::Rules, nullptr, nullptr);
    dialog.Init(rulesConfig.get(), kLayoutSection);
    ShowCentred(dialog);
}

void AppScript::ShowPlayAsDialog(int /*variant*/) {
    // playersConfig is null until the menu is first shown, so an earlier call opens nothing. The
    // variant is not needed here, as PressStartButton has already stored it.
    if (!playersConfig || !playAsConfig) return;

    auto& dialog = playAsDialog.Emplace(playersConfig.get(), playAsConfig.get(), this, GetCast(), ShellDialogId::PlayAs,
                                        nullptr, app, nullptr);
    dialog.Init(playAsConfig.get(), kLayoutSection);
    ShowCentred(dialog);
}

// False when the dialog has no layout, or its cast refuses it.
bool AppScript::ShowCentred(CastMemberDialogResizable& dialog) {
    constexpr int kFadeMs = 200;

    // Whoever hears of the attachment may delete the dialog.
    const Kv::Weak<CastMemberDialog> shown = &dialog;
    dialog.Show(0, 0, CastMemberDialog::kCentered, CastMemberDialog::kCentered, false, kFadeMs);
    // After Show, only the weak handle may be used, not the reference, which may refer to a
    // deleted dialog. The handle is tested first so that IsShown is never called on a dialog that
    // is gone; in that case the result is false.
    return shown && shown->IsShown();
}
