#include "app/ConfigFileGame.h"

#include <algorithm>

#include "foundation/FileIo.h"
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

    const auto number = [this](const char16_t* key, int fallback) { return Value(kSection, key, fallback).ToDouble(); };
    const auto integer = [&](const char16_t* key, int fallback) { return Kv::ToInt(number(key, fallback)); };
    const auto flag = [&](const char16_t* key, bool fallback) { return number(key, fallback) != 0; };

    musicVol = LimitVolume(integer(u"musicvol", kDefaultVolume));
    soundsVol = LimitVolume(integer(u"soundsvol", kDefaultVolume));
    voiceVol = LimitVolume(integer(u"voicevol", kDefaultVolume));
    highDetail = flag(u"highdetail", true);
    fullScreen = flag(u"fullscreen", true);
    betaTracker = flag(u"betatracker", false);
    fps = flag(u"fps", false);
    checkCpu = flag(u"checkcpu", true);
    cpuThreshold = integer(u"cputhreshold", 400);
    appBytesPerPixel = integer(u"appbytesperpixel", 32);
    appWidth = integer(u"appwidth", 800);
    appHeight = integer(u"appheight", 600);
    testSlow = integer(u"testslow", 0);
    audioChannels = integer(u"audiochannels", 0);
    cpuSbThreshold = integer(u"cpusbthreshold", 800);
    videoMemThreshold = integer(u"videomemthreshold", 4096);
    allowLoadingThread = flag(u"allowloadingthread", true);
    allowDoubleBuffered = flag(u"allowdoublebuffered", true);
    allowWebUpdater = flag(u"allowwebupdater", false);
    audioBufferSize = LimitAudioBuffer(integer(u"audiobuffersize", 1024));
    useCastAnimateTryCatch = integer(u"usecastanimatetrycatch", 1);
    windowsDelay = integer(u"windowsdelay", 1);
    scrollBackground = integer(u"scrollbackground", 0);
    paintAll = integer(u"paintall", 0);
    useNewSetFrame = integer(u"usenewsetframe", 0);
    stretchWideScreen = integer(u"stretchwidescreen", 1);
    if (scrollBackground == 1) paintAll = 1;
    SDL_VideoWrapper::ForceStretch(stretchWideScreen);

    const bool useDebugVar = integer(u"usedebugvar", 0) == 1;
    splashBypass = number(u"splashbypass", 0) >= 1;
    Debug::UseDebugVar(useDebugVar);
    // The settings were read before they could say whether a copy of them in the data folder is to be reported.
    Kv::ReportHiddenFiles();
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
