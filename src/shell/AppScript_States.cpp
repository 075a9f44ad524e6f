// The state machine, from the start-up through the splash and the menu into the game and back.

#include <algorithm>
#include <utility>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "audio/Loaders.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "graphics/Loaders.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileSplash.h"
#include "shell/CpuSpeed.h"
#include "stock/ConfigFilePlayers.h"

namespace {

// A monitor needs these to show a new video mode.
constexpr int kFullScreenStartMs = 2000;
constexpr int kFullScreenSwitchMs = 1500;

constexpr int kMenuPollMs = 50;
constexpr int kServerReplyDelayMs = 100;
constexpr int kMusicFadeInMs = 500;
constexpr int kLoopForever = -1;
/// In front of every ordinary member.
constexpr int kFadePriority = -2;

constexpr unsigned kProbeMs = 50;
constexpr int kTimeCriticalPriority = 15;
constexpr unsigned kRealTimeClass = 0x100;

// With the master alpha at 0 nothing is seen until a fade or RevealScene raises it.
void BlackOut(AnimationManager& manager) {
    manager.SetMasterAlpha(0);
    manager.SetFadePriority(kFadePriority);
}

}  // namespace

// A state does its work once and then leads on in one of two ways. Either it names the next state
// through ChangeState, at once or after a delay, or it starts a fade and stays until the cue
// arrives, when FadedIn or FadedOut picks the successor by the current state. A new state that
// waits for a fade therefore needs a case there too. Start-up, for example, goes to Splash by
// itself, while PageHide reaches NextPage only through its cue. Numbers without a case are
// ignored.
void AppScript::DoState(int newState) {
    switch (newState) {
        case ShellState::StartUp: return StartUp();
        case ShellState::Splash: return ShowSplash();
        case ShellState::SplashStep: return StartMenuLoader();
        case ShellState::NextPage: return CountPage();
        case ShellState::PageRead: return ReadPage();
        case ShellState::PageShow: return ShowPage();
        case ShellState::PageHide: return StartFade(Fade::Out, splashPageFadeTime);
        case ShellState::EndOfSplash: return EndSplash();
        case ShellState::Connect: return Connect();

        case ShellState::Menu: return EnterMenu();
        case ShellState::MenuShown: return ActivateMenu();
        case ShellState::ServerReply: return HandleServerReply();
        // The news comes first, because LaunchSavedGame may press a start button and so begin to
        // leave the menu.
        case ShellState::MenuIdle: ShowNews(); return LaunchSavedGame();

        // A restart skips LeaveMenu, since the menu is not on the screen and needs no fade.
        case ShellState::Start: return ChangeState(restartGame ? ShellState::GameCast : ShellState::LeaveMenu);
        case ShellState::LeaveMenu: return LeaveMenu();
        case ShellState::GameCast:
            // Cleared only here, because LeaveGame, EndGame and Start have to see it on the way.
            restartGame = false;
            SwitchCast(gameCast);
            return ChangeState(ShellState::GameStart);
        case ShellState::GameStart: return StartGame();

        case ShellState::Restart: restartGame = true; return ChangeState(ShellState::LeaveGame);
        case ShellState::LeaveGame: return LeaveGame();
        case ShellState::MenuCast: SwitchCast(&menuCast); return ChangeState(ShellState::GameEnd);
        case ShellState::GameEnd: return EndGame();

        // The fade starts in a state of its own, as FadedOut goes on to Exit only from QuitFade.
        case ShellState::Quit: return ChangeState(ShellState::QuitFade);
        case ShellState::QuitFade: return StartFade(Fade::Out, MenuFadeTime());
        case ShellState::Exit: return Application::Quit(Kv::ExitCode::Normal);
        default: return;
    }
}

void AppScript::DoScript(uint32_t now) {
    // Takes out the fade refused last time and tries it again, but only while the state that
    // wanted it is still current. Another refusal makes StartFade store it anew for the next call.
    const std::optional<WantedFade> fade = std::exchange(_refusedFade, std::nullopt);
    if (fade && fade->state == GetState()) StartFade(fade->direction, fade->ms);

    Script::DoScript(now);
    // Done on every call, so a loader that has ended is deleted soon after, whatever the state.
    CollectLoader(menuLoader, u"MENU Screen");
    CollectLoader(gameLoader, u"GAME");
}

