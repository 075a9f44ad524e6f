#pragma once

#include "foundation/Weak.h"
#include "graphics/SdlSurface.h"

namespace Kv {

/// The last scaled copy of a canvas, kept because a frame may be painted in many rectangles.
class ScaledPicture {
public:
    /// `source` scaled without smoothing; null when it is null or cannot be scaled. Valid until the next call.
    SDL_Surface* Get(Canvas* source, double zoomX, double zoomY);

private:
    SurfacePtr _scaled;
    Weak<Canvas> _source;
    double _zoomX = 0, _zoomY = 0;
};

}  // namespace Kv
