#pragma once

struct SDL_Surface;

namespace Kv {

/// Pixels as a component hands them over: blue, green and red bytes, and perhaps alpha; bottom row first, unpadded.
struct BottomUpPicture {
    enum Depth { Opaque = 3, WithAlpha = 4 };

    /// Counted from the top left, as on the screen.
    struct Area {
        int x, y, w, h;
    };

    /// Copies `area`, in the format of `target`, with the picture's top left at (`x`, `y`). What lies outside either
    /// is left out. False when there are no pixels to read or to write; `target` may be null.
    bool CopyTo(SDL_Surface* target, int x, int y, const Area& area) const;
    bool CopyTo(SDL_Surface* target, int x, int y) const { return CopyTo(target, x, y, {0, 0, width, height}); }

    const void* bits = nullptr;
    int width = 0;
    int height = 0;
    Depth depth = WithAlpha;
};

}  // namespace Kv
