#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ComponentApi.h"

namespace Kv {

/// The entry points of the ad server, EbAdServingT25.so, and what it runs with. The functions of media/EyeBlaster.h
/// start and free it.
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
