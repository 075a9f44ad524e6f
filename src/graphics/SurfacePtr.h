#pragma once

#include <memory>

struct SDL_Surface;

namespace Kv {

/// Frees with `SDL_VideoWrapper::SDL_FreeSurface`.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace Kv
