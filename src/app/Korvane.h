#pragma once

#include <SDL_video.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/EventHandler.h"
#include "app/OsVersion.h"
#include "foundation/Api.h"
#include "foundation/KvPoint.h"
#include "foundation/Weak.h"
#include "graphics/GraphicsHost.h"

class AnimationManager;
class Cast;
class CastMemberCursor;
class ConfigFile;
class ConfigFileGame;
class ConfigFileSplash;
class ConfigFileVendor;
class Font;
class ImageResources;
class Registry;
class Script;
class WebUpdater;

/// The class that a game derives its application object from. It owns the settings, the window with its scene, the
/// audio device and the default fonts, and routes input to the scenes.
///
///     int main(int argc, char** argv) {
///         if (!Korvane::OkToRun(0, u"", true)) return 1;
///         auto game = std::make_unique<MyGame>();
///         const int code = Application::Execute(argc, argv);
///         game.reset();
///         Korvane::ExitChecks();
///         return code;
///     }
class KORVANE_API Korvane : public EventHandler, public Kv::GraphicsHost {
public:
    // Start-up and shutdown

    /// Whether the game may start; ask before making the application object. With `singleInstance`, false while the
    /// same user runs another copy of the executable, which standard error says; no message is shown. A `minimumOS`
    /// above 0 asks for a system at least as recent as Windows Vista. The text is not used.
    static bool OkToRun(int minimumOS, const std::u16string& text, bool singleInstance);

    /// Reads cfg/vendordetails.cfg, game.cfg, cfg/vendor.cfg and cfg/images.cfg from the working folder. There is no
    /// window, audio or font before `OnInit`.
    Korvane();
    ~Korvane() override;

    /// Opens the window, the audio device and the fonts. Without audio the game runs silent. The scene's input stays
    /// off until the shell, or the game, calls `AnimationManager::SetMasterInput`.
    bool OnInit(int argc, char** argv) override;
    /// Steps and draws the nested scenes and the main one.
    void DoIt() override;
    void OnExit() override;

    /// Call after deleting the application object: closes the log with its report of objects not cleaned up, and
    /// shows the message for a negative `quitCode`.
    static void ExitChecks();

    /// Null while there is no application object.
    static Korvane* GetApp() { return _theApp; }

    /// Shows `text` in a message box.
    static void ErrorMessage(const std::u16string& text);

    /// Sets the video mode and makes the main manager, which the application then owns. Null when there is no screen.
    virtual AnimationManager* CreateAnimationManager(bool fullScreen);

    /// The last step of `OnInit`.
    virtual void SetDialogAttributes() {}

    static Korvane* _theApp;

    // The system and the command line

    /// What `createExclusionName` makes a name unique for.
    enum ExclusionScope { ScopeNone = 0, ScopeDesktop = 1, ScopeLogonSession = 2, ScopeUser = 3 };
    static std::u16string createExclusionName(const std::u16string& name, int scope);

    /// Sets `_OSVersionNum` and `_OSVersionName`.
    static OS_VERSION DetermineOSVersion();
    OS_VERSION GetOSVersion();

    /// Takes the first argument that is not a switch as `_saveGameToLaunch`. When there is one, the working folder
    /// becomes the program's own, because a file manager starts the game from anywhere.
    bool WasLaunchedFromSaveGame();

    /// Called for "-op" with the place of its value in `_cmdLineArgList`. A missing value reads as empty.
    virtual void ParseOPParams(int /*argumentIndex*/) {}

    static constexpr int kMaxKeptArguments = 10;
    /// Counts every argument, the program included, also those that are not kept.
    static int _cmdLineNumArgs;
    /// The first ten arguments, program first, and one more entry that is always empty.
    static std::u16string _cmdLineArgList[kMaxKeptArguments + 1];
    static std::u16string _saveGameToLaunch;
    /// The executable's file name up to its first dot. Like `MutexName`, set by the single-instance check.
    static std::u16string ApplicationName;
    static std::u16string MutexName;
    static OS_VERSION _OSVersionNum;
    static std::u16string _OSVersionName;

