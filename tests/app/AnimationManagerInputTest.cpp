/*
 * Checks which input reaches a scene's cast and script, in what order and with what coordinates.
 * Mouse and pad events are put into the manager and come out at the next frame, which Delivered
 * runs before it takes the log; keys are passed on at once and answer through the return value.
 * The catcher stands for the cast and the listening script for the game, each with a log of its
 * own. Nested scenes add a host that maps and filters events before they arrive.
 */
#include <gmock/gmock.h>

#include "ManagerParts.h"
#include "app/Event.h"
#include "cast/listeners/InputCatcher.h"
#include "cast/listeners/MouseMoveListener.h"
#include "support/Scene.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Catcher : InputCatcher {
    void MouseDown(int x, int y, int button, bool) override { log.Add("down", x, y, button); }
    void MouseUp(int x, int y, int button, bool) override { log.Add("up", x, y, button); }
    void MouseDrag(int x, int y, bool) override { log.Add("drag", x, y); }
    void MouseMove(int x, int y, bool) override { log.Add("move", x, y); }
    void MouseHover(int x, int y, bool) override { log.Add("hover", x, y); }
    void MouseHoverEnded(int x, int y, bool) override { log.Add("hover ended", x, y); }
    void JoystickButtonDown(int, int, int button, bool) override { log.Add("pad down", button); }
    void JoystickButtonUp(int, int, int button, bool) override { log.Add("pad up", button); }
    void JoystickTriggerMove(int x, int trigger, bool) override { log.Add("trigger", x, trigger); }
    void JoystickMove(int x, int y, int direction, int stick, bool) override {
        log.Add("stick", x, y, direction, stick);
    }
    bool KeyDown(SDLKey key, SDLMod, unsigned short character, bool) override {
        log.Add("cast key", character);
        // Only T is claimed, which lets a test tell a key that the cast keeps from one that goes
        // on to the script.
        return key == SDLK_t;
    }

    CallLog log;
};

struct ListeningScript : Script {
    explicit ListeningScript(AnimationManager& manager) : Script(nullptr) { manager.SetScript(this); }

    void UserActivity(int x, int y, uint32_t) override { log.Add("activity", x, y); }
    bool KeyDown(SDLKey, SDLMod, uint16_t character, bool) override {
        log.Add("key", character);
        return false;
    }
    // Answers true to everything, so a false from the manager's KeyUp shows that the script's
    // answer did not count.
    bool KeyUp(SDLKey, SDLMod, uint16_t, bool) override { return true; }

    CallLog log;
};

class ManagerInputTest : public SceneFixture {
protected:
    void SetUp() override {
        Start();
        Stage().SetInputCatcher(&catcher);
    }

    std::vector<std::string> Delivered() {
        Frame();
        // Also returns anything logged before this frame and not yet taken.
        return catcher.log.Take();
    }

    Catcher catcher;
};

TEST_F(ManagerInputTest, MouseEventsWaitForTheFrameAndKeepTheirOrder) {
    ListeningScript script(Manager());
    Manager().MouseMove(1, 2);
    Manager().MouseDown(3, 4, 1);
    Manager().MouseDrag(5, 6);
    Manager().MouseUp(7, 8, 3);
    EXPECT_THAT(catcher.log.Take(), IsEmpty());

    EXPECT_THAT(Delivered(), ElementsAre("move 1 2", "down 3 4 1", "drag 5 6", "up 7 8 3"));
    // The script hears of each of the four events as activity, whatever its kind.
    EXPECT_THAT(script.log.Take(), ElementsAre("activity 1 2", "activity 3 4", "activity 5 6", "activity 7 8"));
    EXPECT_EQ(Manager().GetLastMouseY(), 8);
}

TEST_F(ManagerInputTest, PadsAreServedInTheirOrderAndNotBlockedByLostFocus) {
    Manager().JoystickMove(3, 1, 6, 5000, -7000);
    Manager().JoystickButtonDown(4, 9);
    Manager().JoystickTriggerMove(2, 1, 3000, 0);
    Manager().JoystickButtonDown(0, 2);
    Manager().JoystickButtonUp(0, 2);

    // Pads are served by number, 0 then 2 then 3, and not in the order of the calls. The press on
    // pad 4 does not arrive. The trigger's 3000 reaches the cast as 3, while the stick's values
    // arrive in full.
    EXPECT_THAT(Delivered(), ElementsAre("pad down 2", "pad up 2", "trigger 3 1", "stick 5000 -7000 6 1"));
    EXPECT_EQ(Manager().GetLastJoystickX(), 5);
    // The last position is kept in thousands and without its sign: -7000 reads as 7.
    EXPECT_EQ(Manager().GetLastJoystickY(), 7);

    App().OnInputBlur();
    Manager().JoystickButtonDown(1, 4);
    EXPECT_THAT(Delivered(), ElementsAre("pad down 4"));
}

