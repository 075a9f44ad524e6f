// The connect step, the server's reply, and the offers that it brings.

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/CastMemberButton.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "foundation/StringUtils.h"
#include "shell/AppScript.h"
#include "shell/AutoUpdater.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileSplash.h"
#include "shell/ServerReply.h"
#include "shell/WebUpdater.h"
#include "stock/StockDialog.h"

using Kv::ReplyKind;

namespace {

constexpr int kConnectPollMs = 100;
constexpr int kUpdateButtonBlinks = 25;
constexpr size_t kShortestUpdateText = 5;

// The items of the shell's dialogs.
constexpr int kOkItem = 1;
constexpr int kYesItem = 5;

bool RequiresUpdate(const std::u16string& reply) {
    return Kv::OfferOfReply(reply).kind == ReplyKind::RequiredUpdate;
}

/// Version 1.2.0 is described by updater120.ini.
std::u16string UpdateDescriptionName() {
    std::u16string version = Debug::GetProductVersion();
    std::erase(version, u'.');
    return u"updater" + version + u".ini";
}

}  // namespace

// The connect step

void AppScript::Connect() {
    WebUpdater* request = app->GetWebUpdater();
    const bool running = request && request->IsRunning();
    if (request && !running && !TakeConnectResult()) return;
    if (!app->MultiplayerGame()) return;

    if (running && ProvideMenuConfig()) ShowConnectDialog();
    const bool offerIsOpen = updateDialog && currentCast->GetDialog();
    if (running || offerIsOpen) return ChangeState(ShellState::Connect, kConnectPollMs);

    CloseConnectDialogs();
    FadeOutWithMusic(splashConfig->fadeTime);
}

// False when the connect step cannot go on yet.
bool AppScript::TakeConnectResult() {
    WebUpdater& request = *app->GetWebUpdater();
    const bool offersUpdate = earlyUpdate && RequiresUpdate(request.GetUpdaterResponse());
    const bool failed = app->MultiplayerGame() && !request.connected;
    if ((offersUpdate || failed) && !ProvideMenuConfig()) {
        ChangeState(ShellState::Connect, kConnectPollMs);
        return false;
    }

    if (failed) DebugVar2(0, u"NETWORK CONNECTION FAILURE = %s", request.errorText);
    CollectRequest();
    if (offersUpdate) {
        CloseConnectDialogs();
        ShowUpdaterDialog(serverReply);
        if (updateDialog && updateDialog->IsShown()) RevealScene();
    }
    if (failed) ShowConnectionProblem();
    return !failed;
}

// Takes the results of the application's request, if it has ended, and deletes it.
void AppScript::CollectRequest() {
    WebUpdater* request = app->GetWebUpdater();
    if (!request || request->IsRunning()) return;

    if (request->requestMode == WebUpdaterMode::UpdateCheck) serverReply = request->GetUpdaterResponse();
    serverReached = request->connected;
    app->DeleteWebUpdater();
}

void AppScript::ShowConnectDialog() {
    if (connectDialog && connectDialog->IsVisible()) return;

    CloseConnectDialogs();
    connectDialog.Emplace<Kv::StockDialog>(menuConfig.get(), GetCast(), ShellDialogId::Connecting, nullptr, this);
    PresentConnectDialog(*connectDialog, u"connectdialog", u"connectDialog", false);
}

void AppScript::ShowConnectionProblem() {
    // A firewall's question could be hidden behind a full screen.
    Manager().SetScreenMode(false);
    SetFullScreen(false);

    CloseConnectDialogs();
    connectProblemDialog.Emplace<Kv::StockDialog>(menuConfig.get(), GetCast(), ShellDialogId::ConnectionProblem,
                                                  nullptr, this);
    // The player may move it aside to look at what is behind it.
    if (PresentConnectDialog(*connectProblemDialog, u"connectproblemdialog", u"connectProblemDialog", true)) return;

    // Nobody could ever answer it.
    ChangeState(ShellState::Quit);
}

// False when the menu file has no layout for it.
bool AppScript::PresentConnectDialog(CastMemberDialogResizable& dialog, const std::u16string& section,
                                     const std::u16string& name, bool draggable) {
    dialog.Init(menuConfig.get(), section);
    dialog.SetName(name);
    dialog.AllowDragging(draggable);
    if (!ShowCentred(dialog)) return false;

    RevealScene();
    OnDialogOpen(&dialog);
    return true;
}

void AppScript::CloseConnectDialogs() {
    currentCast->ForceDialogsDispose(false);
    // Presses are ignored for a while after a dialog attaches. Gone, the dialog must not keep them from the menu.
    currentCast->AttachDialog(nullptr, false, false);
    connectProblemDialog.Reset();
    connectDialog.Reset();
}

