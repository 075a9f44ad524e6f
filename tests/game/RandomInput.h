/*
 * Drives a game with random mouse, keyboard, pad, window and clock input. `Act` picks one gesture
 * by weight, and the gesture sends its events through `Send` or reports them straight to `Count`,
 * which now and then runs a frame, even in the middle of a gesture. The pointer position and the
 * held buttons carry over from one gesture to the next. The choices come from one seeded
 * generator, so a run repeats if the game also gives the same answers, and an added or removed
 * draw changes everything after it.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/KvPoint.h"
#include "support/Pads.h"

namespace Kv::Test {

/// A restless player: a seeded stream of gestures, most of them aimed at something, with frames at random between
/// their events.
class RandomInput {
public:
    // The game as the player sees it: one call to advance it and two questions, asked again
    // whenever a choice depends on them, since the answers change as dialogs come and go.
    struct Game {
        std::function<void(uint32_t ms)> runFrame;
        /// The places that react to a click now.
        std::function<std::vector<SDL_Rect>()> targets;
        std::function<bool()> takesText;
    };

    RandomInput(unsigned seed, Game game) : _random(seed), _game(std::move(game)) {}

    int Events() const { return _events; }

    void Act() {
        // The percentages add up to 100, so a roll from 0 to 99 always lands on a gesture. A roll
        // of 45 leaves 11 after Click, 3 after Drag and -1 after StrayButton, which is performed.
        // Whoever changes one weight must balance it with another.
        static constexpr struct {
            int percent;
            void (RandomInput::*perform)();
        } kGestures[] = {
            {34, &RandomInput::Click},      {8, &RandomInput::Drag},      {4, &RandomInput::StrayButton},
            {22, &RandomInput::Move},       {12, &RandomInput::TapKey},   {3, &RandomInput::StrayKey},
            {2, &RandomInput::TypeWord},    {11, &RandomInput::UsePad},   {2, &RandomInput::LoseFocus},
            {1, &RandomInput::WindowEvent}, {1, &RandomInput::JumpAhead},
        };
        if (_game.takesText() && OneIn(2)) return FillInForm();

        int roll = Below(100);
        for (const auto& gesture : kGestures) {
            if ((roll -= gesture.percent) < 0) return (this->*gesture.perform)();
        }
    }

private:
    static constexpr int kMeanEventsPerFrame = 12;
    static constexpr int kMostEventsPerFrame = 64;  // SDL's queue holds 127.
    static constexpr int kLongestFrameMs = 300;
    static constexpr int kFramesForAnAnswer = 4;

    // The standard's distributions differ between libraries; the generator does not.
    int Below(int limit) { return static_cast<int>(_random() % static_cast<unsigned>(std::max(limit, 1))); }
    bool OneIn(int n) { return Below(n) == 0; }
    auto OneOf(const auto& choices) { return choices[Below(static_cast<int>(std::size(choices)))]; }

    // Starts the count again, as the frame is expected to empty the queue. The frame lasts 0 to
    // 299 ms.
    void RunFrame() {
        _queued = 0;
        _game.runFrame(Below(kLongestFrameMs));
    }

    void Count() {
        ++_events;
        // Ends a batch with a chance of 1 in 12 after each event, and at the 64th in any case, so
        // that `SDL_PushEvent` does not meet a full queue.
        if (++_queued == kMostEventsPerFrame || OneIn(kMeanEventsPerFrame)) RunFrame();
    }

    void Send(SDL_Event event) {
        EXPECT_EQ(SDL_PushEvent(&event), 0);
        Count();
    }

    // The mouse

    void Aim() {
        const std::vector<SDL_Rect> targets = _game.targets();
        const SDL_Rect beyondTheWindow{0, 0, 840, 640};
        // One aim in four, and each aim without targets, goes anywhere in an area of 840 by 640.
        // An empty target is harmless to `Below`, which then gives 0.
        const SDL_Rect area = targets.empty() || OneIn(4) ? beyondTheWindow : OneOf(targets);
        _x = static_cast<Uint16>(area.x + Below(area.w));
        _y = static_cast<Uint16>(area.y + Below(area.h));
    }

    void Move() {
        Aim();
        Send({.motion = {SDL_MOUSEMOTION, 0, _held, _x, _y, 0, 0}});
    }

    Uint8 AnyButton() { return OneIn(4) ? SDL_BUTTON_LEFT + Below(SDL_BUTTON_X2) : SDL_BUTTON_LEFT; }

    void SendButton(Uint8 button, bool down) {
        // Keeps the mask that motion events carry. With left (1) and right (4) down it is 5, and
        // releasing left leaves 4.
        _held = down ? _held | SDL_BUTTON(button) : _held & ~SDL_BUTTON(button);
        Send({.button = {Uint8(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP), 0, button, down, _x, _y}});
    }

    void Click() {
        const Uint8 button = AnyButton();
        Move();
        // Repeats at the same point with a chance of 1 in 5, which also yields double clicks.
        do {
            SendButton(button, true);
            SendButton(button, false);
        } while (OneIn(5));
    }

    void Drag() {
        const Uint8 button = AnyButton();
        Aim();
        SendButton(button, true);
        // Moves at least once, and each move aims afresh, so the release often lands on another
        // target than the press.
        do Move();
        while (!OneIn(4));
        // Motion is delivered after the buttons of its frame.
        if (OneIn(2)) RunFrame();
        SendButton(button, false);
    }

    // Sends half of a click, at the last position. A press stays in the held mask until a later
    // release of that button.
    void StrayButton() {
        const Uint8 button = AnyButton();
        SendButton(button, OneIn(2));
    }

    // The keyboard

    SDL_keysym AnyKey() {
        static constexpr SDLKey kCommands[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_TAB, SDLK_BACKSPACE,
                                               SDLK_DELETE, SDLK_LEFT,     SDLK_RIGHT,  SDLK_UP,  SDLK_DOWN,
                                               SDLK_HOME,   SDLK_END,      SDLK_SPACE,  SDLK_F4,  SDLK_PAGEDOWN,
                                               SDLK_a,      SDLK_c,        SDLK_v,      SDLK_x,   SDLK_INSERT};
        static constexpr int kModifiers[] = {KMOD_LSHIFT, KMOD_LCTRL,           KMOD_RALT,
                                             KMOD_LMETA,  KMOD_NUM | KMOD_CAPS, KMOD_RCTRL | KMOD_RSHIFT};
        const SDLKey key = OneIn(4) ? static_cast<SDLKey>(Below(SDLK_LAST)) : OneOf(kCommands);
        const int modifiers = OneIn(3) ? OneOf(kModifiers) : KMOD_NONE;
        // Usually the character follows from the key: SDLK_a gives 97, while SDLK_F4 lies above
        // SDLK_WORLD_95 and gives 0. One time in ten it is any 16-bit value, whatever the key.
        const int character = OneIn(10) ? Below(0x10000) : key <= SDLK_WORLD_95 ? key : 0;
        return {0, key, static_cast<SDLMod>(modifiers), static_cast<Uint16>(character)};
    }

    void SendKey(const SDL_keysym& key, bool down) {
        Send({.key = {Uint8(down ? SDL_KEYDOWN : SDL_KEYUP), 0, down, key}});
    }

    void Tap(const SDL_keysym& key) {
        SendKey(key, true);
        SendKey(key, false);
    }

    void TapKey() { Tap(AnyKey()); }

    void StrayKey() {
        const SDL_keysym key = AnyKey();
        SendKey(key, OneIn(2));
    }

    void TypeWord() {
        static constexpr std::string_view kWords[] = {"a@b.c", "x@y.z", "%s@../", "ann", "[_=# 2]"};
        for (const char letter : OneOf(kWords)) Tap({0, static_cast<SDLKey>(letter), KMOD_NONE, Uint16(letter)});
    }

    void FillInForm() {
        TypeWord();
        Tap({0, SDLK_TAB, KMOD_NONE, u'\t'});
        TypeWord();
        if (!OneIn(4)) Tap({0, SDLK_RETURN, KMOD_NONE, u'\r'});
        // An Enter that followed at once would close the dialog behind, before it could show an answer.
        for (int frame = 0; frame < kFramesForAnAnswer; ++frame) RunFrame();
    }

    // Pads, the window and time

    void UsePad() {
        // Half of the values are 0 and an eighth are INT16_MIN, whose negation does not fit in 16
        // bits. The rest are random.
        const auto axis = [this] { return static_cast<int16_t>(OneIn(2) ? 0 : OneIn(4) ? INT16_MIN : _random()); };
        const auto bits = [this] { return OneIn(2) ? 0 : _random(); };

        const int pad = Below(Platform::kPadCount);
        if (OneIn(3)) {
            FedPads::Installed().Unplug(pad);
        } else {
            FedPads::Installed().Feed(
                pad, {0, uint16_t(bits()), uint8_t(bits()), uint8_t(bits()), {axis(), axis()}, {axis(), axis()}});
        }
        // Pads bypass SDL's queue, but counting them lets a frame follow here too.
        Count();
    }

    void LoseFocus() {
        // Gives 1 to 7, which is every combination of the three flags except none.
        const Uint8 what = 1 + Below(SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE);
        Send({.active = {SDL_ACTIVEEVENT, 0, what}});
        while (!OneIn(3)) Act();
        Send({.active = {SDL_ACTIVEEVENT, 1, what}});
    }

    void WindowEvent() { Send({.type = Uint8(OneIn(10) ? SDL_QUIT : SDL_VIDEOEXPOSE)}); }

    void JumpAhead() {
        static constexpr int kLimitsMs[] = {2000, 20'000, 60'000, 3'600'000};
        // Picks a limit first and then a time below it, so short jumps stay common beside those of
        // up to an hour. No frame runs during the step, so the next one meets the whole jump at
        // once.
        Clock::Step(Below(OneOf(kLimitsMs)));
        Count();
    }

    std::mt19937 _random;
    Game _game;
    int _events = 0;
    int _queued = 0;
    Uint16 _x = 0;
    Uint16 _y = 0;
    Uint8 _held = 0;
};

}  // namespace Kv::Test
