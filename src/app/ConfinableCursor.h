#pragma once

#include <SDL_video.h>

class CastMember;

namespace Kv {

/// A cursor member that can be kept inside a part of the screen.
class ConfinableCursor {
public:
    virtual ~ConfinableCursor() = default;

    /// The width and height of `limits` stand for the right and bottom edges. Null lifts the limits.
    virtual void SetCursorRect(const SDL_Rect* limits) = 0;
};

/// On a letterboxed screen, keeps `cursor` inside the game's picture. It may be null.
void ConfineCursorToLetterbox(CastMember* cursor);

}  // namespace Kv
