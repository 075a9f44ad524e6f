/*
 * Finds the screen's size, from the X server when SDL draws on X11 and from SDL's video info
 * otherwise. `DesktopSize` keeps SDL's last answer from before a video surface existed, while
 * `DisplaySize` asks afresh.
 */
#include "platform/Desktop.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>
#include <string_view>

namespace Kv::Platform {
namespace {

// A connection of its own each time, because Xlib reads the screen's size only when it connects.
std::optional<ScreenSize> X11Size() {
    Display* display = SdlDrawsOnX11() ? XOpenDisplay(nullptr) : nullptr;
    if (!display) return std::nullopt;

    const int screen = XDefaultScreen(display);
    const ScreenSize size{XDisplayWidth(display, screen), XDisplayHeight(display, screen)};
    XCloseDisplay(display);
    return size;
}

ScreenSize SdlSize() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    return info ? ScreenSize{info->current_w, info->current_h} : ScreenSize{};
}

}  // namespace

bool SdlDrawsOnX11() {
    char driver[16];
    return SDL_VideoDriverName(driver, sizeof driver) && std::string_view(driver) == "x11";
}

ScreenSize DesktopSize() {
    static ScreenSize beforeFirstMode;
    // With a surface set, SDL reports the current mode and not the desktop, so the kept size must
    // not be overwritten then.
    if (!SDL_GetVideoSurface()) beforeFirstMode = SdlSize();
    return X11Size().value_or(beforeFirstMode);
}

ScreenSize DisplaySize() {
    return X11Size().value_or(SdlSize());
}

}  // namespace Kv::Platform
