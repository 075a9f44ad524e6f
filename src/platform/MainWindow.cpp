/*
 * Turns SDL's mouse events into messages for a single window in WindowTable, and supplies the
 * functions that HostServices hands out. Open comes first, because Filter drops events while there
 * is no window. Filter passes motions and buttons on to helpers that keep heldButtons current, and
 * this mask goes along with the messages and decides who has the capture.
 */
#include "platform/MainWindow.h"

#include <SDL.h>

#include <utility>

#include "platform/GameWindow.h"
#include "platform/WindowTable.h"

namespace Kv::Platform::MainWindow {
namespace {

constexpr char kClassName[] = "Korvane";

struct Button {
    Uint8 sdlButton;
    uintptr_t bit;
    uint32_t down, up;
};

constexpr Button kButtons[] = {
    {SDL_BUTTON_LEFT, KV_MK_LBUTTON, KV_WM_LBUTTONDOWN, KV_WM_LBUTTONUP},
    {SDL_BUTTON_RIGHT, KV_MK_RBUTTON, KV_WM_RBUTTONDOWN, KV_WM_RBUTTONUP},
    {SDL_BUTTON_MIDDLE, KV_MK_MBUTTON, KV_WM_MBUTTONDOWN, KV_WM_MBUTTONUP},
};

KvWindow mainWindow = 0;
KvWindow captor = 0;
uintptr_t heldButtons = 0;
uintptr_t currentCursor = 0;

/// The game has the same input from SDL, so the window's own procedure has nothing left to do.
intptr_t Procedure(KvWindow, uint32_t, uintptr_t, intptr_t) {
    return 0;
}

void FilterMotion(const SDL_MouseMotionEvent& event) {
    // Rebuilt from the event's own state, so a press or release that never arrived is put right by
    // the next motion.
    heldButtons = 0;
    for (const Button& button : kButtons) {
        if (event.state & SDL_BUTTON(button.sdlButton)) heldButtons |= button.bit;
    }
    WindowTable::Send(mainWindow, KV_WM_MOUSEMOVE, heldButtons, KvPackPoint(event.x, event.y));
}

void FilterButton(const SDL_MouseButtonEvent& event, const Button& button) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    heldButtons = down ? heldButtons | button.bit : heldButtons & ~button.bit;
    if (button.sdlButton != SDL_BUTTON_LEFT) {
        WindowTable::Send(mainWindow, down ? button.down : button.up, heldButtons, KvPackPoint(event.x, event.y));
    }
    // The capture lasts until the last button is up: press left, press right, release left, and
    // the right bit still holds it; releasing right leaves 0 and ends it.
    SetCapture(heldButtons ? mainWindow : 0);
}

int32_t PostMessage(KvWindow window, uint32_t message, uintptr_t first, intptr_t second) {
    return WindowTable::Post(window, message, first, second);
}

/// Hidden windows are never found.
KvWindow WindowFromPoint(KvPosition point) {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    // With the window's origin at (100, 50), the desktop point (110, 70) becomes (10, 20). In a
    // picture 640 wide, x may be 0 to 639.
    const auto [x, y] = FromDesktop(point);
    return screen && x >= 0 && y >= 0 && x < screen->w && y < screen->h ? mainWindow : 0;
}

// Zero hides the pointer. Other values show it and are only remembered, to be returned by the next
// call.
uintptr_t SetCursor(uintptr_t cursor) {
    SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
    return std::exchange(currentCursor, cursor);
}

int32_t SetCursorPos(int32_t x, int32_t y) {
    // A point outside the picture is refused, and the pointer stays where it is.
    if (!WindowFromPoint({x, y})) return false;

    WarpPointer(FromDesktop({x, y}));
    return true;
}

}  // namespace

KvWindow Open() {
    if (mainWindow) return mainWindow;

    WindowTable::RegisterClass(kClassName, Procedure);
    return mainWindow = WindowTable::Create(kClassName, {});
}

void Close() {
    WindowTable::UnregisterClass(kClassName);
    // From here Filter ignores events, and Open can create a window again.
    mainWindow = captor = 0;
}

void Filter(const SDL_Event& event) {
    if (!mainWindow) return;
    if (event.type == SDL_MOUSEMOTION) return FilterMotion(event.motion);
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;

    // Buttons without an entry, such as the wheel's, send nothing and leave the capture alone.
    for (const Button& button : kButtons) {
        if (button.sdlButton == event.button.button) FilterButton(event.button, button);
    }
}

KvWindow SetCapture(KvWindow window) {
    // The captor changes before the message goes out, so a procedure that calls GetCapture while
    // handling it gets the new state. Setting the same window again sends nothing.
    const KvWindow previous = std::exchange(captor, window);
    if (previous != window) WindowTable::Send(previous, KV_WM_CAPTURECHANGED, 0, static_cast<intptr_t>(window));
    return previous;
}

KvWindow GetCapture() {
    // The captor may have gone from the table since it was set, so that is checked at each call.
    return WindowTable::Exists(captor) ? captor : 0;
}

KvPosition FromDesktop(KvPosition point) {
    const WindowOrigin origin = GameWindowOrigin();
    return {point.x - origin.x, point.y - origin.y};
}

void WarpPointer(KvPosition point) {
    // A warp comes back as a motion, so one that goes nowhere could repeat itself for ever.
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (x != point.x || y != point.y) SDL_WarpMouse(static_cast<Uint16>(point.x), static_cast<Uint16>(point.y));
}

const KvHostServices& HostServices() {
    // The entries are matched by position, so their order must be that of the fields in
    // KvHostServices.
    static constexpr KvHostServices kServices = {PostMessage, WindowFromPoint, SetCursor, SetCursorPos, SetCapture};
    return kServices;
}

}  // namespace Kv::Platform::MainWindow
