/*
 * Routes the mouse of the game's window to the Flash movie windows that lie in it. When a member
 * with a movie is made, SetupWndHook puts FlashBridgeWndProc in front of the parent window's
 * procedure, lists the member's window with its rectangle, and hooks the player's pointer
 * functions. From then on the bridge looks up each mouse message in the list, posts a copy in
 * movie coordinates to the window that is hit, and hands the message on to the procedure it
 * replaced. The destructor takes the window off the list, but the bridge and the hooks stay in
 * place.
 */
#include "media/CastMemberFlashEx.h"

#include <algorithm>
#include <mutex>

#include "media/FlashPlayerControl.h"
#include "media/FlashPlayerLibrary.h"
#include "media/MovieWindow.h"
#include "platform/MainWindow.h"
#include "platform/WindowTable.h"

namespace {

namespace MainWindow = Kv::Platform::MainWindow;
namespace WindowTable = Kv::Platform::WindowTable;

// Guards _vFlashWindows. It is not recursive, so code that holds it must not call CheckCursorHit
// or another method that locks it.
std::mutex listMutex;
KvWindowProc previousProcedure = nullptr;
// Where the latest mouse message was. KV_WM_CAPTURECHANGED carries no point of its own, so the
// bridge tests this one instead.
KvPosition lastMousePosition{};

bool IsMouseMessage(uint32_t message) {
    return message >= KV_WM_MOUSEMOVE && message <= KV_WM_MOUSELAST;
}

template <typename Function>
KvFunction Untyped(Function* function) {
    return reinterpret_cast<KvFunction>(function);
}

// The caller must name the function's real signature, because a call through any other type is
// undefined.
template <typename Function>
Function* Typed(KvFunction function) {
    return reinterpret_cast<Function*>(function);
}

}  // namespace

std::vector<TFlashWndDesc> CastMemberFlashEx::_vFlashWindows;
KvFunction CastMemberFlashEx::_pOldFunc1 = nullptr;
KvFunction CastMemberFlashEx::_pOldFunc2 = nullptr;
KvFunction CastMemberFlashEx::_pOldFunc3 = nullptr;
KvFunction CastMemberFlashEx::_pOldFunc4 = nullptr;

CastMemberFlashEx::CastMemberFlashEx(Cast* cast, int x, int y, int w, int h, int priority, SDL_PixelFormat* format)
    : CastMemberFlash(cast, x, y, w, h, priority, format), _descriptor{0, x, y, w, h} {
    SetupWndHook();
}

CastMemberFlashEx::CastMemberFlashEx(Cast* cast, const std::u16string& movie, int x, int y, int w, int h, int priority,
                                     SDL_PixelFormat* format)
    : CastMemberFlash(cast, movie, x, y, w, h, priority, format), _descriptor{0, x, y, w, h} {
    SetupWndHook();
}

CastMemberFlashEx::~CastMemberFlashEx() {
    ReleaseHooks();
}

KvWindow CastMemberFlashEx::GetFlashWindow() const {
    return _window->GetMovie().Handle();
}

void CastMemberFlashEx::SetupWndHook() {
    // Without a movie the descriptor's window stays 0. The list refuses that value, so
    // GetsPressesDirectly answers false and ReleaseHooks removes nothing.
    if (!_window->GetMovie().Exists()) return;

    const KvWindowProc replaced = WindowTable::ReplaceProcedure(FlashParentWindow, FlashBridgeWndProc);
    // From the second member on, the procedure that comes back is the bridge itself. Storing it
    // would make FlashBridgeWndProc call itself without end.
    if (replaced != FlashBridgeWndProc) previousProcedure = replaced;

    _descriptor.window = GetFlashWindow();
    _descriptor.x = GetX();
    _descriptor.y = GetY();
    RegistryWindow(_descriptor);
    HookPointerFunctions();
}

bool CastMemberFlashEx::GetsPressesDirectly(int x, int y) const {
    // A miss also returns window 0, hence the first test. Where two members overlap, the one
    // listed earlier gets the hit and the other answers false.
    return _descriptor.window && CheckCursorHit(x, y).window == _descriptor.window;
}

// The list

void CastMemberFlashEx::Init() {
    const std::lock_guard lock(listMutex);
    _vFlashWindows.clear();
}

void CastMemberFlashEx::RegistryWindow(const TFlashWndDesc& descriptor) {
    const std::lock_guard lock(listMutex);
    const bool listed = std::ranges::count(_vFlashWindows, descriptor.window, &TFlashWndDesc::window) > 0;
    if (descriptor.window && !listed) _vFlashWindows.push_back(descriptor);
}

void CastMemberFlashEx::UnregistryWindow(const TFlashWndDesc& descriptor) {
    const std::lock_guard lock(listMutex);
    std::erase_if(_vFlashWindows, [&](const TFlashWndDesc& entry) { return entry.window == descriptor.window; });
}

