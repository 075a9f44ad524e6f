#pragma once

#include <SDL_keysym.h>

#include <string>

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

/// Follows the typing in a text input.
class KORVANE_API KeyListener : public virtual Kv::Watchable {
public:
    virtual ~KeyListener() = default;

    virtual void OnEnterKey(CastMember* /*input*/, const std::u16string& /*text*/) {}
    /// Called after the input has applied the key, with its text as it now stands.
    virtual void OnKeyDown(CastMember* /*input*/, SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*ch*/,
                           bool /*alphaNumeric*/, const std::u16string& /*text*/) {}
};
