#pragma once

#include "foundation/Api.h"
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
