#pragma once

#include <vector>

#include "foundation/Color.h"
#include "graphics/SdlSurface.h"

namespace Kv {

/// The silhouette of a surface, to draw behind it. It has no surface when the source has no pixels.
class DropShadow {
public:
    DropShadow() = default;

    /// A 32-bit shadow of `color` and `alpha`. Its shape is the alpha channel of `source` or, when there is none,
    /// every pixel that differs from the top-left one.
    static DropShadow Blended(SDL_Surface* source, const Color& color, int alpha);
    /// A black shadow in the format of a 16-bit `source`, made of a colour key and a surface alpha.
    static DropShadow Keyed(SDL_Surface* source, int alpha);

    SDL_Surface* Surface() const { return _surface.get(); }
    /// The alpha that it was made with.
    int Alpha() const { return _alpha; }

    /// Scales the alpha that it was made with by `level`, 0 to 255. A black 32-bit shadow stays as it is.
    void Fade(int level, bool rle);
    /// Frees the surface; `Alpha` stays.
    void Free() { _surface.reset(); }

private:
    SurfacePtr _surface;
    int _alpha = 0;
    std::vector<bool> _fades;  // For each pixel of a 32-bit shadow.
};

}  // namespace Kv
