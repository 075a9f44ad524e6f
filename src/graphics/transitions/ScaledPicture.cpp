#include "graphics/transitions/ScaledPicture.h"

#include "graphics/Canvas.h"

namespace Kv {

SDL_Surface* ScaledPicture::Get(Canvas* source, double zoomX, double zoomY) {
    if (!source) return nullptr;

    if (source != _source || zoomX != _zoomX || zoomY != _zoomY) {
        _scaled.reset(source->SuperZoomSurface(0, static_cast<float>(zoomX), static_cast<float>(zoomY), false));
        _source = source;
        _zoomX = zoomX;
        _zoomY = zoomY;
    }
    return _scaled.get();
}

}  // namespace Kv
