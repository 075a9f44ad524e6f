#pragma once

#include <SDL_keysym.h>

namespace Kv {

/// The code by which a movie knows a key; 0 for a key that movies are not told of.
int VirtualKeyOf(SDLKey key);

}  // namespace Kv
