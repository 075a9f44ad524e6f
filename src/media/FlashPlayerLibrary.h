/*
 * Binds the functions that the Flash player exports, by name, as callable members of a single
 * component that is loaded and unloaded as a whole.
 */
#pragma once

#include "platform/Component.h"
#include "platform/ComponentApi.h"

namespace Kv {

/// The entry points of FlashPlayerControl.so, which the functions of media/FlashPlayerControl.h load and free.
struct FlashPlayerLibrary : Platform::Component {
    // Registering and unregistering the window class both use this constant, so the two names
    // cannot drift apart.
    static constexpr char kWindowClass[] = "FlashPlayerControl";

    static FlashPlayerLibrary& Get();

    // Takes the bytes of a player file and their size, whereas registerWindowClass takes none and
    // is used when isFlashInstalled reports a player. The types come from decltype, which does not
    // call or link the named function, so the program builds without the player.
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
    // Optional, as is the next one: a player that lacks them still loads.
    EntryPoint<decltype(FPCSetReturnValueA)> setReturnValue{this, "FPCSetReturnValueA", Optional};
    EntryPoint<decltype(FPCSetReturnValueW)> setReturnValueW{this, "FPCSetReturnValueW", Optional};
    EntryPoint<decltype(FPC_Internal_HookFunc)> hookFunction{this, "FPC_Internal_HookFunc"};
};

}  // namespace Kv
