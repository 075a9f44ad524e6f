#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "cast/Cast.h"
#include "cast/MemberWatcher.h"
#include "cast/listeners/ButtonListener.h"
#include "cast/listeners/DialogListener.h"
#include "dialogs/DialogHandle.h"
#include "foundation/Api.h"
#include "foundation/CueListener.h"
#include "foundation/Weak.h"
#include "shell/ShellIds.h"

class CastMemberButton;
class CastMemberDialog;
class CastMemberDialogResizable;
class CastMemberImage;
class CastMemberText;
class CastMemberTextImage;
class ConfigFile;
class ConfigFileDeleteNameDialog;
class ConfigFileEnterNameDialog;
class ConfigFileHighDetailDialog;
class ConfigFileLoginDialog;
class ConfigFileMenu;
class ConfigFilePlayAsDialog;
class ConfigFilePlayers;
class ConfigFileRulesDialog;
class ConfigFileSplash;
class ConfigFileTellAFriendDialog;
class ConfigFileVendor;
class Control;
class DeleteNameDialog;
class EnterNameDialog;
class Font;
class HighDetailDialog;
class Image;
class Korvane;
class LoadingThread;
class Music;
class OptionsDialog;
class PlayAsDialog;
class RulesDialog;
class Sound;
class TellAFriendDialog;
class Tracker;