// Fades

void AppScript::StartFade(Fade direction, int ms) {
    // A negative time would wrap when converted, -1 to 4294967295, and give a fade that
    // practically never ends.
    const auto duration = static_cast<uint32_t>(std::max(ms, 0));
    const bool started = direction == Fade::In ? Manager().FadeIn(duration, this) : Manager().FadeOut(duration, this);

    // A refused fade sends no cue, and only its cue leads out of this state.
    if (!started) _refusedFade = WantedFade{direction, ms, GetState()};
}

void AppScript::FadeOutWithMusic(int ms) {
    StartFade(Fade::Out, ms);
    Music::FadeOut(ms);
}

int AppScript::MenuFadeTime() const {
    // The menu's own time is used only once no thread can be working on its config. Until then the
    // splash's time serves, and without a splash config there is no fade time at all.
    if (!MenuIsLoading() && menuConfig) return menuConfig->fadeTime;
    return splashConfig ? splashConfig->fadeTime : 0;
}

void AppScript::Cue(CastMember* /*member*/, int code, int /*value*/) {
    if (code == Cue::FadeInDone) FadedIn();
    if (code == Cue::FadeOutDone) FadedOut();
}

void AppScript::FadedIn() {
    switch (GetState()) {
        case ShellState::Menu: return ChangeState(ShellState::MenuShown);
        // The display time is the delay before PageHide, so it counts from the moment the page is
        // fully visible.
        case ShellState::PageShow: return ChangeState(ShellState::PageHide, splashPageDisplayTime);
        default: return;
    }
}

void AppScript::FadedOut() {
    switch (GetState()) {
        case ShellState::PageRead: return ChangeState(ShellState::PageShow);
        case ShellState::PageHide: return ChangeState(ShellState::NextPage);
        // Multiplayer games finish their splash in Connect and others in EndOfSplash, and both go
        // on alike from here.
        case ShellState::EndOfSplash:
        case ShellState::Connect: return LeaveSplash();
        case ShellState::LeaveMenu: return ChangeState(ShellState::GameCast);
        case ShellState::LeaveGame: return ChangeState(ShellState::MenuCast);
        case ShellState::QuitFade: return ChangeState(ShellState::Exit);
        default: return;
    }
}

// The start-up and the splash

void AppScript::StartUp() {
    const ConfigFileGame& settings = *app->GetGameSettings();

    app->SetScript(this);
    // Comes early because the music, the cursors and the default font below are all taken from it.
    splashConfig = std::make_unique<ConfigFileSplash>(u"cfg/splash.cfg");
    splashMusic = Kv::LoadMusic({splashConfig->music, splashConfig->musicOrigin});
    // Has to run before the detail setting is passed to the application, because it can change
    // that setting.
    if (settings.checkCpu) ChooseDetailByProcessor();

    app->ShowFPS(settings.fps);
    app->CreateCursors(splashConfig.get(), currentCast);
    Application::AllowDialogDropShadows(true);
    app->SetHighDetail(settings.highDetail);
    Manager().videoMemoryThreshold = settings.videoMemThreshold;
    app->SetVolumeMusic(settings.musicVol);
    app->SetVolumeSounds(settings.soundsVol);
    app->SetDefaultFontName(splashConfig->defaultFont);

    // The splash is to fade in from black. In full screen the next state also waits until the
    // monitor has had time to show the picture.
    BlackOut(Manager());
    ChangeState(ShellState::Splash, settings.fullScreen ? kFullScreenStartMs : kNextFrame);
}

void AppScript::ChooseDetailByProcessor() {
    ConfigFileGame& settings = *app->GetGameSettings();
    const int mhz = GetCPUSpeedMHz(1, kProbeMs, kTimeCriticalPriority, kRealTimeClass);
    DebugVar2(0, u"System MHz = %d", mhz);

    // The speed must exceed the threshold: with a threshold of 500, a processor of 500 MHz gets
    // low detail.
    const bool highDetail = mhz > app->GetCPUThreshold();
    app->SetHighDetail(highDetail);
    settings.SetHighDetail(highDetail, false);
    // Double buffering has a threshold of its own and can only be switched off here, not on.
    if (mhz < settings.cpuSbThreshold) settings.SetAllowDoubleBuffered(false, true);
}

