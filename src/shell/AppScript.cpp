// The script's life, its casts and its tracker.

#include "shell/AppScript.h"

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "app/LoadingThread.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/CastMemberTextImage.h"
#include "dialogs/controls/Control.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileSplash.h"
#include "shell/Tracker.h"
#include "stock/ConfigFileDeleteNameDialog.h"
#include "stock/ConfigFileEnterNameDialog.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFileLoginDialog.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/ConfigFileRulesDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"

// The order of the members matters: app is declared first because the other initialisers go
// through it. gameCast has to take the manager's cast before SwitchCast puts menuCast in its
// place.
AppScript::AppScript(Korvane* app, GameTime* time)
    : Script(time),
      app(app),
      vendorConfig(app->GetVendorConfig()),
      gameCast(Manager().GetCast()),
      menuCast(&Manager(), Manager().GetFadeCanvas()) {
    menuCast.SetName(u"MenuCast");
    SwitchCast(&menuCast);
}

AppScript::~AppScript() {
    // The loaders may still be writing to the configurations, so they have to finish before
    // anything is torn down.
    AppScript::WaitOnThreads();
    ExpireWeakReferences();

    AnimationManager* manager = menuCast.GetAnimationManager();
    // menuCast dies with this object, so the manager must not keep it. If another cast is on the
    // screen already, it stays there.
    if (manager && manager->GetCast() == &menuCast) manager->SetCast(gameCast);

    DestroyMembers();
    ReleaseUpdateFonts();
    delete splashPageImage.Get();
}

void AppScript::ForEachDialog(const auto& action) {
    // The handles have different types, so a fold calls the action on each in the order listed. A
    // new dialog has to be added to this list, or it will not be retired, destroyed or forgotten
    // with the others.
    const auto visit = [&](auto&... handles) { (action(handles), ...); };
    visit(enterNameDialog, deleteNameDialog, playAsDialog, highDetailDialog, tellAFriendDialog, optionsDialog,
          rulesDialog, updateDialog, connectDialog, connectProblemDialog);
}

void AppScript::RetireMenuDialogs() {
    menuCast.ForceDialogsDispose(false);
    // That leaves them on the screen, where nothing could close them any more.
    ForEachDialog([&](auto& dialog) { dialog.ResetIfOn(menuCast); });
}

// At once, on whichever cast they are: they use the configurations, which go next.
void AppScript::DestroyMembers() {
    ForEachDialog([](auto& dialog) { dialog.Destroy(); });
    // These handles do not delete what they refer to, so it is done by hand; a null one does no
    // harm, since delete accepts null.
    delete menuLoadingText.Get();
    delete gameLoadingText.Get();
    for (CastMemberImage* animation : menuAnimations) delete animation;

    menuCast.EndAnimationCycle();
    menuCast.DestroyCastMembers(nullptr);
}

void AppScript::OptionsRulesCheck(CastMember* member) {
    // The caller does not say which dialog the member is, so it is offered to every handle.
    ForEachDialog([&](auto& dialog) { dialog.Forget(member); });
}

AnimationManager& AppScript::Manager() const {
    return *app->GetAnimationManager();
}

bool AppScript::HasMenu() const {
    // Until the splash configuration has been opened, the game counts as one with a menu.
    return !splashConfig || !splashConfig->noMenu;
}

Cast* AppScript::GetCast() {
    return Manager().GetCast();
}

void AppScript::SwitchCast(Cast* cast) {
    Manager().SetCast(cast);
    currentCast = cast;
}

void AppScript::DumpCasts() {
    for (Cast* cast : {GetMenuCast(), GetGameCast()}) {
        if (cast) cast->Dump();
    }
}

void AppScript::SetFullScreen(bool fullScreen) {
    Manager().SetScreenMode(fullScreen);
}

Tracker* AppScript::GetTracker() {
    // The setting is read at each call: once it is off, callers get null even if a tracker exists.
    // The tracker itself is made on the first call that needs it and then reused.
    if (!app->GetGameSettings()->betaTracker) return nullptr;

    if (!tracker) tracker = std::make_unique<Tracker>(app, this);
    return tracker.get();
}

void AppScript::TrackLevelPaused(bool resumed) {
    if (Tracker* levelTracker = GetTracker()) levelTracker->TrackerLevelPaused(resumed);
}
