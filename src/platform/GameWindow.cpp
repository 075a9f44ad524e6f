#include "platform/GameWindow.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace Kv::Platform {

void CentreGameWindow() {
    // SDL prefers a position that the player gives in SDL_VIDEO_WINDOW_POS.
    setenv("SDL_VIDEO_CENTERED", "1", 0);
}

void SetGameWindowTitle(const std::string& title) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;

    auto& x11 = info.info.x11;
    x11.lock_func();
    const Window window = x11.wmwindow ? x11.wmwindow : x11.window;
    const Atom utf8 = XInternAtom(x11.display, "UTF8_STRING", False);
    for (const Atom property : {XA_WM_NAME, XInternAtom(x11.display, "_NET_WM_NAME", False)}) {
        XChangeProperty(x11.display, window, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    }
    XFlush(x11.display);
    x11.unlock_func();
}

}  // namespace Kv::Platform
