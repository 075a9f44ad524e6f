#pragma once

#include <SDL.h>

namespace Kv {

/// `SDL_UpperBlit`. A blend leaves the alpha channel of `dst` as it is, also on the versions of sdl12-compat that
/// scramble it.
int UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);

}  // namespace Kv
