// Start-up and shutdown.

#include "app/Korvane.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/Script.h"
#include "audio/Audio.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/CastMember.h"
#include "cast/CastMemberCursor.h"
#include "foundation/RandomSources.h"
#include "foundation/Rectangle.h"
#include "foundation/Registry.h"
#include "foundation/Section.h"
#include "graphics/Font.h"
#include "graphics/ImageResources.h"
#include "graphics/InstalledGraphicsHost.h"
#include "graphics/SDL_VideoWrapper.h"
#include "platform/Clipboard.h"
#include "platform/GameWindow.h"

namespace {

// Passed to `Audio::Open` together with signed 16-bit samples, so one second of sound takes 22050
// * 2 channels * 2 bytes = 88200 bytes.
constexpr int kSampleRate = 22050;
constexpr int kStereo = 2;

// A code without a case gives an empty text rather than null, because `ErrorMessage` builds a
// string from the result.
const char16_t* ExitMessage(int code) {
    switch (code) {
        case Kv::ExitCode::SdlFailed: return u"SDL initialization failed.";
        case Kv::ExitCode::SecondApplication: return u"Only one copy of the game can run.";
        case Kv::ExitCode::InitFailed: return u"Initialization failed.";
        case Kv::ExitCode::NoApplication:
        case Kv::ExitCode::InternalError:
        case Kv::ExitCode::OtherInternalError: return u"Internal error.";
        default: return u"";
    }
}

// SDL describes the best available mode in `vfmt` only until a video mode is set, so this has to
// run before `SetFirstVideoMode`.
void LogVideoHardware(const Debug& log, const SDL_VideoInfo& info) {
    log.DebugOut(u"Hardware Surfaces available: ", info.hw_available);
    log.DebugOut(u"Video memory available: ", static_cast<int>(info.video_mem));
    log.DebugOut(u"Best supported Display Mode: BitsPP: ", info.vfmt->BitsPerPixel);
}

void LogScreen(const Debug& log, const SDL_Surface& screen) {
    const SDL_PixelFormat& format = *screen.format;
    // Every value goes through `uint32_t` and then `int`: a flag test logs as 0 or 1, and a mask
    // with its top bit set turns negative, so 0xFF000000 arrives as -16777216.
    const std::pair<const char16_t*, uint32_t> lines[] = {
        {u"Video memory available after screen surface created: ", SDL_VideoWrapper::SDL_GetVideoInfo()->video_mem},
        {u"fullScreen set: ", (screen.flags & SDL_FULLSCREEN) != 0},
        {u"doublebuf set: ", (screen.flags & SDL_DOUBLEBUF) != 0},
        {u"hwsurface set: ", (screen.flags & SDL_HWSURFACE) != 0},
        {u"Display format: BitsPerPixel: ", format.BitsPerPixel},
        {u"Display format: Rmask: ", format.Rmask},
        {u"Display format: Gmask: ", format.Gmask},
        {u"Display format: Bmask: ", format.Bmask},
        {u"Display format: Amask: ", format.Amask},
        {u"Display format: Rloss: ", format.Rloss},
        {u"Display format: Gloss: ", format.Gloss},
        {u"Display format: Bloss: ", format.Bloss},
        {u"Display format: Aloss: ", format.Aloss},
        {u"Display format: Rshift: ", format.Rshift},
        {u"Display format: Gshift: ", format.Gshift},
        {u"Display format: Bshift: ", format.Bshift},
        {u"Display format: Ashift: ", format.Ashift},
    };
    for (const auto& [label, value] : lines) log.DebugOut(label, static_cast<int>(value));
    Debug::DebugFlush();
}

}  // namespace

Korvane* Korvane::_theApp = nullptr;

