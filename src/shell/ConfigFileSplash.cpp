#include "shell/ConfigFileSplash.h"

#include <algorithm>

ConfigFileSplash::ConfigFileSplash(const std::u16string& path) : ConfigFile(path) {
    SetName(u"ConfigFileSplash");

    const std::u16string section = u"background";
    image = Value(section, u"img", kNoDefault).Text();
    fadeTime = Value(section, u"fadetime", kNoDefault).ToInt();
    music = Value(section, u"music", u"").Text();
    musicOrigin = Where(section, u"music");
    noMenu = Value(section, u"nomenu", 0).ToBool();
    defaultFont = Value(section, u"defaultfont", u"fonts/arial.ttf").Text();
    cursorsUsePerPixelAlpha = Value(section, u"cursorsuseperpixelalpha", 0).ToBool();
    cursorShadow = ValueAsPoint(section, u"cursorshadow", KvPoint(4, 4));

    arrowCursor = ReadCursor(u"arrowcursor");
    handCursor = ReadCursor(u"handcursor");
    waitCursor = ReadCursor(u"waitcursor");
}

SplashCursorData ConfigFileSplash::ReadCursor(const std::u16string& section) const {
    return {
        .image = Value(section, u"img", kNoDefault).Text(),
        .imageOrigin = Where(section, u"img"),
        .frames = Value(section, u"frames", kNoDefault).ToInt(),
        .hotspot = ValueAsPoint(section, u"hotspot", KvPoint(0, 0)),
        .loopDelay = Value(section, u"loopdelay", 32).ToInt(),
        .loopSpeed = Value(section, u"loopspeed", 32).ToInt(),
    };
}

ConfigFileSplash::Page ConfigFileSplash::GetPage(int number) const {
    const std::u16string section = u"splashpages";
    const std::u16string imageKey = Kv::Format(u"splash%dimg", number);
    return {
        .image = Value(section, imageKey, u"").Text(),
        .imageOrigin = Where(section, imageKey),
        // A script's delay of 0 never falls due, and the page would stay for ever.
        .displayTime = std::max(1, Value(section, Kv::Format(u"splash%ddisplaytime", number), 2000).ToInt()),
        .fadeTime = Value(section, Kv::Format(u"splash%dfadetime", number), 700).ToInt(),
    };
}
