#pragma once

#include "foundation/Api.h"
#include "platform/Component.h"
#include "platform/ComponentApi.h"

// The binding of the Flash player, which does not come with the library: see platform/ComponentApi.h. `Korvane` loads
// and frees it.

/// Loads FlashPlayerControl.so from the game's folder. False when it is absent or lacks a required entry point.
KORVANE_API bool LoadFlashPlayerControl();
/// Destroys the movie windows that are left, and unloads the player.
KORVANE_API void FreeFlashPlayerControl();
KORVANE_API bool IsFlashPlayerControlLoaded();

/// Has `listener` called, with `value`, for the notifications of a movie window. Returns the player's answer; 0
/// without a player.
KORVANE_API int SetFlashWindowListener(KvWindow window, KvMovieListener listener, intptr_t value);

/// The parent of every movie window: the game's window, or 0 while the game is embedded in another program.
extern KORVANE_API KvWindow FlashParentWindow;

namespace Kv {

struct FlashPlayerControl : Platform::Component {
    static constexpr char kWindowClass[] = "FlashPlayerControl";

    static FlashPlayerControl& Get();

    EntryPoint<decltype(RegisterFlashWindowClassEx)> registerWindowClassEx{this, "RegisterFlashWindowClassEx"};
    EntryPoint<decltype(FPCIsFlashInstalled)> isFlashInstalled{this, "FPCIsFlashInstalled"};
    EntryPoint<decltype(RegisterFlashWindowClass)> registerWindowClass{this, "RegisterFlashWindowClass"};
    EntryPoint<decltype(GetUsingFlashVersion)> getVersion{this, "GetUsingFlashVersion"};
    EntryPoint<decltype(UnregisterFlashWindowClass)> unregisterWindowClass{this, "UnregisterFlashWindowClass"};
    EntryPoint<decltype(FPCSetEventListener)> setEventListener{this, "FPCSetEventListener"};
    EntryPoint<decltype(FPC_Play)> play{this, "FPC_Play"};
    EntryPoint<decltype(FPC_Stop)> stop{this, "FPC_Stop"};
    EntryPoint<decltype(FPC_PutAudioVolume)> putAudioVolume{this, "FPC_PutAudioVolume"};
    EntryPoint<decltype(FPC_GetAudioVolume)> getAudioVolume{this, "FPC_GetAudioVolume"};
    EntryPoint<decltype(FPCCallFunctionW)> callFunctionW{this, "FPCCallFunctionW"};
    EntryPoint<decltype(FPCCallFunctionBSTR)> callFunction{this, "FPCCallFunctionBSTR"};
    EntryPoint<decltype(FPCSetReturnValueA)> setReturnValue{this, "FPCSetReturnValueA", Optional};
    EntryPoint<decltype(FPCSetReturnValueW)> setReturnValueW{this, "FPCSetReturnValueW", Optional};
    EntryPoint<decltype(FPC_Internal_HookFunc)> hookFunction{this, "FPC_Internal_HookFunc"};
};

}  // namespace Kv