// `_theApp` is set first, so `GetApp` already answers during the rest of construction, while the
// settings and the registry are still null. Virtual calls made from here reach the versions of
// this class, not a game's overrides.
Korvane::Korvane() {
    _theApp = this;
    Kv::InstallGraphicsHost(this);
    Canvas::SetDefaultPixelFormat(nullptr);
    WasLaunchedFromSaveGame();

    // First, because it names the data folder, where the player's own copies of the other files lie.
    ReadVendorDetails();
    gameSettings = std::make_unique<ConfigFileGame>(u"game.cfg");
    _useDebugVar = Kv::Section(*gameSettings, u"game").Int(u"usedebugvar", 0) != 0;
    ReadVendorConfig();
    imageResources = std::make_unique<ImageResources>(u"cfg/images.cfg", u"images", true);
    registry = std::make_unique<Registry>();

    Kv::Random::ReseedTwister();
    // Drawn after the reseeding so that it differs between runs. The upper bound of `INT_MAX`
    // keeps the unsigned result from turning negative in the cast.
    sessionId = static_cast<int>(RandInt32(0, INT_MAX));
    PrepareMovies();
}

Korvane::~Korvane() {
    Korvane::CloseKorvaneFonts();
    themeConfig.reset();
    ConfigFile::DeleteGlobalConfigs();
    gameSettings->Flush();
    CloseVendorConfig();
    StopWebUpdater();

    Channel::Allocate(0);
    Audio::Close();

    // Members use the fonts and the settings to the last.
    delete cursor.Get();
    animationManager.reset();
    Canvas::SetDefaultPixelFormat(nullptr);  // It was the format of the manager's screen or buffer.
    // Closed fonts are freed only now, since the cursor and the scene's members that could still
    // point to them are gone.
    _closedFonts.clear();
    gameSettings.reset();

    ConfigFile::DestroyRegisteredFonts();
    // SDL_ttf must outlive its fonts, so it quits after the closed and the registered ones have
    // been released.
    if (TTF_WasInit()) TTF_Quit();
    registry.reset();
    secondaryManagers.clear();

    Kv::Platform::ReleaseClipboard();
    SDL_VideoWrapper::SDL_Quit();
    StopMovies();
    imageResources.reset();
    // Another application object may have taken the pointer since, and it must stay reachable.
    if (_theApp == this) _theApp = nullptr;
}

bool Korvane::OnInit(int argc, char** argv) {
    ApplySwitches();
    ConfigFile::LoadGlobals();
    Application::OnInit(argc, argv);

    SDL_ShowCursor(SDL_DISABLE);
    if (!IsEmbeddedInQuorlHost()) Kv::Platform::CentreGameWindow();
    StartMovies();
    StartUpdateCheck();

    // The screen and the fonts are required and end the start when they fail; the audio step in
    // between reports no result. `SetDialogAttributes` comes last so that an override finds all of
    // them open.
    if (!OpenScreen()) return false;
    OpenAudio();
    if (!OpenFonts()) return false;
    SetDialogAttributes();
    return true;
}

bool Korvane::OpenScreen() {
    // A firewall's question about the first connection would be hidden behind a full screen.
    const bool goesOnline = MultiplayerGame() || gameSettings->allowWebUpdater;
    // With `fullScreen` set and the web updater allowed, for example, the argument is false and
    // the game starts in a window.
    animationManager.reset(CreateAnimationManager(gameSettings->fullScreen && !goesOnline));
    if (!animationManager) return false;

    animationManager->SetMasterInput(false);
    // Replaces the screen's format, set by `CreateAnimationManager`, with that of the surface the
    // main scene paints into.
    Canvas::SetDefaultPixelFormat(GetSWPixelFormat());
    return true;
}

