#pragma once

#include <string>

#include "foundation/Api.h"

// The binding of the ad server, which does not come with the library: see platform/ComponentApi.h. A game that shows
// ads starts and frees it itself, on the main thread.

/// Loads EbAdServingT25.so from the game's folder and starts it; true at once when it runs already. `basePath` is the
/// folder that holds "Scripts/", with its final "/". False when it is absent or lacks a required entry point.
KORVANE_API bool EyeBlasterInit(const std::string& basePath);
/// The placements that are left do nothing from then on.
KORVANE_API void EyeBlasterFree();
KORVANE_API void EyeBlasterSetAdapater(void* adapter);
