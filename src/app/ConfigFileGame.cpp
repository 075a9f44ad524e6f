#include "app/ConfigFileGame.h"

#include <algorithm>

#include "foundation/FileIo.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "foundation/WaitingLines.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

constexpr char16_t kSection[] = u"game";
constexpr int kDefaultVolume = 64;

int LimitVolume(int volume) {
    return std::clamp(volume, 0, 127);
}

int LimitAudioBuffer(int size) {
    return std::clamp(size, 256, 4096) / 4 * 4;
}

}  // namespace

ConfigFileGame::ConfigFileGame(const std::u16string& path)
    : ConfigFile(path, /*pause=*/false, /*plain=*/true, /*twinRequired=*/false, /*optional=*/true) {
    _typeLabel = u"ConfigFileGame";
    _encoding = Encoding::Ansi;

    const Kv::Section settings(*this, kSection);

    musicVol = LimitVolume(settings.Int(u"musicvol", kDefaultVolume));
    soundsVol = LimitVolume(settings.Int(u"soundsvol", kDefaultVolume));
    voiceVol = LimitVolume(settings.Int(u"voicevol", kDefaultVolume));
    highDetail = settings.Flag(u"highdetail", true);
    fullScreen = settings.Flag(u"fullscreen", true);
    betaTracker = settings.Flag(u"betatracker", false);
    fps = settings.Flag(u"fps", false);
    checkCpu = settings.Flag(u"checkcpu", true);
    cpuThreshold = settings.Int(u"cputhreshold", 400);
    appBytesPerPixel = settings.Int(u"appbytesperpixel", 32);
    appWidth = settings.Int(u"appwidth", 800);
    appHeight = settings.Int(u"appheight", 600);
    testSlow = settings.Int(u"testslow", 0);
    audioChannels = settings.Int(u"audiochannels", 0);
    cpuSbThreshold = settings.Int(u"cpusbthreshold", 800);
    videoMemThreshold = settings.Int(u"videomemthreshold", 4096);
    allowLoadingThread = settings.Flag(u"allowloadingthread", true);
    allowDoubleBuffered = settings.Flag(u"allowdoublebuffered", true);
    allowWebUpdater = settings.Flag(u"allowwebupdater", false);
    audioBufferSize = LimitAudioBuffer(settings.Int(u"audiobuffersize", 1024));
    useCastAnimateTryCatch = settings.Int(u"usecastanimatetrycatch", 1);
    windowsDelay = settings.Int(u"windowsdelay", 1);
    scrollBackground = settings.Int(u"scrollbackground", 0);
    paintAll = settings.Int(u"paintall", 0);
    useNewSetFrame = settings.Int(u"usenewsetframe", 0);
    stretchWideScreen = settings.Int(u"stretchwidescreen", 1);
    // The first movie reads it, and a run may show none.
    settings.Knows(u"useflashalpha");
    if (scrollBackground == 1) paintAll = 1;
    SDL_VideoWrapper::ForceStretch(stretchWideScreen);

    const bool useDebugVar = settings.Int(u"usedebugvar", 0) == 1;
    splashBypass = settings.Real(u"splashbypass", 0) >= 1;
    Debug::UseDebugVar(useDebugVar);
    // The game reads keys of its own here, for as long as the settings live. This object was made before the flag was
    // known.
    Kv::ReportUnreadKeysWhenGone(useDebugVar, settings);
    Kv::ReportUnreadSectionsWhenGone(useDebugVar, *this);
    // The settings were read before they could say whether a copy of them in the data folder, or their own bad lines,
    // are to be reported.
    Kv::LogWaitingLines();
    // A flush of an earlier run leaves a copy that wins over the game's own file from then on, with whatever it says of
    // the log's diagnostics. Beside the line that says where the log is, since the log itself may not say so.
    Kv::AnnounceCopyInPlaceOf(path);
}

void ConfigFileGame::SetMusicVolume(int volume, bool flush) {
    musicVol = LimitVolume(volume);
    Store(u"musicvol", musicVol, flush);
}

void ConfigFileGame::SetSoundsVolume(int volume, bool flush) {
    soundsVol = LimitVolume(volume);
    Store(u"soundsvol", soundsVol, flush);
}

void ConfigFileGame::SetVoiceVolume(int volume, bool flush) {
    voiceVol = LimitVolume(volume);
    Store(u"voicevol", voiceVol, flush);
}

void ConfigFileGame::SetHighDetail(bool detail, bool flush) {
    highDetail = detail;
    Store(u"highdetail", detail, false);
    Store(u"checkcpu", 0, flush);
}

void ConfigFileGame::SetFullScreen(bool full, bool flush) {
    fullScreen = full;
    Store(u"fullscreen", full, flush);
}

void ConfigFileGame::SetAllowDoubleBuffered(bool allow, bool flush) {
    allowDoubleBuffered = allow;
    Store(u"allowdoublebuffered", allow, flush);
}

void ConfigFileGame::Store(const char16_t* key, int value, bool flush) {
    Write(kSection, key, value);
    if (flush) Flush();
}
