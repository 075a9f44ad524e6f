#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"
#include "foundation/KvPoint.h"
#include "foundation/Origin.h"

/// One animated mouse cursor.
struct KORVANE_API SplashCursorData {
    std::u16string image;    ///< A sprite sheet of one row.
    Kv::Origin imageOrigin;  ///< Where `image` is named, for the log.
    int frames = 0;
    KvPoint hotspot;
    int loopDelay = 0;
    int loopSpeed = 0;
};

/// `cfg/splash.cfg`: the splash screen, the pages after it, the default font and the cursors.
///
/// The game may read keys of its own from [background] and the cursors' sections. With "usedebugvar", the keys of those
/// sections that nothing has read are named in the log when this object dies.
class KORVANE_API ConfigFileSplash : public ConfigFile {
public:
    struct Page {
        std::u16string image;    ///< Empty after the last page.
        Kv::Origin imageOrigin;  ///< Where `image` is named, for the log.
        int displayTime = 0;     ///< In ms, at least 1.
        int fadeTime = 0;        ///< In ms, for each of its two fades.
    };

    explicit ConfigFileSplash(const std::u16string& path);

    /// Reads an extra page from [splashpages]. The splash itself is page 1.
    Page GetPage(int number) const;

    std::u16string image;  ///< For the game's `CreateSplashObjects`; the shell does not draw it.
    int fadeTime = 0;      ///< In ms.
    bool noMenu = false;   ///< The game starts right after the splash.
    std::u16string music;
    Kv::Origin musicOrigin;  ///< Where `music` is named, for the log.
    std::u16string defaultFont;

    bool cursorsUsePerPixelAlpha = false;
    KvPoint cursorShadow;
    SplashCursorData arrowCursor;
    SplashCursorData handCursor;
    SplashCursorData waitCursor;
};
