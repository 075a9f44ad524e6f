// The menu's resources, the loading threads and the loading text.

#include "app/Korvane.h"
#include "app/LoadingThread.h"
#include "cast/CastMemberTextImage.h"
#include "dialogs/TextBoxLines.h"
#include "foundation/Clock.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileMenu.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"

namespace {

// Opens the configuration files of the menu and its dialogs, either at once or with the help of a
// loading thread, and shows a loading text meanwhile. RequestMenuResources chooses between the two
// ways, and LoadMenuResources opens the files and then sets menuResourcesLoaded. That flag and
// menuLoader together tell MenuIsLoading whether the configs must still be left alone. A loader
// that has ended is removed by CollectLoader, while WaitOnThreads blocks until both are gone.
constexpr int kDetail = 1;
constexpr uint32_t kLoaderPollMs = 20;
constexpr int kLoadingTextEndState = 100;

/// Null when the file is missing or faulty.
std::unique_ptr<ConfigFile> OpenLoadingConfig() {
    auto config = std::make_unique<ConfigFile>(u"cfg/loading.cfg", false, false, false, /*optional=*/true);
    return config->NumErrors() == 0 ? std::move(config) : nullptr;
}

}  // namespace

int AppScript::LoadMenuResources(bool threaded) {
    const bool pause = threaded && app->AllowLoadingThread();
    // A repeated call opens nothing. Replacing menuConfig would leave dialogs with a pointer to
    // the deleted one, since they are given menuConfig.get().
    if (HasMenu() && !menuResourcesLoaded) {
        OpenMenuConfig(pause);
        OpenDialogConfigs(pause);
    }
    // Set last, because EnterMenu and MenuIsLoading take the flag as the sign that the configs can
    // be used. It is also set when there is no menu and nothing was opened.
    menuResourcesLoaded = true;
    return 1;
}

void AppScript::OpenMenuConfig(bool pause) {
    menuConfig = std::make_unique<ConfigFileMenu>(u"cfg/menu.cfg", app->GetThemeConfig(), pause);
    // GetMultilineSplit and GetMultilineEnd read these settings back from Kv, so they need no
    // menuConfig.
    Kv::SetMultilineSettings({menuConfig->multilineSplit, menuConfig->multilineEnd});
}

void AppScript::OpenDialogConfigs(bool pause) {
    // The config class is deduced from the pointer, so the type of the member alone decides which
    // class reads the file.
    const auto open = [&]<typename Config>(std::unique_ptr<Config>& config, const char16_t* file) {
        config = std::make_unique<Config>(file, app->GetThemeConfig(), pause);
    };

    open(enterNameConfig, u"cfg/dentername.cfg");
    open(deleteNameConfig, u"cfg/ddelname.cfg");
    open(rulesConfig, u"cfg/drules.cfg");
    open(optionsConfig, u"cfg/doptions.cfg");
    open(playAsConfig, u"cfg/dplayas.cfg");
    // Needs the file opened just before. ShowPlayer builds the label from this phrase, and
    // PlayerIsSelected compares with it.
    welcomePhrase = playAsConfig->welcomeText;
    open(highDetailConfig, u"cfg/dhighdetail.cfg");
    open(tellAFriendConfig, u"cfg/dtellfriend.cfg");
    if (app->MultiplayerGame()) open(loginConfig, u"cfg/dlogin.cfg");
}

int AppScript::GetMultilineSplit() {
    return Kv::GetMultilineSettings().split;
}

std::u16string AppScript::GetMultilineEnd() {
    return Kv::GetMultilineSettings().end;
}

// Loaders

void AppScript::StartMenuLoader() {
    if (app->AllowLoadingThread()) RequestMenuResources();
}

void AppScript::StartGameLoader() {
    if (!app->AllowLoadingThread() || gameLoader) return;

    // Outlives gameLoader, which CollectLoader empties after the thread has ended. LeaveMenu can
    // thus tell that loading was already started.
    _gameRequested = true;
    gameLoader = std::make_unique<LoadingThread>(app, LoadingKind::GameResources, true);
}

// On a thread if that is allowed and otherwise now, unless that has been done.
void AppScript::RequestMenuResources() {
    // The exchange comes first, so the request is marked even when one of the other tests ends the
    // call.
    if (std::exchange(_menuRequested, true) || menuLoader || menuResourcesLoaded) return;

    if (!app->AllowLoadingThread()) {
        app->LoadMenuResources(false);
        return;
    }
    // The theme opens at its first use, which must not happen on two threads at once.
    if (HasMenu()) app->GetThemeConfig();
    menuLoader = std::make_unique<LoadingThread>(app, LoadingKind::MenuResources, true);
}

// Also false before any request was made, so callers still have to test menuConfig itself.
bool AppScript::MenuIsLoading() const {
    return menuLoader && !menuResourcesLoaded;
}

// For the dialogs that can come before the menu, or without one. False while the file is still loading.
bool AppScript::ProvideMenuConfig() {
    if (HasMenu()) RequestMenuResources();
    if (MenuIsLoading()) return false;

    // Reached with a null pointer when there is no menu, since LoadMenuResources then opens
    // nothing.
    if (!menuConfig) OpenMenuConfig(false);
    return true;
}

void AppScript::CollectLoader(std::unique_ptr<LoadingThread>& loader, const char16_t* name) {
    if (!loader || loader->IsRunning()) return;

    const int result = loader->GetReturnValue();
    // A negative result is logged as a failure and a positive one as a success. Zero is not
    // logged, but the loader is dropped all the same.
    if (result < 0) DebugVar2(kDetail, u"%s failed to load some resources: %d", name, result);
    if (result > 0) DebugVar2(kDetail, u"%s loaded resources: %d", name, result);
    loader.reset();
}

void AppScript::WaitOnThreads() {
    // The list holds the addresses of the members, so the reset empties menuLoader and gameLoader
    // themselves.
    for (std::unique_ptr<LoadingThread>* loader : {&menuLoader, &gameLoader}) {
        while (*loader && (*loader)->IsRunning()) Kv::Clock::Sleep(kLoaderPollMs);
        loader->reset();
    }
}

// The loading text

void AppScript::ShowLoadingText() {
    // EnterMenu calls this at every poll. The second flag remembers a failed opening, so the file
    // is not tried again each time.
    if (!loadingConfig && !loadingTextUnavailable) {
        loadingConfig = OpenLoadingConfig();
        loadingTextUnavailable = !loadingConfig;
    }
    if (loadingTextUnavailable || loadingTextShown || !GetCast()) return;

    // A reference, so that a text created below is stored in the member that belongs to the
    // current cast.
    Kv::Weak<CastMemberTextImage>& text = GetCast() == &menuCast ? menuLoadingText : gameLoadingText;
    if (!text) text = new CastMemberTextImage(u"", loadingConfig.get(), nullptr, nullptr);
    text->StartAnimation(0, false);
    loadingTextShown = true;
}

void AppScript::EndLoadingText() {
    if (GetCast() == &menuCast && menuCast.Contains(menuLoadingText)) {
        menuLoadingText->ChangeState(kLoadingTextEndState);
    } else if (gameCast && gameCast->Contains(gameLoadingText)) {
        gameLoadingText->ChangeState(kLoadingTextEndState);
    }
    // Cleared even if neither cast held a text, so that the next ShowLoadingText starts the
    // animation again.
    loadingTextShown = false;
}
