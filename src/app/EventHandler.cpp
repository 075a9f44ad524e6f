/*
 * Sorts incoming events by type and unpacks each SDL record into handler arguments. `OnEvent`
 * offers the event to `FilterEvent`, then hands whole families (activation, keys, motion, buttons,
 * joysticks) to a dispatcher that picks the handler. Along the way the dispatchers keep
 * `usedJoystick` up to date, before the handler runs, so that a handler can already ask where its
 * input came from. One activation event can lead to several handler calls, and a key may stop at
 * the input method.
 */
#include "app/EventHandler.h"

#include <SDL_active.h>
#include <SDL_mouse.h>

#include "app/Application.h"
#include "app/ImeHandler.h"
#include "app/JoystickXInput.h"

namespace PadEvent = Kv::PadEvent;

void EventHandler::OnEvent(SDL_Event* event) {
    if (FilterEvent(event)) return;

    switch (event->type) {
        case SDL_ACTIVEEVENT: return DispatchActivation(event->active);
        case SDL_VIDEORESIZE: return OnResize(event->resize.w, event->resize.h);
        case SDL_VIDEOEXPOSE: return OnExpose();

        case SDL_KEYDOWN: return DispatchKey(event->key.keysym, true);
        case SDL_KEYUP: return DispatchKey(event->key.keysym, false);

        case SDL_MOUSEMOTION:
        case PadEvent::MouseMotion: return DispatchMotion(event->motion);
        case SDL_MOUSEBUTTONDOWN:
        case PadEvent::MouseButtonDown: return DispatchButton(event->button, true);
        case SDL_MOUSEBUTTONUP:
        case PadEvent::MouseButtonUp: return DispatchButton(event->button, false);

        case SDL_JOYAXISMOTION:
        case SDL_JOYBALLMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case PadEvent::Trigger:
        case PadEvent::ButtonDown:
        case PadEvent::ButtonUp:
        case PadEvent::LeftStick:
        case PadEvent::RightStick: return DispatchJoystick(*event);

        // Listed so that they do not fall through to `OnUser`.
        case SDL_QUIT:
        case SDL_SYSWMEVENT: return;
        default: return OnUser(event->type, event->user.code, event->user.data1, event->user.data2);
    }
}

void EventHandler::DispatchActivation(const SDL_ActiveEvent& event) {
    // `state` is a set of bits, so one event may pass all three tests. A loss with both the
    // input-focus and the active bit set calls `OnInputBlur` with `minimizeBlur` true, and then
    // `OnMinimize`.
    if (event.state & SDL_APPMOUSEFOCUS) event.gain ? OnMouseFocus() : OnMouseBlur();
    if (event.state & SDL_APPINPUTFOCUS) DispatchInputFocus(event.gain, event.state & SDL_APPACTIVE);
    if (!(event.state & SDL_APPACTIVE)) return;

    if (event.gain) {
        ResetScreenMode();
        OnRestore();
    } else {
        OnMinimize();
    }
}

void EventHandler::DispatchInputFocus(bool gained, bool minimizing) {
    if (gained) return OnInputFocus();

    // `OnInputBlur` takes no arguments, so the reason travels in this member and is cleared as
    // soon as the call returns.
    minimizeBlur = minimizing;
    OnInputBlur();
    minimizeBlur = false;
}

void EventHandler::DispatchKey(const SDL_keysym& key, bool down) {
    usedJoystick = false;
    // The input method sees the key first, and a result of 0 means that it keeps it.
    // `usedJoystick` has been cleared by then, so a swallowed key still counts as keyboard input.
    // Without an input method the key goes straight to the handler.
    if (ImeHandler* ime = Application::GetIme()) {
        const int forGame =
            down ? ime->OnKeyDown(key.sym, key.mod, key.unicode) : ime->OnKeyUp(key.sym, key.mod, key.unicode);
        if (!forGame) return;
    }
    down ? OnKeyDown(key.sym, key.mod, key.unicode) : OnKeyUp(key.sym, key.mod, key.unicode);
}

void EventHandler::DispatchMotion(const SDL_MouseMotionEvent& event) {
    const bool fromPad = event.type == PadEvent::MouseMotion;
    if (fromPad) usedJoystick = true;

    const JoystickXInput* pad = GetPointerJoystick();
    // SDL's motion record has a button mask: the right button is number 3, so its bit is 1 << 2 =
    // 4. For motion made by a pad, the pad itself is asked instead, and with no pointer pad
    // nothing counts as held.
    const auto held = [&](int button) {
        return fromPad ? pad && pad->IsMouseButtonDown(button) : (event.state & SDL_BUTTON(button)) != 0;
    };
    OnMouseMove(event.x, event.y, event.xrel, event.yrel, held(SDL_BUTTON_LEFT), held(SDL_BUTTON_RIGHT),
                held(SDL_BUTTON_MIDDLE), fromPad);
}

void EventHandler::DispatchButton(const SDL_MouseButtonEvent& event, bool down) {
    // Assigned both ways, unlike in `DispatchMotion`, so a click of the real mouse clears the
    // flag. SDL 1.2 reports the wheel as buttons 4 and 5, which clear it too before the switch
    // drops them.
    usedJoystick = event.type == PadEvent::MouseButtonDown || event.type == PadEvent::MouseButtonUp;

    switch (event.button) {
        case SDL_BUTTON_LEFT: return down ? OnLButtonDown(event.x, event.y) : OnLButtonUp(event.x, event.y);
        case SDL_BUTTON_MIDDLE: return down ? OnMButtonDown(event.x, event.y) : OnMButtonUp(event.x, event.y);
        case SDL_BUTTON_RIGHT: return down ? OnRButtonDown(event.x, event.y) : OnRButtonUp(event.x, event.y);
        default: return;
    }
}

void EventHandler::DispatchJoystick(const SDL_Event& event) {
    usedJoystick = true;

    // The library's pad events reuse the motion record; the SDL joystick cases below read their
    // own members of the union instead.
    const SDL_MouseMotionEvent& pad = event.motion;
    switch (event.type) {
        case SDL_JOYAXISMOTION: return OnJoyAxis(event.jaxis.which, event.jaxis.axis, event.jaxis.value);
        case SDL_JOYBALLMOTION:
            return OnJoyBall(event.jball.which, event.jball.ball, event.jball.xrel, event.jball.yrel);
        case SDL_JOYHATMOTION: return OnJoyHat(event.jhat.which, event.jhat.hat, event.jhat.value);
        case SDL_JOYBUTTONDOWN: return OnJoyButtonDown(event.jbutton.which, event.jbutton.button);
        case SDL_JOYBUTTONUP: return OnJoyButtonUp(event.jbutton.which, event.jbutton.button);
        case PadEvent::Trigger: return OnJoystickTrigger(pad.which, pad.state, pad.xrel, pad.yrel);
        case PadEvent::ButtonDown: return OnJoystickButtonDown(pad.which, pad.state);
        case PadEvent::ButtonUp: return OnJoystickButtonUp(pad.which, pad.state);
        // `OnEvent` sends just the two sticks this way, and `type` tells the handler which one
        // moved.
        default: return OnJoystickMove(pad.which, pad.type, pad.state, pad.xrel, pad.yrel);
    }
}
