#include "shell/ConfigFileSplash.h"

#include <algorithm>

#include "foundation/Misses.h"
#include "foundation/Section.h"

namespace {

SplashCursorData ReadCursor(const Kv::Section& cursor) {
    const Kv::Named image = cursor.Name(u"img", ConfigFile::kNoDefault);
    SplashCursorData data{
        .image = image.text,
        .imageOrigin = image.origin,
        .frames = cursor.RequiredInt(u"frames"),
        .hotspot = cursor.Point(u"hotspot", KvPoint(0, 0)),
        .loopDelay = cursor.Int(u"loopdelay", 32),
        .loopSpeed = cursor.Int(u"loopspeed", 32),
    };
    Kv::ReportUnreadKeysWhenGone(cursor.Config(), cursor);
    return data;
}

}  // namespace

// The game may read keys and sections of its own, so they are judged when it is gone. The pages are not: the shell
// reads them one by one, and skips them when the splash is cut short.
ConfigFileSplash::ConfigFileSplash(const std::u16string& path) : ConfigFile(path) {
    SetName(u"ConfigFileSplash");

    const Kv::Section background(*this, u"background");
    image = background.Required(u"img").Text();
    fadeTime = background.RequiredInt(u"fadetime");
    const Kv::Named musicFile = background.Name(u"music");
    music = musicFile.text;
    musicOrigin = musicFile.origin;
    noMenu = background.Flag(u"nomenu");
    defaultFont = background.Text(u"defaultfont", u"fonts/arial.ttf");
    cursorsUsePerPixelAlpha = background.Flag(u"cursorsuseperpixelalpha");
    cursorShadow = background.Point(u"cursorshadow", KvPoint(4, 4));
    Kv::ReportUnreadKeysWhenGone(*this, background);

    arrowCursor = ReadCursor({*this, u"arrowcursor"});
    handCursor = ReadCursor({*this, u"handcursor"});
    waitCursor = ReadCursor({*this, u"waitcursor"});
    Kv::Section(*this, u"splashpages").Skip();
    Kv::ReportUnreadSectionsWhenGone(*this, *this);
}

ConfigFileSplash::Page ConfigFileSplash::GetPage(int number) const {
    // A lookup changes nothing but what counts as read.
    const Kv::Section pages(const_cast<ConfigFileSplash&>(*this), u"splashpages");
    const Kv::Named image = pages.Name(Kv::Format(u"splash%dimg", number));
    return {
        .image = image.text,
        .imageOrigin = image.origin,
        // A script's delay of 0 never falls due, and the page would stay for ever.
        .displayTime = std::max(1, pages.Int(Kv::Format(u"splash%ddisplaytime", number), 2000)),
        .fadeTime = pages.Int(Kv::Format(u"splash%dfadetime", number), 700),
    };
}
