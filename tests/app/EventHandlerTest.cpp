/*
 * Feeds hand-built SDL events straight to OnEvent and compares the handlers it calls, written out
 * as text with their arguments, with an expected string. One table covers the kinds of event, and
 * each row also says what becomes of the flag that tells whether a pad was used last. Types 200 to
 * 204 and 206 to 208 are pad input that travels in SDL's mouse motion and button records; 205 is
 * treated like a user event.
 */
#include "app/EventHandler.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "support/Fixture.h"

namespace {

// Overrides the handlers so that each adds its name and arguments to one string; an event that
// causes several calls thus shows their order as well.
struct RecordingHandler : EventHandler {
    /// The handlers that `event` reaches, with their arguments.
    std::string Dispatch(SDL_Event event) {
        OnEvent(&event);
        // Empties the record while returning it, so the next dispatch starts from nothing.
        return std::exchange(calls, "");
    }

    // Entries are parted by a comma and arguments by a blank. Small integers and bools are
    // promoted to int, so they come out as numbers: a true prints as 1.
    void Note(const char* name, auto... arguments) {
        calls += (calls.empty() ? "" : ", ") + std::string(name);
        ((calls += " " + std::to_string(arguments)), ...);
    }

    bool FilterEvent(SDL_Event*) override { return swallow; }
    void OnInputFocus() override { Note("focus"); }
    // The flag is printed as it stands during the call. Losing input focus and activation together
    // gives "blur 1, minimize 0", so it is set for the blur and cleared again before the minimize.
    void OnInputBlur() override { Note("blur", minimizeBlur); }
    void OnMouseFocus() override { Note("enter"); }
    void OnMouseBlur() override { Note("leave"); }
    void OnMinimize() override { Note("minimize", minimizeBlur); }
    void ResetScreenMode() override { Note("reset"); }
    void OnRestore() override { Note("restore"); }
    void OnResize(int w, int h) override { Note("resize", w, h); }
    void OnExpose() override { Note("expose"); }
    void OnKeyDown(SDLKey key, SDLMod mod, uint16_t unit) override { Note("key down", +key, +mod, unit); }
    void OnKeyUp(SDLKey key, SDLMod mod, uint16_t unit) override { Note("key up", +key, +mod, unit); }
    void OnMouseMove(uint16_t x, uint16_t y, int16_t dx, int16_t dy, bool l, bool r, bool m, bool pad) override {
        Note("move", x, y, dx, dy, l, r, m, pad);
    }
    void OnLButtonDown(uint16_t x, uint16_t y) override { Note("left down", x, y); }
    void OnLButtonUp(uint16_t x, uint16_t y) override { Note("left up", x, y); }
    void OnRButtonDown(uint16_t x, uint16_t y) override { Note("right down", x, y); }
    void OnRButtonUp(uint16_t x, uint16_t y) override { Note("right up", x, y); }
    void OnMButtonDown(uint16_t x, uint16_t y) override { Note("middle down", x, y); }
    void OnMButtonUp(uint16_t x, uint16_t y) override { Note("middle up", x, y); }
    void OnJoyAxis(uint8_t which, uint8_t axis, int16_t value) override { Note("axis", which, axis, value); }
    void OnJoyButtonDown(uint8_t which, uint8_t button) override { Note("joy down", which, button); }
    void OnJoyButtonUp(uint8_t which, uint8_t button) override { Note("joy up", which, button); }
    void OnJoyHat(uint8_t which, uint8_t hat, uint8_t value) override { Note("hat", which, hat, value); }
    void OnJoyBall(uint8_t which, uint8_t ball, int16_t x, int16_t y) override { Note("ball", which, ball, x, y); }
    void OnJoystickMove(uint8_t pad, uint8_t stick, uint8_t direction, int16_t x, int16_t y) override {
        Note("stick", pad, stick, direction, x, y);
    }
    void OnJoystickButtonDown(uint8_t pad, uint8_t button) override { Note("pad down", pad, button); }
    void OnJoystickButtonUp(uint8_t pad, uint8_t button) override { Note("pad up", pad, button); }
    void OnJoystickTrigger(uint8_t pad, uint8_t id, int16_t x, int16_t y) override { Note("trigger", pad, id, x, y); }
    // Addresses differ from run to run, so the pointers are reduced to two checks: the first is
    // this handler and the second is null.
    void OnUser(uint8_t type, int code, void* a, void* b) override { Note("user", type, code, a == this, !b); }

    using EventHandler::usedJoystick;
    bool swallow = false;
    std::string calls;
};

class EventHandlerTest : public Kv::Test::Fixture {
protected:
    ~EventHandlerTest() override { SDL_Quit(); }

