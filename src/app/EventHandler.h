#pragma once

#include <SDL_events.h>

#include <cstdint>

#include "app/Application.h"
#include "foundation/Api.h"

/// The event types that game pads add to SDL's.
///
/// `Trigger` to `RightStick` travel in SDL's mouse-motion record: `which` is the pad, `state` the trigger, button or
/// direction, and `xrel` and `yrel` the values. The other three, from a pad that acts as a mouse, use SDL's mouse
/// records as SDL does.
namespace Kv::PadEvent {
constexpr uint8_t Trigger = 200;
constexpr uint8_t ButtonDown = 201;
constexpr uint8_t ButtonUp = 202;
constexpr uint8_t LeftStick = 203;
constexpr uint8_t RightStick = 204;
constexpr uint8_t MouseButtonUp = 206;
constexpr uint8_t MouseButtonDown = 207;
constexpr uint8_t MouseMotion = 208;
}  // namespace Kv::PadEvent

/// Turns each event into a call of one virtual handler with plain arguments. All the handlers are empty here.
class KORVANE_API EventHandler : public Application {
public:
    void OnEvent(SDL_Event* event) override;

    /// Whether the last key, button or joystick input came from a game pad. Moving the mouse does not change it.
    bool UsedJoystick() const { return usedJoystick; }

    /// Sees every event first; true swallows it.
    virtual bool FilterEvent(SDL_Event* /*event*/) { return false; }

    // The window's focus and state

    virtual void OnInputFocus() {}
    virtual void OnInputBlur() {}
    virtual void OnMouseFocus() {}
    virtual void OnMouseBlur() {}
    /// Comes just before `OnRestore`.
    virtual void ResetScreenMode() {}
    virtual void OnMinimize() {}
    virtual void OnRestore() {}

    // Keyboard and mouse. The wheel reaches no handler.

    virtual void OnKeyDown(SDLKey /*key*/, SDLMod /*modifiers*/, uint16_t /*unicode*/) {}
    virtual void OnKeyUp(SDLKey /*key*/, SDLMod /*modifiers*/, uint16_t /*unicode*/) {}
    virtual void OnMouseMove(uint16_t /*x*/, uint16_t /*y*/, int16_t /*xrel*/, int16_t /*yrel*/, bool /*left*/,
                             bool /*right*/, bool /*middle*/, bool /*fromJoystick*/) {}
    virtual void OnLButtonDown(uint16_t /*x*/, uint16_t /*y*/) {}
    virtual void OnLButtonUp(uint16_t /*x*/, uint16_t /*y*/) {}
    virtual void OnRButtonDown(uint16_t /*x*/, uint16_t /*y*/) {}
    virtual void OnRButtonUp(uint16_t /*x*/, uint16_t /*y*/) {}
    virtual void OnMButtonDown(uint16_t /*x*/, uint16_t /*y*/) {}
    virtual void OnMButtonUp(uint16_t /*x*/, uint16_t /*y*/) {}

    // Joysticks that the game has opened through SDL

    virtual void OnJoyAxis(uint8_t /*which*/, uint8_t /*axis*/, int16_t /*value*/) {}
    virtual void OnJoyButtonDown(uint8_t /*which*/, uint8_t /*button*/) {}
    virtual void OnJoyButtonUp(uint8_t /*which*/, uint8_t /*button*/) {}
    virtual void OnJoyHat(uint8_t /*which*/, uint8_t /*hat*/, uint8_t /*value*/) {}
    virtual void OnJoyBall(uint8_t /*which*/, uint8_t /*ball*/, int16_t /*xrel*/, int16_t /*yrel*/) {}

    // The library's game pads

    /// `stick` is `Kv::PadEvent::LeftStick` or `RightStick`.
    virtual void OnJoystickMove(uint8_t /*pad*/, uint8_t /*stick*/, uint8_t /*direction*/, int16_t /*x*/,
                                int16_t /*y*/) {}
    virtual void OnJoystickButtonDown(uint8_t /*pad*/, uint8_t /*button*/) {}
    virtual void OnJoystickButtonUp(uint8_t /*pad*/, uint8_t /*button*/) {}
    virtual void OnJoystickTrigger(uint8_t /*pad*/, uint8_t /*trigger*/, int16_t /*x*/, int16_t /*y*/) {}

    // The window's surface

    virtual void OnResize(int /*width*/, int /*height*/) {}
    virtual void OnExpose() {}

    /// Takes every type of event that has no handler of its own.
    virtual void OnUser(uint8_t /*type*/, int /*code*/, void* /*data1*/, void* /*data2*/) {}

protected:
    /// Calls `OnInputFocus`, or `OnInputBlur` with `minimizeBlur` set to `minimizing`.
    virtual void DispatchInputFocus(bool gained, bool minimizing);

    /// True only inside an `OnInputBlur` that comes with minimising, or with leaving a full-screen game.
    bool minimizeBlur = false;
    bool usedJoystick = false;

private:
    void DispatchActivation(const SDL_ActiveEvent& event);
    void DispatchKey(const SDL_keysym& key, bool down);
    void DispatchMotion(const SDL_MouseMotionEvent& event);
    void DispatchButton(const SDL_MouseButtonEvent& event, bool down);
    void DispatchJoystick(const SDL_Event& event);
};
