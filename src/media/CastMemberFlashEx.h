#pragma once

#include <string>
#include <vector>

#include "foundation/Api.h"
#include "media/CastMemberFlash.h"

/// A movie window that takes the mouse directly, and its place in the game's window.
struct KORVANE_API TFlashWndDesc {
    KvWindow window = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

/// A Flash member whose movie gets the mouse directly, in its own coordinates, whatever lies over it and whether or
/// not it allows input. That happens at the place where the member was made, even after it has moved.
///
/// The statics keep the list of those windows, and any thread may call the public ones.
class KORVANE_API CastMemberFlashEx : public CastMemberFlash {
public:
    CastMemberFlashEx(Cast* cast, int x, int y, int w, int h, int priority, SDL_PixelFormat* format);
    CastMemberFlashEx(Cast* cast, const std::u16string& movie, int x, int y, int w, int h, int priority,
                      SDL_PixelFormat* format);
    ~CastMemberFlashEx() override;

    /// 0 without a player.
    KvWindow GetFlashWindow() const;
    /// Sends name=value pairs joined by "&".
    void SetFlashVariablesFromString(const std::u16string& text) { SendFlashVariables(text); }

    /// Starts the list afresh. The application object calls it.
    static void Init();
    static bool HasFlashMembers();
    /// The first listed window that has the point strictly inside its edges; all zero when there is none.
    static TFlashWndDesc CheckCursorHit(int x, int y);
    /// Posts a mouse message, and no other, to the window that is hit at its packed `point`.
    static void PostMouseMessageFlash(uint32_t message, uintptr_t buttons, intptr_t point);
    /// Posts to every listed window.
    static void PostMessageFlash(uint32_t message, uintptr_t first, intptr_t second);
    /// Called in every frame. Does nothing.
    static void UpdateBluredCursor() {}

protected:
    using CastMemberFlash::Init;

    /// Lists the member's window. The first time, also takes over the game window's mouse messages and four of the
    /// player's pointer functions, for the rest of the run.
    void SetupWndHook();
    void ReleaseHooks() { UnregistryWindow(_descriptor); }
    bool GetsPressesDirectly(int x, int y) const override;

    /// A window that is listed already keeps its entry.
    static void RegistryWindow(const TFlashWndDesc& descriptor);
    static void UnregistryWindow(const TFlashWndDesc& descriptor);

    TFlashWndDesc _descriptor;

private:
    static intptr_t FlashBridgeWndProc(KvWindow window, uint32_t message, uintptr_t first, intptr_t second);
    static void HookPointerFunctions();
    static KvWindow HookedWindowFromPoint(KvPosition point);
    static uintptr_t HookedSetCursor(uintptr_t cursor);
    static int32_t HookedSetCursorPos(int32_t x, int32_t y);
    static KvWindow HookedSetCapture(KvWindow window);

    static std::vector<TFlashWndDesc> _vFlashWindows;
    /// The player's `WindowFromPoint`, `SetCursor`, `SetCursorPos` and `SetCapture`, once they are hooked.
    static KvFunction _pOldFunc1, _pOldFunc2, _pOldFunc3, _pOldFunc4;
};