    // What the application owns, and its script

    /// The main manager: the screen and its scene. Null before `OnInit`.
    AnimationManager* GetAnimationManager() const { return animationManager.get(); }
    ConfigFileGame* GetGameSettings() const { return gameSettings.get(); }
    ConfigFileVendor* GetVendorConfig() const { return vendorConfig; }
    Registry* GetRegistry() const { return registry.get(); }
    /// cfg/skin.cfg, opened by the first call.
    virtual ConfigFile* GetThemeConfig();

    /// The game's script, not owned. The manager that is to run it needs `AnimationManager::SetScript` as well.
    virtual void SetScript(Script* newScript);
    virtual Script* GetScript();

    /// Starts an HTTP request, after waiting for the previous one and deleting it. See `WebUpdater` for the arguments.
    virtual void CreateNewWebUpdater(int mode, const std::u16string& param1, const std::u16string& param2);
    /// The last request made, or null.
    WebUpdater* GetWebUpdater() const { return webUpdater; }
    /// Waits for the request, if there is one, and deletes it.
    void DeleteWebUpdater();

    // Loading. With `threaded`, these run on a loading thread.

    /// Asks the script to load the menu's resources.
    virtual int LoadMenuResources(bool threaded);
    virtual int LoadGameResources(bool /*threaded*/) { return 0; }
    virtual int LoadOtherResources(int /*kind*/, bool /*threaded*/) { return 0; }

    // Questions that a game may answer differently. `Kv::GraphicsHost` has more: images by URI, and embedding.

    virtual std::u16string GetGameName() { return u"None"; }
    /// A multiplayer game always starts in a window.
    virtual bool MultiplayerGame() { return false; }
    virtual bool AllowFadesWhenPaused() { return false; }
    /// The number of mixer channels, when game.cfg gives none.
    virtual int GetNumAudioChannels();

    // Settings from game.cfg

    virtual int GetAppWidth();
    virtual int GetAppHeight();
    /// The colour depth in bits: 16 or 32.
    virtual int GetAppBytesPerPixel();
    virtual int GetAudioBufferSize();
    /// In megahertz.
    virtual int GetCPUThreshold();
    virtual bool AllowDoubleBufferMode();
    virtual bool AllowLoadingThread();
    bool UsesPreCutFrames() override;

    // Picture and sound

    /// The format of the surface that the main scene paints into; null before `OnInit`.
    virtual SDL_PixelFormat* GetSWPixelFormat();
    /// Returns the previous setting, and repaints when it changes.
    virtual bool ToggleDropShadows(bool on);
    bool DrawsDropShadows() override { return DropShadowsAllowed(); }
    /// For this run only; `ConfigFileGame::SetHighDetail` stores the choice.
    virtual void SetHighDetail(bool high) { highDetailMode = high; }
    virtual bool GetHighDetail() { return highDetailMode; }
    /// `GetHighDetail` of the application object; true when there is none.
    static bool InHighDetail() { return !_theApp || _theApp->GetHighDetail(); }

    /// Whether the Flash player component is loaded, even if it could not be started.
    virtual bool IsFlashAvailable();
    SDL_Surface* RenderMovieSurface(const std::u16string& path, const Kv::Origin& namedAt) override;

    /// Volumes run from 0 to 128. Both return the mixer's previous volume.
    virtual int SetVolumeSounds(int volume);
    virtual int SetVolumeMusic(int volume);
    /// Resumes or pauses music and sounds.
    virtual void AudioFocus(bool focus);

    /// Makes resizable dialogs lay themselves out with the same margin all round.
    bool resizableDialogLayout = false;

    // Fonts, from cfg/fonts.cfg

    /// Makes the nine default fonts anew. The fonts they replace stay usable for as long as the scene lives.
    virtual void CreateFonts();
    virtual void CloseKorvaneFonts();
    virtual void CreateKorvaneFonts();

