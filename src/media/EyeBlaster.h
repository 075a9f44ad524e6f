#pragma once

#include <string>

#include "foundation/Api.h"
#include "platform/Component.h"
#include "platform/ComponentApi.h"

// The binding of the ad server, which does not come with the library: see platform/ComponentApi.h. A game that shows
// ads starts and frees it itself, on the main thread.

/// Loads EbAdServingT25.so from the game's folder and starts it; true at once when it runs already. `basePath` is the
/// folder that holds "Scripts/", with its final "/". False when it is absent or lacks a required entry point.
KORVANE_API bool EyeBlasterInit(const std::string& basePath);
/// The placements that are left do nothing from then on.
KORVANE_API void EyeBlasterFree();
KORVANE_API void EyeBlasterSetAdapater(void* adapter);

namespace Kv {

struct AdServer : Platform::Component {
    static AdServer& Get();

    KvAdServing* serving = nullptr;
    std::string basePath;
    /// Changes whenever the server is freed, and its placements with it.
    int generation = 0;

    EntryPoint<decltype(PlayEbAd)> play{this, "PlayEbAd"};
    EntryPoint<decltype(StopEbAd)> stop{this, "StopEbAd"};
    EntryPoint<decltype(PauseEbAd)> pause{this, "PauseEbAd"};
    EntryPoint<decltype(UpdateEbAd)> update{this, "UpdateEbAd"};
    EntryPoint<decltype(GetEbAdIsMute)> isMute{this, "GetEbAdIsMute"};
    EntryPoint<decltype(SetEbAdIsMute)> setMute{this, "SetEbAdIsMute"};
    EntryPoint<decltype(GetEbAdWidth)> width{this, "GetEbAdWidth"};
    EntryPoint<decltype(GetEbAdHeight)> height{this, "GetEbAdHeight"};
    EntryPoint<decltype(GetEbAdIsLooping)> isLooping{this, "GetEbAdIsLooping"};
    EntryPoint<decltype(GetEbAdIsRunning)> isRunning{this, "GetEbAdIsRunning"};
    EntryPoint<decltype(CanEbAdClick)> canClick{this, "CanEbAdClick"};
    EntryPoint<decltype(OnEbAdClick)> click{this, "OnEbAdClick"};
    EntryPoint<decltype(ReleaseEbAd)> release{this, "ReleaseEbAd"};
    EntryPoint<decltype(SetEbAdDimensions)> setDimensions{this, "SetEbAdDimensions"};
    EntryPoint<decltype(GetEbAdProperties)> properties{this, "GetEbAdProperties"};
    EntryPoint<decltype(CheckEbAdPropSupport)> supports{this, "CheckEbAdPropSupport"};
    EntryPoint<decltype(CreateEbAdServing)> createServing{this, "CreateEbAdServing"};
    EntryPoint<decltype(DeleteEbAdServing)> deleteServing{this, "DeleteEbAdServing"};
    EntryPoint<decltype(InitEbAdServing)> initServing{this, "InitEbAdServing"};
    EntryPoint<decltype(TerminateEbAdServing)> terminateServing{this, "TerminateEbAdServing"};
    EntryPoint<decltype(CreatePlacement)> createPlacement{this, "CreatePlacement"};
    EntryPoint<decltype(CreateGameState)> createGameState{this, "CreateGameState"};
    EntryPoint<decltype(EbSetWrapperAdapter)> setAdapter{this, "EbSetWrapperAdapter"};
    EntryPoint<decltype(GetGameState)> gameState{this, "GetGameState", Optional};
    EntryPoint<decltype(SetCustomGameState)> setCustomState{this, "SetCustomGameState", Optional};
    EntryPoint<decltype(GetCustomGameState)> customState{this, "GetCustomGameState", Optional};
    EntryPoint<decltype(RemoveCustomGameState)> removeCustomState{this, "RemoveCustomGameState", Optional};
    EntryPoint<decltype(ClearCustomGameStates)> clearCustomStates{this, "ClearCustomGameStates", Optional};
};

}  // namespace Kv
