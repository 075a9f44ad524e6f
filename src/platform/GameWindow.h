#pragma once

#include <string>

/// What the game's window needs beyond SDL's own operations.
namespace Kv::Platform {

/// Makes windows that SDL opens from now on appear in the middle of the desktop. It changes the environment, so call
/// it before any other thread runs.
void CentreGameWindow();

/// Changes the text of the title bar, in UTF-8, and leaves SDL's captions alone. Does nothing without an X11 window.
void SetGameWindowTitle(const std::string& title);

struct WindowOrigin {
    int x = 0;
    int y = 0;
};

/// Where the top left of the window's picture lies on the desktop; (0, 0) without an X11 window.
WindowOrigin GameWindowOrigin();

}  // namespace Kv::Platform
