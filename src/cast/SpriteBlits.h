#pragma once

#include <SDL.h>

#include "cast/Effects.h"
#include "graphics/SdlSurface.h"

// The ways to draw a sprite that a plain blit does not offer.
namespace Kv {

/// `area` of `surface` as a surface that blits the same way: a copy, or another reference when the area is the whole.
/// What lies outside `surface` is transparent, if it has transparency. Null when the area is empty.
SurfacePtr SurfacePart(SDL_Surface* surface, const SDL_Rect& area);

/// The silhouette of `shape` for a member of this alpha. Null while the application allows no shadows.
SurfacePtr ShadowOf(SurfacePtr shape, MemberShadow shadow, int memberAlpha);

struct Skew {
    int percent = 0;  ///< How much narrower than the source the narrow edge is.
    bool towardTop = true;
    bool bold = false;
    int rightLimit = 0;  ///< Rows are cut here, and at x 0.
};

/// Draws `source`, which has two rows or more, as a trapezoid with the top left of its bounds at (x, y).
void BlitSkewed(SDL_Surface* source, SDL_Surface* target, int x, int y, const Skew& skew);

/// Leaves out the pixel after each one whose column plus row, modulo `period`, is `phase`.
struct SparsePattern {
    int period = 0;  ///< 0 or less leaves out nothing.
    int phase = 0;
};

/// Cuts `from`, and its place `to`, down to what lies in both surfaces and in `clip`. False when nothing is left.
bool ClipBlit(const SDL_Surface& source, SDL_Rect& from, const SDL_Surface& target, SDL_Rect& to, const SDL_Rect* clip);

/// Adds the colours of `from` to those at `to`, up to white. Both areas must lie inside their surfaces.
void AddColors(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const SDL_Rect& to,
               const SparsePattern& pattern);

}  // namespace Kv