/// The screens around a game: the splash and its pages, the connect step, the menu with its players, news and update
/// offers, the way into the game and back, and quitting.
///
/// A game derives its script from this one and hands it to `AnimationManager::SetScript`. Its `DoState` calls this
/// one first, ends the splash, and plays from `ShellState::FirstGameState` on:
///
///     void MyScript::DoState(int state) {
///         AppScript::DoState(state);
///         if (GetState() != state) return;  // The shell has moved on, as it does with "splashbypass".
///         if (state == ShellState::Splash) ChangeState(ShellState::SplashStep, 2000);
///         if (state == ShellState::SplashStep) ChangeState(ShellState::NextPage);
///         if (state == ShellState::FirstGameState) app->GetAnimationManager()->FadeIn(300, nullptr);
///     }
///
/// With "nomenu" in cfg/splash.cfg the game starts right after the splash, and there are no players, options or
/// rules. Such a game leaves through `Restart` or `Quit`. `LeaveGame` would end on a black screen in `Menu`, and
/// `Start` would wait in `LeaveMenu`; from either the game has to go on to `GameCast` itself. It is the menu that
/// starts the game's loading thread, so with loading threads allowed such a game also loads its own resources.
class KORVANE_API AppScript : public Script,
                              public ButtonListener,
                              public CueListener,
                              public DialogListener,
                              public Kv::MemberWatcher {
public:
    static constexpr int kNoVariant = -1;

    /// `app` must be initialised, and must outlive the script. The cast that it shows becomes the game's cast, and
    /// the menu's cast takes its place.
    AppScript(Korvane* app, GameTime* time);
    /// Waits for the loaders, and hands the screen back to the game's cast.
    ~AppScript() override;

    // The state machine

    void DoState(int newState) override;
    /// Also collects finished loaders, and asks again for a fade that a screen transition held up.
    void DoScript(uint32_t now) override;
    using CueListener::Cue;
    /// The end of a fade of the whole scene moves the shell's states on.
    void Cue(CastMember* member, int code, int value) override;

    // Hooks for the game

    virtual void CreateSplashObjects() {}
    /// Called when the menu is first shown or, without a menu, at each start of the game.
    virtual void DeleteSplashObjects() {}
    /// Called on the game's cast. The game's resources may not be loaded yet: without loading threads they load
    /// right after this call, and with them `WaitOnThreads` waits for them.
    virtual void InitGame() {}
    virtual void DestroyGame() {}
    /// True keeps a start button from starting the game.
    virtual bool HandleOptionalStartButtonBehavior() { return false; }
    /// The start button to press for a saved game from the command line, or 0 for none. `mode` is the text in
    /// parentheses in its file name.
    virtual int DetermineModeToEnterOnSaveGame(const std::u16string& /*mode*/) { return ShellButtonId::FirstStart; }
    /// Asked before an update is offered; true leaves the offer to the game. `url` is as the server sent it.
    virtual bool HandleUpdate(bool /*required*/, const std::u16string& /*url*/, const std::u16string& /*text*/) {
        return false;
    }
    /// The connecting or the connection-problem dialog has opened.
    virtual void OnDialogOpen(CastMemberDialog* /*dialog*/) {}
    virtual void DeletedPlayer(const std::u16string& /*name*/) {}
    /// For the game's own use: the shell calls neither.
    virtual void ShowHighScoresDialog() {}
    virtual void ShowReplayAnyBoard(bool /*show*/) {}

    // Casts and settings

    /// The cast on the screen.
    virtual Cast* GetCast();
    virtual Cast* GetGameCast() { return gameCast; }
    virtual Cast* GetMenuCast() { return &menuCast; }
    void DumpCasts() override;
    /// Forgets a dialog that its cast is about to delete.
    void OptionsRulesCheck(CastMember* member) override;

    /// The id of the start button that was pressed, or `kNoVariant`.
    virtual int GetGameVariant() { return gameVariant; }
    virtual void SetGameVariant(int variant) { gameVariant = variant; }
    virtual void UnsetGameVariant() { gameVariant = kNoVariant; }

    virtual void SetFullScreen(bool fullScreen);
    /// Adds bits to `options`.
    virtual void SetOption(int bits) { options |= bits; }
    /// Has a multiplayer game offer a required update in the connect step, and not only on the menu.
    virtual void SetEarlyUpdate(bool early) { earlyUpdate = early; }

    /// Null unless "betatracker" is set in game.cfg. The script owns it.
    virtual Tracker* GetTracker();
    void TrackLevelPaused(bool resumed) override;

    // Loading

    /// Opens the files of the menu and of the stock dialogs, once. Always 1.
    int LoadMenuResources(bool threaded) override;
    void WaitOnThreads() override;
    /// Starts the text of cfg/loading.cfg on the current cast. Without that file there is none. The scene is faded out
    /// while the menu loads, so the text needs a "Priority" below -2 to be seen.
    virtual void ShowLoadingText();
    /// Sends the text to its state 100.
    virtual void EndLoadingText();

    /// [multiline] of the menu file. With a split other than 0, text boxes break a line between any two characters,
    /// but never before one of the end characters.
    static int GetMultilineSplit();
    static std::u16string GetMultilineEnd();

    // The menu

    /// Builds the menu, once. A button of [extras] shows an "img" file whole; for four looks give it an "imgname".
    virtual void CreateMenuObjects();
    /// Animations that have a file of their own start with this number.
    virtual void CreateMenuAnimations(int startNumber);
    virtual void StartMenuMusic();

    /// `id` is a `ShellButtonId`; any other only clicks.
    void ButtonClicked(int id, int button) override;
    void ButtonClickSound() override;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    void DialogButtonClickSound() override;

    /// Has the desktop open an address or a file.
    virtual void ShowURL(const std::u16string& url);
    /// These two do nothing while the menu's resources are not loaded.
    virtual void ShowOptions();
    virtual void ShowRules();
    /// Offers the promotion or the update of a server's reply; see shell/ServerReply.h.
    virtual void ShowUpdaterDialog(const std::u16string& reply);

    // The current player. These need the menu.

    virtual void ShowPlayAsDialog(int variant);
    /// Makes an accepted player the current one, and shows that on the menu. Always true.
    virtual bool PlayAsDialogClosed(bool accepted, const std::u16string& name);
    /// Whether the menu's label names a player; true when there is no label.
    virtual bool PlayerIsSelected(int variant);
    /// Hands the current player's names to the application.
    virtual void SetPlayAsNames();
    /// Makes the player current whose saved game is "Name (mode).ext" or "Name.ext". False when there is no such one.
    virtual bool SetPlayAsNamesFromSave(const std::u16string& path);
    /// Shows and stores the current player's rating, given `showPlayerRating`.
    virtual void UpdatePlayerRating(int rating);

    // What the stock dialogs share with the script

    /// A game sets these four before the menu is built.
    bool showPlayerLocation = false;
    bool appendPlayerLocation = true;  ///< The label shows the location.
    bool showPlayerRating = false;
    bool playerRatingVisible = true;

    std::unique_ptr<ConfigFilePlayers> playersConfig;  ///< Null until the menu is first shown, as are the next two.
    std::unique_ptr<Music> menuMusic;
    std::unique_ptr<Sound> menuVolumeSound;

    /// A loading thread may be writing these until `menuResourcesLoaded` is set.
    std::unique_ptr<ConfigFileMenu> menuConfig;
    std::unique_ptr<ConfigFilePlayAsDialog> playAsConfig;
    std::unique_ptr<ConfigFileEnterNameDialog> enterNameConfig;
    std::unique_ptr<ConfigFileDeleteNameDialog> deleteNameConfig;
    std::unique_ptr<ConfigFile> optionsConfig;
    std::unique_ptr<ConfigFileHighDetailDialog> highDetailConfig;
    std::unique_ptr<ConfigFileTellAFriendDialog> tellAFriendConfig;
    std::unique_ptr<ConfigFileRulesDialog> rulesConfig;
    std::unique_ptr<ConfigFileLoginDialog> loginConfig;  ///< Of multiplayer games only.
    std::u16string welcomePhrase;
    std::atomic<bool> menuResourcesLoaded = false;

    /// Both are null without a welcome font.
    Kv::Weak<CastMemberText> playerNameText;
    Kv::Weak<CastMemberText> playerRatingText;

    Kv::DialogHandle<PlayAsDialog> playAsDialog;
    Kv::DialogHandle<EnterNameDialog> enterNameDialog;
    Kv::DialogHandle<DeleteNameDialog> deleteNameDialog;
    Kv::DialogHandle<OptionsDialog> optionsDialog;
    Kv::DialogHandle<HighDetailDialog> highDetailDialog;
    Kv::DialogHandle<TellAFriendDialog> tellAFriendDialog;
    Kv::DialogHandle<RulesDialog> rulesDialog;

protected:
    Korvane* app;
    ConfigFileVendor* vendorConfig;  ///< The application's.
    int options = 1;                 ///< For the game; the shell reads none of its bits.
    std::unique_ptr<Tracker> tracker;

    // The splash
    std::unique_ptr<ConfigFileSplash> splashConfig;  ///< Opened in the first frame.
    std::unique_ptr<Music> splashMusic;
    bool skipSplashPages = false;
    int splashPageNumber = 1;
    std::u16string splashPageFile;
    int splashPageDisplayTime = 0;
    int splashPageFadeTime = 0;
    Kv::Weak<Image> splashPageImage;  ///< Owned, unless a cast or a transition deletes it first.

    // Loading
    std::unique_ptr<LoadingThread> menuLoader;
    std::unique_ptr<LoadingThread> gameLoader;
    std::unique_ptr<ConfigFile> loadingConfig;
    Kv::Weak<CastMemberTextImage> menuLoadingText;  ///< Owned, like the next.
    Kv::Weak<CastMemberTextImage> gameLoadingText;
    bool loadingTextShown = false;
    bool loadingTextUnavailable = false;

    // The menu. Its members belong to its cast.
    bool menuObjectsCreated = false;
    std::array<Kv::Weak<CastMemberButton>, ShellButtonId::LastStart> startButtons;
    Kv::Weak<CastMemberButton> rulesButton;
    Kv::Weak<CastMemberButton> optionsButton;
    Kv::Weak<CastMemberButton> quitButton;
    Kv::Weak<CastMemberButton> hostLinkButton;
    Kv::Weak<CastMemberButton> distLinkButton;
    Kv::Weak<CastMemberButton> updateButton;
    Kv::Weak<CastMemberButton> playerButton;
    std::vector<Kv::Weak<CastMemberImage>> menuAnimations;
    std::vector<std::unique_ptr<Control>> menuExtraControls;
    std::vector<Kv::Weak<CastMemberButton>> menuExtraButtons;
    std::u16string ratingLabel;

    // The server
    bool serverReached = false;
    std::u16string serverReply;
    bool earlyUpdate = false;
    std::u16string updateURL;  ///< Of the last offer, like the next.
    bool updateRequired = false;
    std::array<Font*, 2> updateFonts{};
    Kv::DialogHandle<CastMemberDialogResizable> updateDialog;
    Kv::DialogHandle<CastMemberDialogResizable> connectDialog;
    Kv::DialogHandle<CastMemberDialogResizable> connectProblemDialog;

    // The game
    int gameVariant = kNoVariant;
    bool restartGame = false;
    bool returningToMenu = false;
    bool returnedFromGame = false;  ///< For the game; the shell never clears it.

    Kv::Weak<Cast> gameCast;
    Cast menuCast;
    Kv::Weak<Cast> currentCast;  ///< Changes a frame before `GetCast` does.

private:
    enum class Fade { In, Out };

    struct WantedFade {
        Fade direction;
        int ms;
        int state;
    };

    AnimationManager& Manager() const;
    bool HasMenu() const;
    void ForEachDialog(const auto& action);
    void RetireMenuDialogs();
    void DestroyMembers();

    // States
    void StartUp();
    void ChooseDetailByProcessor();
    void ShowSplash();
    void CountPage();
    void ReadPage();
    void ShowPage();
    void EndSplash();
    void LeaveSplash();
    void EnterMenu();
    void PresentMenu();
    void ActivateMenu();
    void LaunchSavedGame();
    void LeaveMenu();
    void SwitchCast(Cast* cast);
    void StartGame();
    void LeaveGame();
    void EndGame();
    void StartFade(Fade direction, int ms);
    void FadeOutWithMusic(int ms);
    void FadedIn();
    void FadedOut();
    int MenuFadeTime() const;

    // Loading
    void StartMenuLoader();
    void StartGameLoader();
    void RequestMenuResources();
    void OpenMenuConfig(bool pause);
    void OpenDialogConfigs(bool pause);
    bool MenuIsLoading() const;
    bool ProvideMenuConfig();
    void CollectLoader(std::unique_ptr<LoadingThread>& loader, const char16_t* name);

    // The menu
    void CreateMenuButtons();
    void CreateExtras();
    void ShowNews();
    void PressStartButton(int id, int button);
    static bool ShowCentred(CastMemberDialogResizable& dialog);

    // The player
    void ForgetMissingPlayer();
    void CreatePlayerTexts();
    CastMemberText* NewPlayerText(Cast* cast, const KvPoint& pos, int priority, const std::u16string& name);
    void ShowPlayer(const std::u16string& name);
    void ShowRating(int rating, bool written);
    void MakeCurrentWithOwnRecords(const std::u16string& name);

    // The server
    void Connect();
    bool TakeConnectResult();
    void CollectRequest();
    void ShowConnectDialog();
    void ShowConnectionProblem();
    bool PresentConnectDialog(CastMemberDialogResizable& dialog, const std::u16string& section,
                              const std::u16string& name, bool draggable);
    void CloseConnectDialogs();
    void RevealScene();
    void HandleServerReply();
    void ShowServerReply();
    void OpenOfferDialog(int id, const std::u16string& text);
    void AcceptUpdate();
    void DeclineUpdate();
    void OpenOfferAddress();
    void ReleaseUpdateFonts();
    /// Deletes the image of the last splash page, unless it is still the background on screen.
    void ReleaseSplashPage();

    std::optional<WantedFade> _refusedFade;
    bool _menuRequested = false;
    bool _gameRequested = false;
    std::vector<Kv::Weak<CastMemberText>> _newsLines;
};