void AppScript::ShowSplash() {
    CreateSplashObjects();
    // A bypassed splash has no fade and so no cue, which is why the loader and the next state are
    // started directly. CountPage tests the same setting and goes straight to the end.
    if (app->GetGameSettings()->splashBypass) {
        StartMenuLoader();
        return ChangeState(ShellState::NextPage);
    }

    StartFade(Fade::In, splashConfig->fadeTime);
    app->ShowCursor();
    Music::FadeIn(splashMusic.get(), kMusicFadeInMs, kLoopForever);
}

void AppScript::CountPage() {
    // Counted before the page is read, so ReadPage and ShowPage both ask for the same page.
    ++splashPageNumber;
    const bool skip = app->GetGameSettings()->splashBypass || skipSplashPages;
    ChangeState(skip ? ShellState::EndOfSplash : ShellState::PageRead);
}

void AppScript::ReadPage() {
    const ConfigFileSplash::Page page = splashConfig->GetPage(splashPageNumber);
    // Kept in members because later states use them: the file and the fade time when the page is
    // shown, the display time in the cue, and the fade time once more when the page is hidden.
    splashPageFile = page.image;
    splashPageDisplayTime = page.displayTime;
    splashPageFadeTime = page.fadeTime;

    // An empty image name marks the end of the pages.
    if (splashPageFile.empty()) return ChangeState(ShellState::EndOfSplash);
    // Fades out what is on the screen now, with the time of the splash. The page's own time
    // applies to the page's picture alone.
    FadeOutWithMusic(splashConfig->fadeTime);
}

void AppScript::ShowPage() {
    // The previous page is black by now and can go before the next one is loaded. On the first
    // page the pointer is null, and deleting null does nothing.
    delete splashPageImage.Get();
    // A game may have put a file of its own in place of the page's.
    const ConfigFileSplash::Page page = splashConfig->GetPage(splashPageNumber);
    splashPageImage =
        Kv::LoadImage({splashPageFile, page.image == splashPageFile ? page.imageOrigin : Kv::Origin{}}, nullptr)
            .release();
    GetCast()->SetBackground(splashPageImage.Get());
    StartFade(Fade::In, splashPageFadeTime);
}

void AppScript::ReleaseSplashPage() {
    // A full-screen picture that would otherwise be kept until the script ends.
    const Cast* cast = GetCast();
    // The picture is spared while it is still the background of the current cast, which would
    // otherwise point to a deleted image.
    if (!cast || cast->GetBackground() != splashPageImage.Get()) delete splashPageImage.Get();
}

void AppScript::EndSplash() {
    // Connect starts the fade itself when the connection is settled, so there is none here.
    if (app->MultiplayerGame()) return ChangeState(ShellState::Connect);
    FadeOutWithMusic(splashConfig->fadeTime);
}

void AppScript::LeaveSplash() {
    const bool fullScreen = app->GetGameSettings()->fullScreen;
    // Set again from the setting, because ShowConnectionProblem may have switched the screen mode.
    Manager().SetScreenMode(fullScreen);

    // If nothing has asked for the menu yet, this does, and EnterMenu then has something to wait
    // for. Where loading threads are not allowed, the loading happens right here.
    if (HasMenu()) RequestMenuResources();
    ChangeState(HasMenu() ? ShellState::Menu : ShellState::GameCast, fullScreen ? kFullScreenSwitchMs : kNextFrame);
}

// The menu

void AppScript::EnterMenu() {
    if (!menuResourcesLoaded) {
        ShowLoadingText();
        // Enters this state again after the delay, so the screen goes on being drawn while the
        // files load.
        return SameState(kMenuPollMs);
    }

    EndLoadingText();
    if (!returningToMenu) DeleteSplashObjects();
    // PresentMenu comes before ReleaseSplashPage, because it gives the cast the menu's background.
    // In the other order the splash page would still be the background and would be kept.
    if (HasMenu() && menuConfig) PresentMenu();
    if (!returningToMenu) ReleaseSplashPage();
    app->ShowCursor();
    // Cleared last, because PresentMenu also reads it.
    returningToMenu = false;
}