// A bypassed splash, or the last of its pages, has left the screen black and the input off.
void AppScript::RevealScene() {
    if (!Manager().FadingIn()) Manager().SetMasterAlpha(AnimationManager::kFullyVisible);
    app->ShowCursor();
    Manager().SetMasterInput(true);
}

// The reply

void AppScript::HandleServerReply() {
    CollectRequest();
    if (HasMenu() && menuConfig) ShowServerReply();
    ChangeState(ShellState::MenuIdle);
}

void AppScript::ShowServerReply() {
    switch (Kv::KindOfReply(serverReply)) {
        case ReplyKind::News: return menuConfig->SetNews(Kv::NewsOfReply(serverReply));
        case ReplyKind::RequiredUpdate: return ShowUpdaterDialog(serverReply);
        case ReplyKind::Promotion:
            if (serverReply == menuConfig->promo) return;
            [[fallthrough]];
        case ReplyKind::OptionalUpdate: menuConfig->SetPromo(serverReply); return ShowUpdaterDialog(serverReply);
        case ReplyKind::None:
            if (updateButton && Kv::OfferOfReply(menuConfig->promo).kind == ReplyKind::OptionalUpdate) {
                updateButton->Show();
                updateButton->Blink(kUpdateButtonBlinks);
            }
            return;
    }
}

// Offers

void AppScript::ShowUpdaterDialog(const std::u16string& reply) {
    Kv::Offer offer = Kv::OfferOfReply(reply);
    updateURL = offer.address;
    updateRequired = offer.kind == ReplyKind::RequiredUpdate;

    const bool isUpdate = offer.kind != ReplyKind::Promotion;
    if (isUpdate && HandleUpdate(updateRequired, offer.address, offer.text)) return;
    if (!ProvideMenuConfig()) return;

    if (isUpdate && offer.text.size() < kShortestUpdateText) {
        offer.text = updateRequired ? menuConfig->newerVersionRequiredText : menuConfig->newerVersionText;
    }
    OpenOfferDialog(isUpdate ? ShellDialogId::UpdateOffer : ShellDialogId::PromotionOffer, offer.text);
}

void AppScript::OpenOfferDialog(int id, const std::u16string& text) {
    const Kv::Section update(*menuConfig, u"update");

    RetireMenuDialogs();
    auto& dialog = updateDialog.Emplace<Kv::StockDialog>(menuConfig.get(), GetCast(), id, nullptr, this);
    dialog.SetName(u"updateDialog");
    dialog.Init(menuConfig.get(), updateRequired ? u"updaterequireddialog" : u"updatedialog");

    ReleaseUpdateFonts();
    for (Font*& font : updateFonts) font = menuConfig->GetFont(update.Name());
    dialog.SetHTMLText(text, u"", update.Rgb(u"textcolor", Color(0, 0, 0)), update.Point(u"textshadow"), updateFonts[0],
                       updateFonts[1]);
    // The menu has read the update button of this section, and the game may read keys of its own.
    Kv::ReportUnreadKeysWhenGone(*this, update);
    ShowCentred(dialog);
}

void AppScript::ReleaseUpdateFonts() {
    for (Font*& font : updateFonts) ConfigFile::SafeFontDelete(std::exchange(font, nullptr));
}

void AppScript::DialogButtonClicked(int dialogId, int itemId, int /*button*/) {
    DialogButtonClickSound();

    const bool accepted = itemId == kOkItem || itemId == kYesItem;
    switch (dialogId) {
        case ShellDialogId::UpdateOffer: return accepted ? AcceptUpdate() : DeclineUpdate();
        case ShellDialogId::PromotionOffer:
            if (accepted) OpenOfferAddress();
            return;
        case ShellDialogId::Connecting: return ChangeState(ShellState::Quit);
        case ShellDialogId::ConnectionProblem:
            if (itemId != kOkItem) return ChangeState(ShellState::Quit);
            app->CreateNewWebUpdater(WebUpdaterMode::UpdateCheck, u"", u"");
            return ChangeState(ShellState::Connect, kConnectPollMs);
        default: return;
    }
}

void AppScript::AcceptUpdate() {
    if (Kv::IsPlainWebAddress(updateURL) && FileExists(AutoUpdater::kUpdaterProgram)) {
        Application::Quit(Kv::ExitCode::Normal);
        // Quoted, because a version may hold blanks.
        if (AutoUpdater::HandleUpdateNew(u'"' + updateURL + UpdateDescriptionName() + u'"')) return;
    }
    OpenOfferAddress();
}

void AppScript::DeclineUpdate() {
    if (updateRequired) return ChangeState(ShellState::Quit);
    if (updateButton) updateButton->Show();
}

// The desktop also runs programs and files, and anybody on the way can forge a reply.
void AppScript::OpenOfferAddress() {
    if (Kv::IsWebAddress(StringUtils::Trim(updateURL))) return ShowURL(updateURL);
    if (!updateURL.empty()) DebugVar2(0, u"Not opening an address that is neither http nor https: %s", updateURL);
}
