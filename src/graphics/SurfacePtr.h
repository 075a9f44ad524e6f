/*
 * Gives a surface one owner that frees it, needing only a forward declaration of `SDL_Surface`.
 */
#pragma once

#include <memory>

#include "foundation/Api.h"

struct SDL_Surface;

namespace Kv {

/// Frees with `SDL_VideoWrapper::SDL_FreeSurface`.
struct SurfaceDeleter {
    KORVANE_API void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace Kv