void AppScript::PresentMenu() {
    if (!playersConfig) {
        // The first call returns the value that the second one passes back, so the change covers
        // the opening of this file only.
        const bool fastFailure = ShowFastFailure(false);
        playersConfig = std::make_unique<ConfigFilePlayers>(u"players.cfg");
        ShowFastFailure(fastFailure);
    }
    // After a game the members and the background are still there, and only the music and the fade
    // start again.
    if (!returningToMenu) {
        CreateMenuObjects();
        currentCast->SetBackground(menuConfig->background.Get());
    }
    if (!menuMusic) menuMusic = Kv::LoadMusic({menuConfig->music, menuConfig->musicOrigin});
    if (!menuVolumeSound)
        menuVolumeSound = Kv::LoadSound({menuConfig->volumeSound, menuConfig->volumeSoundOrigin}, false);

    StartMenuMusic();
    // The cue of this fade leads from Menu to MenuShown, where the input is switched on.
    StartFade(Fade::In, menuConfig->fadeTime);
}

void AppScript::StartMenuMusic() {
    Music::FadeIn(menuMusic.get(), kMusicFadeInMs, kLoopForever);
}

void AppScript::ActivateMenu() {
    // The game's resources start loading only once the menu is fully visible.
    StartGameLoader();
    Manager().SetMasterInput(true);
    ChangeState(ShellState::ServerReply, kServerReplyDelayMs);
}

void AppScript::LaunchSavedGame() {
    // A reference, so that clearing it below empties the application's own value.
    std::u16string& savedGame = Korvane::_saveGameToLaunch;
    // With an unknown player the name is kept, and the next time the menu becomes idle it is tried
    // again.
    if (savedGame.empty() || !SetPlayAsNamesFromSave(savedGame)) return;

    const int startButton = DetermineModeToEnterOnSaveGame(playersConfig ? playersConfig->saveGameMode : u"");
    // Goes the same way as a click by the player. Zero or less means that no start button fits the
    // saved mode.
    if (startButton > 0) ButtonClicked(startButton, SDL_BUTTON_LEFT);
    // Otherwise the same game would be launched again on the return to the menu.
    savedGame.clear();
}

void AppScript::LeaveMenu() {
    // The connect step leaves the input on, so a start button can be pressed before the menu has faded in.
    if (HasMenu() && !_gameRequested) StartGameLoader();
    // A second press during the fade would otherwise reach the menu's buttons.
    Manager().SetMasterInput(false);
    if (!MenuIsLoading() && menuConfig) FadeOutWithMusic(menuConfig->fadeTime);
}

// The game

void AppScript::StartGame() {
    BlackOut(Manager());
    app->ShowCursor();
    Manager().SetMasterInput(true);

    InitGame();
    // Without a menu EnterMenu is not passed on the way here, so the splash is cleared away at
    // this point instead.
    if (!HasMenu()) {
        DeleteSplashObjects();
        ReleaseSplashPage();
    }
    // StartGameLoader does nothing when threads are not allowed, so the resources are loaded here,
    // and the game's first state waits for them.
    if (!app->AllowLoadingThread()) app->LoadGameResources(false);
    ChangeState(ShellState::FirstGameState);
}

void AppScript::LeaveGame() {
    // A restart keeps the variant, because the same kind of game is to begin again.
    if (!restartGame) gameVariant = kNoVariant;
    Manager().SetMasterInput(false);
    Manager().SetFadePriority(kFadePriority);
    Manager().FadeOut(std::max(MenuFadeTime(), 0), this, true);
}

void AppScript::EndGame() {
    DestroyGame();
    // The old game is destroyed in both cases. A restart then goes through Start and GameCast to a
    // new one without showing the menu.
    if (restartGame) return ChangeState(ShellState::Start);

    // Tells EnterMenu and PresentMenu to keep the members and the background that already exist.
    returningToMenu = true;
    returnedFromGame = true;
    ChangeState(ShellState::Menu);
}