    RecordingHandler handler;
};

SDL_Event Active(Uint8 gain, Uint8 state) {
    return {.active = {SDL_ACTIVEEVENT, gain, state}};
}

SDL_Event Button(Uint8 type, Uint8 button) {
    return {.button = {type, 0, button, 0, 10, 20}};
}

// For pad events the second field is the pad number, and the state field carries a trigger id or a
// button or direction code, depending on the type.
SDL_Event Motion(Uint8 type, Uint8 state) {
    return {.motion = {type, 2, state, 10, 20, -3, 4}};
}

// A pad move, type 208, reports no buttons even with state 7, while the mouse states 1, 4 and 2
// mean left, right and middle. The wheel calls no handler and still clears the flag.
TEST_F(EventHandlerTest, EachEventReachesItsHandlerAndTellsWhetherAPadMadeIt) {
    constexpr std::nullopt_t unchanged = std::nullopt;
    const struct {
        SDL_Event event;
        const char* calls;
        // Empty means that the event must leave the flag as it found it.
        std::optional<bool> usedJoystick;
    } cases[] = {
        {Active(1, SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE), "enter, focus, reset, restore", unchanged},
        {Active(0, SDL_APPINPUTFOCUS | SDL_APPACTIVE), "blur 1, minimize 0", unchanged},
        {Active(0, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS), "leave, blur 0", unchanged},
        {{.key = {SDL_KEYDOWN, 0, 0, {0, SDLK_a, KMOD_LSHIFT, u'A'}}}, "key down 97 1 65", false},
        {{.key = {SDL_KEYUP, 0, 0, {0, SDLK_a, KMOD_NONE, 0}}}, "key up 97 0 0", false},
        {Motion(SDL_MOUSEMOTION, 1), "move 10 20 -3 4 1 0 0 0", unchanged},
        {Motion(SDL_MOUSEMOTION, 4), "move 10 20 -3 4 0 1 0 0", unchanged},
        {Motion(SDL_MOUSEMOTION, 2), "move 10 20 -3 4 0 0 1 0", unchanged},
        {Motion(208, 7), "move 10 20 -3 4 0 0 0 1", true},
        {Button(SDL_MOUSEBUTTONDOWN, 1), "left down 10 20", false},
        {Button(SDL_MOUSEBUTTONDOWN, 2), "middle down 10 20", false},
        {Button(207, 3), "right down 10 20", true},
        {Button(SDL_MOUSEBUTTONUP, 1), "left up 10 20", false},
        {Button(206, 2), "middle up 10 20", true},
        {Button(SDL_MOUSEBUTTONUP, 3), "right up 10 20", false},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP), "", false},
        {{.jaxis = {SDL_JOYAXISMOTION, 1, 2, -300}}, "axis 1 2 -300", true},
        {{.jball = {SDL_JOYBALLMOTION, 1, 2, -3, 4}}, "ball 1 2 -3 4", true},
        {{.jhat = {SDL_JOYHATMOTION, 1, 2, 8}}, "hat 1 2 8", true},
        {{.jbutton = {SDL_JOYBUTTONDOWN, 1, 2, 0}}, "joy down 1 2", true},
        {{.jbutton = {SDL_JOYBUTTONUP, 1, 2, 0}}, "joy up 1 2", true},
        {Motion(200, 9), "trigger 2 9 -3 4", true},
        {Motion(201, 9), "pad down 2 9", true},
        {Motion(202, 9), "pad up 2 9", true},
        {Motion(203, 101), "stick 2 203 101 -3 4", true},
        {Motion(204, 109), "stick 2 204 109 -3 4", true},
        {{.resize = {SDL_VIDEORESIZE, 640, 480}}, "resize 640 480", unchanged},
        {{.type = SDL_VIDEOEXPOSE}, "expose", unchanged},
        {{.type = SDL_QUIT}, "", unchanged},
        {{.type = SDL_SYSWMEVENT}, "", unchanged},
        {{.user = {SDL_USEREVENT, 77, &handler, nullptr}}, "user 24 77 1 1", unchanged},
        {{.user = {205, 1, &handler, nullptr}}, "user 205 1 1 1", unchanged},
    };

    for (const auto& c : cases) {
        // Both starting values are needed: with false alone, an event that wrongly cleared the
        // flag would pass as one that leaves it unchanged.
        for (const bool before : {false, true}) {
            handler.usedJoystick = before;
            EXPECT_EQ(handler.Dispatch(c.event), c.calls);
            EXPECT_EQ(handler.UsedJoystick(), c.usedJoystick.value_or(before)) << c.calls;
        }
    }
}

TEST_F(EventHandlerTest, TheFilterSwallowsEvenFocusEvents) {
    handler.swallow = true;
    EXPECT_EQ(handler.Dispatch(Active(0, SDL_APPINPUTFOCUS)), "");
    // Unfiltered, this pad press would set the flag, so the false below shows that a swallowed
    // event does not touch it.
    EXPECT_EQ(handler.Dispatch(Button(207, 1)), "");
    EXPECT_FALSE(handler.UsedJoystick());
}

}  // namespace
