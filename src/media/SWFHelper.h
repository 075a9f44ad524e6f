#pragma once

#include <string>

#include "foundation/Origin.h"

struct SDL_Surface;

/// Renders every frame of a Flash movie into a new surface with an alpha channel, which the caller owns. The image
/// loader does this for any path that contains "renderswf://", on whichever thread it runs.
///
///     renderswf://movies/coin.swf?width=40&height=40&call=Step
///
/// | parameter | meaning |
/// |---|---|
/// | `width`, `height` | a frame's size; 80 x 60 by default |
/// | `frames` | the number of frames, when the movie itself reports one or none |
/// | `play=true` | the movie plays while its frames are taken |
/// | `call` | a function of the movie, called for each frame |
/// | `cfg`, `section` | a file, and its section ("variables" by default), to take all the parameters from instead |
///
/// A path without "?" means `cfg=cfg/renderswf.cfg`. The movie gets the parameters as its variables, and then `frame`
/// and `frames` for each frame. The frames lie in a row or, where that would be 16384 pixels wide, in a column.
///
/// Null without a player, and for a strip that SDL cannot hold. A movie that is not there is logged with `namedAt`,
/// where a configuration named the path.
SDL_Surface* SWFHelperLoadAsSDLSurface(const std::u16string& path, const Kv::Origin& namedAt = {});
