#pragma once

#include <string>

#include "foundation/ConfigFile.h"

/// The settings of `game.cfg`, section [game]. Each field is read from the key of its name in lower case.
///
/// The file is optional and never enciphered. The setters store a field and its key; the file changes with `flush`,
/// at a later `Flush`, or when this object dies.
class ConfigFileGame : public ConfigFile {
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
    int audioChannels;    ///< 0 or less leaves the number to the application.
    int audioBufferSize;  ///< In sample frames.

    int appWidth;
    int appHeight;
    int appBytesPerPixel;  ///< In bits, despite its name: 16 or 32.
    bool fullScreen;
    int stretchWideScreen;  ///< 0 letterboxes the full screen instead of stretching it.
    bool highDetail;
    bool allowDoubleBuffered;
    int videoMemThreshold;  ///< The video memory, in kilobytes, that double buffering needs.
    int scrollBackground;
    int paintAll;        ///< Not 0 repaints the whole screen in every frame.
    int windowsDelay;    ///< The milliseconds slept in each frame.
    int useNewSetFrame;  ///< Not 0 cuts sprite sheets into their frames when they load.

    bool checkCpu;       ///< Measure the processor at the start, and choose the detail by it.
    int cpuThreshold;    ///< High detail above these megahertz.
    int cpuSbThreshold;  ///< No double buffering below these megahertz.

    bool allowLoadingThread;
    bool allowWebUpdater;
    bool betaTracker;
    bool splashBypass;

    bool fps;
    int testSlow;                ///< Above 0 imitates a slow machine.
    int useCastAnimateTryCatch;  ///< Not 0 catches what a member throws while it animates.

private:
    void Store(const char16_t* key, int value, bool flush);
};
