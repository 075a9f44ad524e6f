#pragma once

#include "platform/ComponentApi.h"

union SDL_Event;

/// The game's window as the components see it: an entry of the window table that is sent SDL's mouse events. All of
/// this belongs to the main thread.
namespace Kv::Platform::MainWindow {

KvWindow Open();
void Close();

/// Sends a mouse event to the window as a message, and ignores any other event. The left button is left out: a game
/// pad makes its presses too, so the application posts those itself. A press takes the capture; a release lets it go.
void Filter(const SDL_Event& event);

/// Gives the mouse capture to `window`, or with 0 to none, and tells the window that loses it. Returns that window.
KvWindow SetCapture(KvWindow window);
KvWindow GetCapture();

/// A point of the desktop, in the window's coordinates.
KvPosition FromDesktop(KvPosition point);
/// Moves the pointer to a point of the window.
void WarpPointer(KvPosition point);

const KvHostServices& HostServices();

}  // namespace Kv::Platform::MainWindow