    /// The default fonts' file. The text is valid until the name changes.
    virtual const char16_t* GetDefaultFontName() { return defaultFontName.c_str(); }
    /// Takes effect with the next `CreateFonts`.
    void SetDefaultFontName(const std::u16string& file) { defaultFontName = file; }
    int GetDefaultFontSize() const { return defaultFontSize; }
    int GetDefaultSmallFontSize() const { return defaultSmallFontSize; }
    int GetDefaultDialogSize() const { return defaultDialogSize; }

    /// The application owns these. Null before `OnInit`.
    Font* fontNormal = nullptr;
    Font* fontBold = nullptr;
    Font* fontItalic = nullptr;
    Font* fontUnderline = nullptr;
    Font* smallFontNormal = nullptr;
    Font* smallFontBold = nullptr;
    Font* smallFontItalic = nullptr;
    Font* smallFontUnderline = nullptr;
    Font* dialogFontBold = nullptr;

    // The cursor. The system's own is hidden; the game's is a cast member.

    /// Makes the arrow, hand and wait cursor of the splash config. A former cursor becomes the caller's.
    virtual void CreateCursors(ConfigFileSplash* splash, Cast* cast);
    /// Null until `CreateCursors`, which the shell calls.
    CastMemberCursor* GetCursor() const { return cursor; }
    /// Also moves the cursor to the current cast.
    virtual void ShowCursor();
    virtual void HideCursor();
    virtual bool CursorVisible() { return cursorVisible; }
    /// Moves the pointer, and tells every scene.
    virtual void ForceMousePosition(int x, int y);

    /// Where a stick at this value would take the pointer. A stick's y points up.
    int JoystickXToMouseX(int stickX) const;
    int JoystickYToMouseY(int stickY) const;

    // The window

    /// `icon` is the caption of the minimised window, and the path of the icon's image. Some window managers take
    /// the icon only when it is set before `Korvane::OnInit`.
    virtual void SetTitle(const char16_t* title, const char16_t* icon);
    virtual void SetTitleBarOnly(const char16_t* title);
    virtual void IconifyWindow();
    virtual bool HasInputFocus() { return inputFocus; }

    /// Kept for the game. X11 never holds the main loop while the title bar is pressed, so the game runs on.
    virtual void SetPauseOnTitleBarClick(bool pause) { pauseOnTitleBarClick = pause; }
    virtual bool GetPauseOnTitleBarClick() { return pauseOnTitleBarClick; }

    /// Losing the focus stops the game clocks and the audio; regaining it starts them again.
    void OnInputFocus() override;
    void OnInputBlur() override;
    void OnMouseFocus() override;
    void OnMouseBlur() override;
    void OnMinimize() override;
    void ResetScreenMode() override;
    void OnRestore() override;
    void OnExpose() override;

    /// Leaves the clocks stopped when the focus returns or the window is restored.
    bool holdClocksOnFocus = false;

    // Input. It goes to the running nested scenes and then to the main one; pad input to the main one only.

    /// Alt+F4 quits.
    void OnKeyDown(SDLKey key, SDLMod modifiers, uint16_t unicode) override;
    void OnKeyUp(SDLKey key, SDLMod modifiers, uint16_t unicode) override;
    void OnMouseMove(uint16_t x, uint16_t y, int16_t xrel, int16_t yrel, bool left, bool right, bool middle,
                     bool fromJoystick) override;
    /// A button event at (0, 0), as a game pad makes them, happens at the cursor.
    void OnLButtonDown(uint16_t x, uint16_t y) override;
    void OnLButtonUp(uint16_t x, uint16_t y) override;
    void OnRButtonDown(uint16_t x, uint16_t y) override;
    void OnRButtonUp(uint16_t x, uint16_t y) override;
    void OnMButtonDown(uint16_t x, uint16_t y) override;
    void OnMButtonUp(uint16_t x, uint16_t y) override;
    void OnJoystickMove(uint8_t pad, uint8_t stick, uint8_t direction, int16_t x, int16_t y) override;
    void OnJoystickButtonDown(uint8_t pad, uint8_t button) override;
    void OnJoystickButtonUp(uint8_t pad, uint8_t button) override;
    void OnJoystickTrigger(uint8_t pad, uint8_t trigger, int16_t x, int16_t y) override;