TEST_F(ManagerInputTest, WithoutMasterInputOnlyTheScriptGetsKeys) {
    ListeningScript script(Manager());
    Manager().SetMasterInput(false);
    // The press is reported as handled although nobody receives it.
    EXPECT_TRUE(Manager().MouseDown(1, 1, 1));
    Manager().JoystickButtonDown(0, 1);
    Manager().KeyDown(SDLK_t, KMOD_NONE, 't');

    EXPECT_THAT(Delivered(), IsEmpty());
    // 116 is the character code of 't'.
    EXPECT_THAT(script.log.Take(), ElementsAre("key 116"));
}

TEST_F(ManagerInputTest, AfterLosingTheFocusAFadedSceneDropsOneMoreBatch) {
    for (const int alpha : {255, 100}) {
        Manager().SetMasterAlpha(alpha);
        App().OnInputBlur();
        Manager().MouseMove(1, 1);
        Manager().MouseMove(2, 2);
        // What comes in without the focus is discarded and not saved up for later.
        EXPECT_THAT(Delivered(), IsEmpty());

        App().OnInputFocus();
        Manager().MouseMove(3, 3);
        // At alpha 255 the first batch after the focus returns is delivered; at 100 it is dropped
        // as well, and only the move to 4,4 gets through.
        EXPECT_EQ(Delivered().empty(), alpha < 255);
        Manager().MouseMove(4, 4);
        EXPECT_THAT(Delivered(), ElementsAre("move 4 4"));
    }
}

TEST_F(ManagerInputTest, HoversOnceAfterASecondOfRest) {
    Manager().MouseMove(30, 40);
    Delivered();
    // The rest is timed from the frame that delivered the move: nothing at 999 ms, the hover at
    // 1000.
    Frame(999);
    EXPECT_THAT(catcher.log.Take(), IsEmpty());
    Frame(1);
    EXPECT_THAT(catcher.log.Take(), ElementsAre("hover 30 40"));

    // The log is not taken after this wait, so a repeated hover would show up in the next check.
    RunFor(2000);
    Manager().MouseMove(31, 41);
    // The end of the hover follows the move that caused it and carries the new position, not the
    // one hovered at.
    EXPECT_THAT(Delivered(), ElementsAre("move 31 41", "hover ended 31 41"));
}

TEST_F(ManagerInputTest, AWarpOverridesAllButMovesForAMoment) {
    Manager().MouseWarped(400, 300);
    Manager().MouseMove(1, 2);
    Manager().MouseDown(3, 4, 1);
    // The press takes the warped position while the move keeps its own. One frame later the
    // override is over, and the release arrives at 5,6.
    EXPECT_THAT(Delivered(), ElementsAre("move 1 2", "down 400 300 1"));
    Manager().MouseUp(5, 6, 1);
    EXPECT_THAT(Delivered(), ElementsAre("up 5 6 1"));
}

TEST_F(ManagerInputTest, TheMoveListenerMayKeepMovesAndDrags) {
    struct Keeper : MouseMoveListener {
        bool MouseMoved(int x, int) override { return x == 1; }
        bool MouseDragged(int x, int) override { return x == 2; }
    } keeper;
    Manager().SetMouseMoveListener(&keeper);
    for (const int x : {1, 2, 3}) {
        Manager().MouseMove(x, 0);
        Manager().MouseDrag(x, 0);
    }
    // A listener's true keeps the event from the cast. The drag at 1 is missing along with the
    // move, although MouseDragged answers true only for 2.
    EXPECT_THAT(Delivered(), ElementsAre("move 2 0", "move 3 0", "drag 3 0"));
}

TEST_F(ManagerInputTest, ANestedSceneMapsAndFiltersThroughItsHost) {
    auto* host = new PlainSceneHost(App(), Stage(), 100, 50);
    host->zoom = 2;
    host->filter = [](Event& event) { return event.GetButtonNum() != SDL_BUTTON_RIGHT; };
    Catcher nested;
    host->scene->GetCast()->SetInputCatcher(&nested);
    RunFor(100);

    Click(301, 70);
    Click(301, 70, SDL_BUTTON_RIGHT);
    // The host sits at 100,50 and doubles its scene: (301 - 100) / 2 = 100.5, cut to 100, and (70
    // - 50) / 2 = 10. The right click is dropped by the filter.
    EXPECT_THAT(nested.log.Take(), ElementsAre("down 100 10 1", "up 100 10 1"));

    auto* inner = new PlainSceneHost(App(), *host->scene->GetCast(), 30, 5);
    host->zoom = 1;
    // The offsets of both hosts add up at zoom 1: 140 - 100 - 30 = 10, and 75 - 50 - 5 = 20.
    EXPECT_EQ(inner->scene->TranslateX(140), 10);
    EXPECT_EQ(inner->scene->TranslateY(75), 20);
}

