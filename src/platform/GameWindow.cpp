/*
 * Calls Xlib on the display and window that SDL reports. The title and the origin both go through
 * WithX11Window, which skips its action under another video driver, so the origin then keeps its
 * zeros. Centring works through the environment instead, before the window opens.
 */
#include "platform/GameWindow.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace Kv::Platform {
namespace {

void SetTextProperty(Display* display, Window window, Atom name, XICCEncodingStyle style, std::string text) {
    char* list[] = {text.data()};
    XTextProperty property{};
    // A positive result only counts characters that could not be converted, and the property is
    // still usable; errors are negative.
    if (Xutf8TextListToTextProperty(display, list, 1, style, &property) < Success) return;

    XSetTextProperty(display, window, &property, name);
    XFree(property.value);
}

/// Calls `action` with the details of SDL's X11 window, if it has one, while the display is locked.
template <typename Action>
void WithX11Window(Action action) {
    SDL_SysWMinfo info{};
    // SDL compares this version with its own and fills nothing in when it is not set.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;

    info.info.x11.lock_func();
    action(info.info.x11);
    info.info.x11.unlock_func();
}

}  // namespace

void CentreGameWindow() {
    // SDL prefers a position that the player gives in SDL_VIDEO_WINDOW_POS.
    setenv("SDL_VIDEO_CENTERED", "1", 0);
}

void SetGameWindowTitle(const std::string& title) {
    WithX11Window([&](const auto& x11) {
        // The window manager reads the title from the outer window, if there is one.
        const Window window = x11.wmwindow ? x11.wmwindow : x11.window;
        SetTextProperty(x11.display, window, XA_WM_NAME, XStdICCTextStyle, title);
        SetTextProperty(x11.display, window, XInternAtom(x11.display, "_NET_WM_NAME", False), XUTF8StringStyle, title);
        // Xlib buffers requests, so without this the new title could wait for a later call.
        XFlush(x11.display);
    });
}

WindowOrigin GameWindowOrigin() {
    WindowOrigin origin;
    WithX11Window([&](const auto& x11) {
        if (!x11.window) return;
        Window child = 0;
        XTranslateCoordinates(x11.display, x11.window, DefaultRootWindow(x11.display), 0, 0, &origin.x, &origin.y,
                              &child);
    });
    return origin;
}

}  // namespace Kv::Platform