bool CastMemberFlashEx::HasFlashMembers() {
    const std::lock_guard lock(listMutex);
    return !_vFlashWindows.empty();
}

TFlashWndDesc CastMemberFlashEx::CheckCursorHit(int x, int y) {
    const std::lock_guard lock(listMutex);
    for (const TFlashWndDesc& entry : _vFlashWindows) {
        // With x = 10 and width = 100, the points 11 to 109 hit, while 10 and 110 miss. The entry
        // is returned as a copy, so it stays usable after the lock is released.
        if (x > entry.x && x < entry.x + entry.width && y > entry.y && y < entry.y + entry.height) return entry;
    }
    return {};
}

void CastMemberFlashEx::PostMouseMessageFlash(uint32_t message, uintptr_t buttons, intptr_t point) {
    if (!IsMouseMessage(message)) return;

    const auto [x, y] = KvUnpackPoint(point);
    const TFlashWndDesc hit = CheckCursorHit(x, y);
    // A window at (10, 20) that is hit at (15, 50) receives (5, 30).
    if (hit.window) WindowTable::Post(hit.window, message, buttons, KvPackPoint(x - hit.x, y - hit.y));
}

void CastMemberFlashEx::PostMessageFlash(uint32_t message, uintptr_t first, intptr_t second) {
    const std::lock_guard lock(listMutex);
    // The lock is held for the whole walk, so no window can be listed or unlisted halfway through.
    for (const TFlashWndDesc& entry : _vFlashWindows) WindowTable::Post(entry.window, message, first, second);
}

// The game's window

intptr_t CastMemberFlashEx::FlashBridgeWndProc(KvWindow window, uint32_t message, uintptr_t first, intptr_t second) {
    if (IsMouseMessage(message)) {
        lastMousePosition = KvUnpackPoint(second);
        PostMouseMessageFlash(message, first, second);
    }

    if (message == KV_WM_CAPTURECHANGED) {
        const KvWindow hit = CheckCursorHit(lastMousePosition.x, lastMousePosition.y).window;
        const auto captor = static_cast<KvWindow>(second);
        // Capture was released or went to the movie under the pointer. The game's window takes it
        // back, so that it goes on receiving the mouse and can pass it to the movie. A capture
        // taken by another window is left alone.
        if (hit && (!captor || captor == hit)) MainWindow::SetCapture(window);
    } else if (message == KV_WM_MOUSEMOVE && lastMousePosition.y < 0 && MainWindow::GetCapture() == window) {
        // So that the title bar can be used.
        MainWindow::SetCapture(0);
    }
    // Messages that were posted to a movie go on as well, so the game sees the same mouse input.
    return previousProcedure(window, message, first, second);
}

// The player's pointer functions

void CastMemberFlashEx::HookPointerFunctions() {
    const struct {
        const char* name;
        KvFunction* hooked;
        KvFunction replacement;
    } hooks[] = {
        {"WindowFromPoint", &_pOldFunc1, Untyped(HookedWindowFromPoint)},
        {"SetCursor", &_pOldFunc2, Untyped(HookedSetCursor)},
        {"SetCursorPos", &_pOldFunc3, Untyped(HookedSetCursorPos)},
        {"SetCapture", &_pOldFunc4, Untyped(HookedSetCapture)},
    };
    for (const auto& [name, hooked, replacement] : hooks) {
        // A pointer that is already filled marks a function hooked by an earlier member. Hooking
        // it again could put the replacement where the original belongs.
        if (!*hooked) Kv::FlashPlayerLibrary::Get().hookFunction("user32.dll", name, hooked, replacement);
    }
}

KvWindow CastMemberFlashEx::HookedWindowFromPoint(KvPosition point) {
    // The list is in coordinates of the game's window, so the desktop point is converted for the
    // test. The player's own function gets it unconverted.
    const auto [x, y] = MainWindow::FromDesktop(point);
    const KvWindow hit = CheckCursorHit(x, y).window;
    return hit ? hit : Typed<decltype(HookedWindowFromPoint)>(_pOldFunc1)(point);
}

// The game draws its own cursor, so the player never gets to show the system's.
uintptr_t CastMemberFlashEx::HookedSetCursor(uintptr_t cursor) {
    // The answer is the cursor that was asked for, not the result of this call, so the caller
    // can't tell that 0 was set instead.
    Typed<decltype(HookedSetCursor)>(_pOldFunc2)(0);
    return cursor;
}

int32_t CastMemberFlashEx::HookedSetCursorPos(int32_t x, int32_t y) {
    return Typed<decltype(HookedSetCursorPos)>(_pOldFunc3)(x, y);
}

KvWindow CastMemberFlashEx::HookedSetCapture(KvWindow window) {
    return Typed<decltype(HookedSetCapture)>(_pOldFunc4)(window);
}
