#pragma once

#include <SDL_keysym.h>

#include "foundation/Api.h"
#include "foundation/Weak.h"

class CastMember;

/// Hears of a cast's input after the dialogs and members have had their turn. `taken` says whether one of them took it.
class KORVANE_API InputCatcher : public virtual Kv::Watchable {
public:
    virtual ~InputCatcher() = default;

    /// Not called for a press that a modal dialog gets, or that the cast ignores.
    virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, bool /*taken*/) {}
    virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/, bool /*taken*/) {}
    virtual void MouseDrag(int /*x*/, int /*y*/, bool /*taken*/) {}
    virtual void MouseMove(int /*x*/, int /*y*/, bool /*taken*/) {}
    virtual void MouseHover(int /*x*/, int /*y*/, bool /*overMember*/) {}
    virtual void MouseHoverEnded(int /*x*/, int /*y*/, bool /*overOtherMember*/) {}

    virtual void JoystickButtonDown(int /*x*/, int /*y*/, int /*button*/, bool /*taken*/) {}
    virtual void JoystickButtonUp(int /*x*/, int /*y*/, int /*button*/, bool /*taken*/) {}
    /// `a` and `b` are the first and the last argument of `Cast::JoystickTriggerMove`.
    virtual void JoystickTriggerMove(int /*a*/, int /*b*/, bool /*taken*/) {}
    virtual void JoystickMove(int /*stickX*/, int /*stickY*/, int /*data*/, int /*button*/, bool /*taken*/) {}

    /// Called only for keys that no member took. Answer true to keep the key from the script.
    virtual bool KeyDown(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*ch*/, bool /*alphaNumeric*/) { return false; }
    virtual bool KeyUp(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*ch*/, bool /*alphaNumeric*/) { return false; }

    /// No receiver took a dropped or clicked member. `anyContained` tells whether the drop touched a receiver at all;
    /// it is always true for a click.
    virtual void NoReceiverAccepts(CastMember* /*member*/, bool /*dropped*/, bool /*anyContained*/) {}
};