AnimationManager* Korvane::CreateAnimationManager(bool fullScreen) {
    SDL_Surface* screen = nullptr;
    if (const SDL_VideoInfo* info = SDL_VideoWrapper::SDL_GetVideoInfo()) {
        LogVideoHardware(*this, *info);
        DebugOut(u"Session ID", sessionId);
        Kv::Rectangle::SetScreenWH(GetAppWidth(), GetAppHeight());
        screen = SetFirstVideoMode(fullScreen);
    }
    // Missing video information and a failed mode both end here, as `screen` is null in either
    // case.
    if (!screen) {
        DebugOut(u"Could not create primary Video Surface.");
        DebugFlush();
        return nullptr;
    }

    Canvas::SetDefaultPixelFormat(screen->format);
    // There is no cursor until `CreateCursors` has run, so an earlier call skips this.
    if (cursor) cursor->ConfineToLetterbox();
    LogScreen(*this, *screen);
    // The flag is read back from the surface, so the manager learns the mode it got rather than
    // the one asked for.
    return new AnimationManager(this, screen, (screen->flags & SDL_FULLSCREEN) != 0, true);
}

// Always sets a 32-bit mode first. If `GetAppBytesPerPixel` gives 16, that surface is then dropped
// and a second mode of 16 bits is set; any other value keeps the first. Null when the last attempt
// fails, and a failure at 32 bits is not followed by one at 16.
SDL_Surface* Korvane::SetFirstVideoMode(bool fullScreen) {
    const auto setMode = [&](int bitsPerPixel) {
        return SDL_VideoWrapper::SDL_SetVideoModeWrapper(fullScreen, GetAppWidth(), GetAppHeight(), bitsPerPixel,
                                                         fullScreen ? SDL_FULLSCREEN : 0);
    };

    SDL_Surface* screen = setMode(32);
    if (!screen) return nullptr;

    // The first default of a run is kept as the 32-bit format, also in a game of 16 bits.
    Canvas::SetDefaultPixelFormat(screen->format);
    if (GetAppBytesPerPixel() != 16) return screen;

    Canvas::SetDefaultPixelFormat(nullptr);  // The format goes with its surface.
    SDL_VideoWrapper::SDL_FreeSurface(SDL_VideoWrapper::SDL_GetVideoSurface());
    return setMode(16);
}

// No failure in here stops the start: each is logged, and the game goes on with whatever did open.
void Korvane::OpenAudio() {
    if (!Audio::Open(GetAudioBufferSize(), kSampleRate, AUDIO_S16LSB, kStereo)) {
        DebugError(-1, u"Failed to Open Audio");
        Music::MusicOff();
    }

    // A positive count in the settings wins; 0 or less leaves the choice to the game's
    // `GetNumAudioChannels`.
    const int channels = gameSettings->audioChannels > 0 ? gameSettings->audioChannels : GetNumAudioChannels();
    if (!Channel::Allocate(channels)) {
        DebugError(-1, u"Could not Allocate all requested sound channels. Some may have initialized");
    }
}

void Korvane::OnExit() {
    windowClosing = true;
    Application::OnExit();
    // Comes last, so the exit does not go on before the script's threads have been waited for.
    if (script) script->WaitOnThreads();
}

// Static, because the application object is already gone. The global sounds and channels are
// deleted before the log closes, so that its report does not count them as left over.
void Korvane::ExitChecks() {
    Sound::DeleteGlobals();
    Channel::DeleteGlobals();
    CloseDebugFile();
    if (quitCode < 0) ErrorMessage(ExitMessage(quitCode));
    if (_launchedFromMediaCenter) ReturnToMediaCenter();
}

// The pointer stays the application's property, and the destructor releases it; callers must not
// delete it.
ConfigFile* Korvane::GetThemeConfig() {
    if (!themeConfig) themeConfig = std::make_unique<ConfigFile>(u"cfg/skin.cfg");
    return themeConfig.get();
}

void Korvane::SetScript(Script* newScript) {
    script = newScript;
}

Script* Korvane::GetScript() {
    return script;
}

int Korvane::LoadMenuResources(bool threaded) {
    // Gives 0 without a script. The script is told to use a thread only if both the caller and
    // `AllowLoadingThread` agree, so `threaded` alone is not enough.
    return script ? script->LoadMenuResources(threaded && AllowLoadingThread()) : 0;
}