    /// A flag for the game's own use.
    static bool WasAKeyPressed();
    static void AKeyWasPressed(bool pressed);

    // Scenes

    /// Pauses the running scenes, and with `audio` the sound and music too. `pauseButton` is what
    /// `AnimationManager::PauseButtonPressed` will report.
    virtual void PauseGame(bool audio, bool pauseButton);
    virtual void UnPauseGame(bool audio);

    /// Adds a nested scene, which is not owned, to those that run with the main one, or removes it.
    virtual void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add);
    /// Whether a nested scene is drawn and gets input: its host is active, and somewhere in the current cast.
    virtual bool AnimAllowedToRun(AnimationManager* manager);
    /// Neither reaches the nested scenes while a modal dialog is up.
    virtual void SecondaryAnimsMouseDown(uint16_t x, uint16_t y, int button);
    virtual void SecondaryAnimsMouseUp(uint16_t x, uint16_t y, int button);
    virtual void SecondaryAnimsRepaintAll();
    /// Starts or stops the clocks of the running nested scenes.
    virtual void SecondaryAnimsGameTime(bool run);

    /// Set it to have the next frame write the casts to the log.
    bool dumpCastsNextFrame = false;

    // The frame rate

    virtual void ShowFPS(bool show) { showFps = show; }
    virtual bool ShowFPS() { return showFps; }
    /// Records one measurement.
    virtual void SetFPS(int rate);
    virtual int GetFPS() { return lastFps; }
    /// The mean of the last 20 measurements; 0 until there are that many.
    virtual int GetMovingAverageFPS();

    // The current player, as the shell sets it

    virtual std::u16string GetPlayerFileName() { return playerFileName; }
    virtual std::u16string GetPlayerName() { return playerName; }
    virtual std::u16string GetPlayerNameOnly() { return playerNameOnly; }
    virtual std::u16string GetPlayerLocation() { return playerLocation; }
    virtual void SetPlayerLocation(const std::u16string& location) { playerLocation = location; }
    int GetPlayerRating() const { return playerRating; }
    virtual void SetPlayerRating(int rating) { playerRating = rating; }

    /// The index of the first range that holds `rating` (-1 for none) plus `offset`; -1 when that is no index.
    int GetTitleIndexWithRating(int rating, int offset) const;
    /// Empty when there is no such title.
    std::u16string GetPlayerTitle(int rating, int offset) const;
    /// (-1, -1) when there is no such range.
    KvPoint GetPlayerTitleRange(int rating, int offset) const;
    void AddPlayerTitle(const std::u16string& title, const KvPoint& range);
    /// These two replace entries, and never add one.
    void SetPlayerTitle(int rating, const std::u16string& title);
    void SetPlayerTitleRange(int index, const KvPoint& range);

    std::u16string playerFileName;
    /// The name as it is shown; `playerNameOnly` is the bare one.
    std::u16string playerName;
    std::u16string playerNameOnly;
    std::u16string playerLocation;
    int playerRating = 1500;
    /// Two parallel tables. A range runs from x up to, but not including, y. The menu's loading thread adds to them:
    /// while it runs, use only the operations above, which lock.
    std::vector<std::u16string> playerTitles;
    std::vector<KvPoint> playerTitleRanges;

    // Saved games

    /// Makes the folder for the saved games of `game`, under the home folder, and writes its path to `out`, which
    /// holds `size` characters. Returns 1, or 0 on failure.
    int GetSavedGamesPath(char16_t* out, int size, const std::u16string& game);

    /// Writes `name`.`extension` in that folder: a header (see app/RichSavedGame.h), whatever
    /// `WriteRichSavedGameAppData` writes, and the bytes of the thumbnail file if it can be read. `thumbnailOffset`
    /// is stored as given. Returns 1; or 0, and then an earlier save of that name is untouched.
    int WriteRichSavedGame(const std::u16string& name, const std::u16string& extension, const std::u16string& game,
                           int thumbnailOffset, const std::u16string& guidText, const std::u16string& thumbnailPath);
    /// Writes the game's own data. `fileHandle` is a `FILE*`; leave it open.
    virtual void WriteRichSavedGameAppData([[maybe_unused]] void* fileHandle) {}

    // Random numbers. Bounds are inclusive, in either order.

    /// Seeds `RandInt` and `RandFloat`, which otherwise give the same sequence in every run.
    static void SetSeed(unsigned newSeed);
    static int RandInt(int low, int high);
    static float RandFloat(float low, float high);
    /// From a better generator, which differs from run to run.
    static uint32_t RandInt32(uint32_t low, uint32_t high);
    /// A random number that identifies this run.
    virtual int GetSessionId() { return sessionId; }