TEST_F(ManagerInputTest, AHostsPadFilterSeesEachEventAndMayDropIt) {
    struct PadFilterHost : PlainSceneHost {
        using PlainSceneHost::PlainSceneHost;
        bool JoystickEventFilter(Event* event) override {
            seen.Add("filter", event->GetType(), event->GetX(), event->GetY(), event->GetButtonNum(),
                     event->GetJoyData(), static_cast<int>(event->GetKey()));
            // The event is logged before it is judged, so button 7 appears in the filter's log but
            // not in the cast's.
            return event->GetButtonNum() != 7;
        }
        CallLog seen;
    };
    auto* host = new PadFilterHost(App(), Stage(), 100, 50);
    Catcher nested;
    host->scene->GetCast()->SetInputCatcher(&nested);
    RunFor(100);

    AnimationManager& scene = *host->scene;
    scene.JoystickButtonDown(1, 7);
    scene.JoystickButtonDown(1, 2);
    scene.JoystickButtonUp(1, 2);
    scene.JoystickTriggerMove(1, 1, 3000, 0);
    scene.JoystickMove(1, 1, 6, 5000, -7000);
    scene.JoystickButtonDown(4, 3);
    Frame();
    // The filter sees the trigger's raw 3000, which the cast then gets as 3. The button field
    // carries the trigger or stick number, and the joy data the stick's direction. The press on
    // pad 4 does not even reach the filter.
    EXPECT_THAT(host->seen.Take(), ElementsAre("filter 14 0 0 7 0 0", "filter 14 0 0 2 0 0", "filter 13 0 0 2 0 0",
                                               "filter 12 3000 0 1 0 0", "filter 15 5000 -7000 1 6 0"));
    EXPECT_THAT(nested.log.Take(), ElementsAre("pad down 2", "pad up 2", "trigger 3 1", "stick 5000 -7000 6 1"));
}

TEST(EventTest, AGamesOwnEventsReadMinusOneWhereNothingWasGiven) {
    SDLKey key = SDLK_q;
    Event keyed(7, key);
    Event bare(8);
    const Event mouse(Event::MouseDown, 3, 4, 1);
    for (const Event* event : {&keyed, &bare}) {
        EXPECT_EQ(event->GetX(), -1);
        EXPECT_EQ(event->GetY(), -1);
        EXPECT_EQ(event->GetButtonNum(), -1);
        EXPECT_EQ(event->GetJoyData(), -1);
    }
    EXPECT_EQ(keyed.GetKey(), SDLK_q);
    EXPECT_EQ(bare.GetKey(), SDLK_UNKNOWN);
    // A mouse event has 0 here, where the game's own events read -1.
    EXPECT_EQ(mouse.GetJoyData(), 0);
    EXPECT_EQ(keyed.GetType(), 7);
}

TEST_F(ManagerInputTest, KeysGoToTheCastAndThenToTheScript) {
    ListeningScript script(Manager());
    EXPECT_TRUE(Manager().KeyDown(SDLK_t, KMOD_NONE, 't'));
    EXPECT_FALSE(Manager().KeyDown(SDLK_e, KMOD_NONE, u'é'));
    Manager().KeyDown(SDLK_ESCAPE, KMOD_LCTRL, 27);
    Manager().KeyDown(SDLK_ESCAPE, KMOD_NUM, 27);
    // No frame is needed for keys. T stops at the cast, 'é' is passed on as 127, and of the two
    // Escape presses, one with Ctrl and one with Num Lock, only one arrives.
    EXPECT_THAT(catcher.log.Take(), ElementsAre("cast key 116", "cast key 127", "cast key 27"));
    EXPECT_THAT(script.log.Take(), ElementsAre("key 127", "key 27"));

    EXPECT_TRUE(Manager().KeyUp(SDLK_e, KMOD_NONE, 0));
    // The script would have said true, so a release with Alt held is not left to it.
    EXPECT_FALSE(Manager().KeyUp(SDLK_ESCAPE, KMOD_RALT, 0));
}

// The 5 shows the rule for digits: Shift alone rules it out, also with Caps Lock on, but Ctrl with
// Shift does not. Space and underscore count as alphanumeric; the hyphen and 'é' do not.
TEST(AlphaNumericTest, DigitsCountUnlessShiftAloneIsHeld) {
    const struct {
        char16_t character;
        int mod;
        bool expected;
    } cases[] = {{u' ', KMOD_NONE, true},   {u'_', KMOD_LSHIFT, true},
                 {u'Z', KMOD_LSHIFT, true}, {u'a', KMOD_NONE, true},
                 {u'-', KMOD_NONE, false},  {u'é', KMOD_NONE, false},
                 {u'5', KMOD_NUM, true},    {u'5', KMOD_LCTRL | KMOD_LSHIFT, true},
                 {u'5', KMOD_SHIFT, false}, {u'5', KMOD_RSHIFT | KMOD_CAPS, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnimationManager::AlphaNumeric(SDLK_UNKNOWN, static_cast<SDLMod>(c.mod), c.character), c.expected)
            << static_cast<int>(c.character) << " with " << c.mod;
    }
}

}  // namespace
}  // namespace Kv::Test
