/*
 * Confines a member that also implements `ConfinableCursor`, found by a cast across to that class;
 * on null, on other members and off a wide screen it does nothing.
 */
#include "app/ConfinableCursor.h"

#include "cast/CastMember.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/SdlSurface.h"

namespace Kv {

void ConfineCursorToLetterbox(CastMember* cursor) {
    auto* confinable = dynamic_cast<ConfinableCursor*>(cursor);
    if (!confinable || !SDL_VideoWrapper::IsWideScreen()) return;

    // With the origin at 0, width and height equal the right and bottom edges that `SetCursorRect`
    // expects.
    const SDL_Rect picture = MakeSdlRect(0, 0, SDL_VideoWrapper::_desiredScreenX, SDL_VideoWrapper::_desiredScreenY);
    confinable->SetCursorRect(&picture);
}

}  // namespace Kv