protected:
    void OnCloseRequest() override;
    void DispatchInputFocus(bool gained, bool minimizing) override;

    std::unique_ptr<AnimationManager> animationManager;
    std::unique_ptr<ConfigFileGame> gameSettings;
    std::unique_ptr<ConfigFile> themeConfig;
    std::unique_ptr<ImageResources> imageResources;
    std::unique_ptr<Registry> registry;
    // The application owns these three as well.
    ConfigFileVendor* vendorConfig = nullptr;
    WebUpdater* webUpdater = nullptr;
    Kv::Weak<CastMemberCursor> cursor;

    Kv::Weak<Script> script;

    std::vector<Kv::Weak<AnimationManager>> secondaryManagers;
    bool secondaryManagersChanged = false;

    std::u16string defaultFontName;
    int defaultFontSize = 16;
    int defaultSmallFontSize = 12;
    int defaultDialogSize = 16;

    bool cursorVisible = true;
    /// The pointer left the window with the cursor over a movie that takes the mouse, so the cursor was not hidden.
    bool mouseOverFlashWindow = false;
    bool inputFocus = true;
    /// From a loss of focus until the next key other than Delete, which is dropped meanwhile.
    bool focusLostSinceKey = false;
    bool pauseOnTitleBarClick = true;
    bool highDetailMode = true;
    int sessionId = 0;

    bool showFps = false;
    int fpsSampleCount = 0;
    int lastFps = 0;
    int averageFps = 0;
    /// Oldest first.
    std::array<int, 20> fpsRing{};

private:
    // The steps of starting and stopping
    static bool IsVistaOrLater();
    static bool ReturnToMediaCenter();
    static void SplitCommandLine();
    void ApplySwitches();
    void ReadVendorDetails();
    void ReadVendorConfig();
    void StartUpdateCheck();
    bool OpenScreen();
    SDL_Surface* SetFirstVideoMode(bool fullScreen);
    void OpenAudio();
    bool OpenFonts();
    void ReadFontsFile();
    void CreateRegisteredFonts(ConfigFile* file);
    void CloseVendorConfig();
    void StopWebUpdater();

    // Movies
    static void PrepareMovies();
    void StartMovies();
    static void StopMovies();
    bool InitFlashPlayer();
    void DumpFlashVersion();
    static void FreeFlashPlayer();
    static void SetMovieVolume(int volume);
    static void PostButtonToMovies(int x, int y, bool down);
    void RepostMotionForMovies(int x, int y);
    static bool IsOverMovie(int x, int y);

    // Scenes
    bool InCurrentCast(AnimationManager* manager);
    void StepNestedScenes();
    void RenderNestedScenes();
    void StartClocks();
    void RepaintScenes();
    bool IsRegistered(const AnimationManager* manager) const;
    void ForEachNestedScene(const auto& action);
    void ForEachRunningNestedScene(const auto& action);
    void ForEachRunningScene(const auto& action);

    // The pointer
    KvPoint PointerPosition() const;
    KvPoint MovePointerByStick(int stickX, int stickY);
    void RouteButton(uint16_t x, uint16_t y, int button, bool down);

    /// Fonts that were closed or replaced, which members of the scene may still use.
    std::vector<std::unique_ptr<Font>> _closedFonts;
    bool windowClosing = false;
    static bool _launchedFromMediaCenter;
};
