#pragma once

#include <SDL.h>

namespace Kv {

/// What happens to each pixel value on its way.
enum class PixelTransfer { Unchanged, SwapRedAndBlue, Convert };

struct PixelCopy {
    SDL_Rect from{};
    /// Where the top left of `from` lands.
    int toX = 0, toY = 0;
    PixelTransfer transfer = PixelTransfer::Unchanged;
    bool mirrorH = false, mirrorV = false;
};

/// Copies without blending, colour key or clip rectangle, leaving out whatever lies outside either surface. Both
/// must be locked. Only `Convert` can go between pixel sizes.
void CopyPixels(const SDL_Surface& src, SDL_Surface& dst, const PixelCopy& copy);

/// The nearest value of the format `to`. A pixel without alpha is opaque.
Uint32 ConvertPixel(Uint32 pixel, const SDL_PixelFormat& from, const SDL_PixelFormat& to);

}  // namespace Kv
