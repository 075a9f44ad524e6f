#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"

/// The settings of `game.cfg`, section [game]. Each field is read from the key of its name in lower case.
///
/// The file is optional and never enciphered. The setters store a field and its key; the file changes with `flush`,
/// at a later `Flush`, or when this object dies.
///
/// The game may read keys of its own from [game]. With "usedebugvar", those that neither the library nor the game has
/// read are named in the log when this object dies.
class KORVANE_API ConfigFileGame : public ConfigFile {
public:
    /// Also applies "stretchwidescreen" to the video wrapper, and "usedebugvar" to every `Debug` made from now on.
    explicit ConfigFileGame(const std::u16string& path);

    /// Volumes are limited to 0 to 127.
    void SetMusicVolume(int volume, bool flush);
    void SetSoundsVolume(int volume, bool flush);
    void SetVoiceVolume(int volume, bool flush);
    /// Also turns the processor check off for later runs, so that it does not overrule this choice.
    void SetHighDetail(bool detail, bool flush);
    void SetFullScreen(bool full, bool flush);
    void SetAllowDoubleBuffered(bool allow, bool flush);

    int musicVol;
    int soundsVol;
    int voiceVol;
    bool highDetail;
    bool fullScreen;
    bool betaTracker;
    bool fps;
    bool checkCpu;          ///< Measure the processor at the start, and choose the detail by it.
    int cpuThreshold;       ///< High detail above these megahertz.
    int cpuSbThreshold;     ///< No double buffering below these megahertz.
    int videoMemThreshold;  ///< The video memory, in kilobytes, that double buffering needs.
    int appBytesPerPixel;   ///< In bits, despite its name: 16 or 32.
    int appWidth;
    int appHeight;
    int testSlow;       ///< Above 0 imitates a slow machine.
    int audioChannels;  ///< 0 or less leaves the number to the application.
    bool allowLoadingThread;
    bool allowDoubleBuffered;
    int audioBufferSize;  ///< In sample frames.
    bool allowWebUpdater;
    int scrollBackground;
    int paintAll;                ///< Not 0 repaints the whole screen in every frame.
    int windowsDelay;            ///< The milliseconds slept in each frame.
    int useNewSetFrame;          ///< Not 0 cuts sprite sheets into their frames when they load.
    int useCastAnimateTryCatch;  ///< Not 0 catches what a member throws while it animates.
    int stretchWideScreen;       ///< 0 letterboxes the full screen instead of stretching it.
    bool splashBypass;

private:
    void Store(const char16_t* key, int value, bool flush);
};
