/*
 * Blends through `SDL_UpperBlit`, unless a probe shows that the SDL in use alters the alpha of the
 * target. `UpperBlit` picks out the blends that could do so; the first of them runs the probe. If
 * the probe fails, such blends go through a view without alpha, with the target's alphas saved
 * before and restored after.
 */
#include "graphics/SdlBlit.h"

#include <algorithm>
#include <vector>

#include "graphics/SdlSurface.h"

namespace Kv {
namespace {

bool BlendsOntoAlpha(const SDL_Surface& src, const SDL_Surface& dst) {
    return dst.format->Amask && dst.format->BytesPerPixel == 4 && (src.flags & SDL_SRCALPHA) &&
           (src.format->Amask || src.format->alpha != SDL_ALPHA_OPAQUE);
}

// Blends a 4 x 4 square of alpha 0x80 at (1, 1) onto an 8 x 8 target whose pixels hold the alphas
// 0 to 63, then checks all 64, so a change outside the square counts too. When a surface cannot be
// made the answer is true, which selects the plain blit.
bool SdlKeepsTargetAlpha() {
    constexpr int kSide = 8;
    const SurfacePtr source = CreateSurface(kSide / 2, kSide / 2, kArgb32, SDL_SRCALPHA);
    const SurfacePtr target = CreateSurface(kSide, kSide, kArgb32);
    if (!source || !target) return true;

    SDL_FillRect(source.get(), nullptr, 0x80FFFFFF);
    const auto alphaAt = [](int i) { return static_cast<Uint32>(i) << 24; };
    const auto pixel = [&](int i) -> Uint32& { return Row32(*target, i / kSide)[i % kSide]; };
    for (int i = 0; i < kSide * kSide; ++i) pixel(i) = alphaAt(i);

    SDL_Rect place = MakeSdlRect(1, 1, 0, 0);
    SDL_UpperBlit(source.get(), nullptr, target.get(), &place);
    for (int i = 0; i < kSide * kSide; ++i) {
        if ((pixel(i) & kArgb32.alpha) != alphaAt(i)) return false;
    }
    return true;
}

/// Blends onto a view of the pixels that has no alpha channel, and puts the alpha back afterwards.
int BlendColorsOnly(SDL_Surface& src, SDL_Rect* srcRect, SDL_Surface& dst, SDL_Rect* dstRect) {
    const SurfaceLock lock(&dst);
    if (!lock) return -1;
    const SDL_PixelFormat& format = *dst.format;
    const SurfacePtr view(SDL_CreateRGBSurfaceFrom(dst.pixels, dst.w, dst.h, format.BitsPerPixel, dst.pitch,
                                                   format.Rmask, format.Gmask, format.Bmask, 0));
    if (!view) return -1;
    const SDL_Rect& clip = dst.clip_rect;
    // A new surface is clipped to its whole area, so the view needs the clip of `dst` to draw no
    // further than a direct blit would.
    SDL_SetClipRect(view.get(), &clip);

    // Read before the blit, since SDL writes the clipped position back to `dstRect`. With x = -3,
    // a width of 10 and a clip from 0, columns 0 to 6 are saved.
    const int x = dstRect ? dstRect->x : 0;
    const int y = dstRect ? dstRect->y : 0;
    const int left = std::max<int>(x, clip.x);
    const int top = std::max<int>(y, clip.y);
    const int right = std::min(x + (srcRect ? srcRect->w : src.w), clip.x + clip.w);
    const int bottom = std::min(y + (srcRect ? srcRect->h : src.h), clip.y + clip.h);
    const auto forEachPixel = [&](const auto& action) {
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) action(Row32(dst, row)[column]);
        }
    };

    std::vector<Uint32> alphas;
    forEachPixel([&](Uint32 pixel) { alphas.push_back(pixel & format.Amask); });
    const int result = SDL_UpperBlit(&src, srcRect, view.get(), dstRect);
    auto alpha = alphas.begin();
    // Walks the same pixels in the same order as the saving pass, so each alpha returns to its own
    // pixel.
    forEachPixel([&](Uint32& pixel) { pixel = (pixel & ~format.Amask) | *alpha++; });
    return result;
}

}  // namespace

int UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    if (src && dst && BlendsOntoAlpha(*src, *dst)) {
        // Probed once, at the first blend of this kind; the answer holds for the rest of the run.
        static const bool sdlIsSound = SdlKeepsTargetAlpha();
        if (!sdlIsSound) return BlendColorsOnly(*src, srcRect, *dst, dstRect);
    }
    return SDL_UpperBlit(src, srcRect, dst, dstRect);
}

}  // namespace Kv
