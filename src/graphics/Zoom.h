#pragma once

#include "graphics/SdlSurface.h"

namespace Kv {

/// Scales `source`, then turns it `angle` degrees anticlockwise, into a new 32-bit surface; null on failure.
///
/// The result blits as the source does: with its per-pixel alpha, or else with its colour key and surface alpha.
/// The corners that a turn adds are transparent.
SurfacePtr ZoomSurface(SDL_Surface* source, float angle, float zoomX, float zoomY, bool smooth);

}  // namespace Kv
