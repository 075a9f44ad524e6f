/*
 * Drives JoystickXInput with made-up pad states and compares the text that PadGame writes for its
 * handler calls. Feed sets a pad's state, lets a frame of the given length pass and takes the
 * text, so the tests measure time out in milliseconds. Buttons are told as they change, while held
 * directions repeat and sticks are sampled at ticks, 50 ms apart unless set otherwise.
 */
#include "app/JoystickXInput.h"

#include "app/Korvane.h"
#include "foundation/Format.h"
#include "foundation/Utf.h"
#include "support/Pads.h"
#include "support/Scene.h"

// A pad's state is written with only the controls that matter.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace Kv::Test {
namespace {

namespace PadBit = Platform::PadBit;
using Platform::PadState;

/// Writes down what its handlers get from the pads.
struct PadGame : Korvane {
    template <typename... Args>
    void Note(std::u16string_view format, Args... args) {
        heard += ToUtf8(Format(format, args...)) + ";";
    }
    void OnMouseMove(uint16_t, uint16_t, int16_t x, int16_t y, bool left, bool, bool, bool fromPad) override {
        if (fromPad) Note(left ? u"drag %d %d" : u"move %d %d", x, y);
    }
    void OnLButtonDown(uint16_t, uint16_t) override { Note(u"+left"); }
    void OnLButtonUp(uint16_t, uint16_t) override { Note(u"-left"); }
    void OnRButtonDown(uint16_t, uint16_t) override { Note(u"+right"); }
    void OnMButtonDown(uint16_t, uint16_t) override { Note(u"+middle"); }
    void OnJoystickButtonDown(uint8_t pad, uint8_t code) override { Note(u"%d+%d", pad, code); }
    void OnJoystickButtonUp(uint8_t pad, uint8_t code) override { Note(u"%d-%d", pad, code); }
    void OnJoystickTrigger(uint8_t, uint8_t code, int16_t x, int16_t y) override { Note(u"t%d %d %d", code, x, y); }
    void OnJoystickMove(uint8_t, uint8_t stick, uint8_t code, int16_t x, int16_t y) override {
        Note(u"s%d %d %d %d", stick, code, x, y);
    }

    std::string heard;
};

class JoystickXInputTest : public SceneFixture {
protected:
    // One more than the 50 ms between ticks, so a frame this long is sure to contain one.
    static constexpr uint32_t kPastATick = 51;

    void SetUp() override {
        pads.Feed(0, {});
        Start();
        Frame(kPastATick);
    }
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<PadGame>(); }

    std::string Wait(uint32_t ms) {
        Frame(ms);
        return std::exchange(static_cast<PadGame&>(App()).heard, {});
    }
    std::string Feed(const PadState& state, uint32_t ms = 1, int pad = 0) {
        pads.Feed(pad, state);
        return Wait(ms);
    }
    JoystickXInput& Pad() { return *Application::GetJoystick(0); }

    FedPads& pads = FedPads::Installed();
};

TEST_F(JoystickXInputTest, ButtonsAreReportedOncePerPressWithReleasesFirst) {
    EXPECT_EQ(Feed({.buttons = PadBit::Y | PadBit::X | PadBit::B | PadBit::A | PadBit::Start, .rightTrigger = 1}),
              "0+127;+left;+right;+middle;0+145;0+149;");
    EXPECT_EQ(Wait(kPastATick), "");
    // X and B stay held and are not told again. Start, A, Y and the trigger are let go, and their
    // releases come ahead of the new press of Back.
    EXPECT_EQ(Feed({.buttons = PadBit::Back | PadBit::X | PadBit::B}), "0-126;-left;0-144;0-148;0+129;");
    EXPECT_EQ(Feed({.buttons = PadBit::RightShoulder}, 1, 3), "3+137;");
}

TEST_F(JoystickXInputTest, AHeldDirectionMovesThePointerAtEachTick) {
    EXPECT_EQ(Feed({.buttons = PadBit::Up}), "move 0 10000;");
    EXPECT_EQ(Wait(49), "");
    EXPECT_EQ(Wait(1), "move 0 10000;");
    // A diagonal has the same length as a straight move: 10000 divided by the square root of 2
    // gives 7071 for each part.
    EXPECT_EQ(Feed({.buttons = PadBit::Down | PadBit::Left}), "move -7071 -7071;");

    Pad().SetAxisRepeat(10);
    EXPECT_EQ(Feed({.buttons = PadBit::Right}), "move 10000 0;");
    // The reversal comes 1 ms after the last report and waits for the next tick, 10 ms apart now,
    // which tells the direction held by then.
    EXPECT_EQ(Feed({.buttons = PadBit::Left}), "");
    EXPECT_EQ(Wait(10), "move -10000 0;");
}

TEST_F(JoystickXInputTest, AnUnmappedDirectionPadLosesNoPressOrRelease) {
    // Unmapping is kept per pad. Without the pointer mapping the directions arrive as button
    // codes, and the second round shows that the first left no direction stuck.
    JoystickXInput::UnMapControlButton(0, PadControl::DirectionPadAsPointer);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Feed({.buttons = PadBit::Left}), "0+115;");
        EXPECT_EQ(Feed({.buttons = PadBit::Left | PadBit::Up}), "0+113;");
        EXPECT_EQ(Feed({}), "0-110;0-114;");
    }
    EXPECT_EQ(Feed({.buttons = PadBit::Up}, 1, 1), "move 0 10000;") << "another pad keeps its mapping";
    pads.Unplug(1);

    Pad().MapControlButton(PadControl::DirectionPadAsPointer, PadEvent::MouseMotion, 0);
    for (const int id : {PadControl::APressed, PadControl::AReleased}) JoystickXInput::UnMapControlButton(0, id);
    EXPECT_EQ(Feed({.buttons = PadBit::Up | PadBit::A}), "move 0 10000;0+139;");
}

TEST_F(JoystickXInputTest, SticksAreSampledAtTicksOutsideTheirDeadZone) {
    EXPECT_EQ(Feed({.leftStick = {3000, 9000}}), "");
    // The y value alone is outside the dead zone, and that lets x through as well, small as it is.
    EXPECT_EQ(Wait(kPastATick), "move 3000 9000;");
    // 7864 still counts as inside and 7865, below, as outside. A stick that returns to the middle
    // is told once, with zeros.
    EXPECT_EQ(Feed({.leftStick = {7864, -7864}}, kPastATick), "s203 109 0 0;");
    EXPECT_EQ(Wait(kPastATick), "");

    EXPECT_EQ(Feed({.rightStick = {3000, 7865}}, kPastATick), "s204 108 3000 7865;");
    Pad().Set4DirectionDeadZone(4000);
    // The stick has not moved, but with a zone of 4000 its x of 3000 no longer counts toward the
    // direction, so 108 becomes 101. The values passed on stay the same.
    EXPECT_EQ(Wait(kPastATick), "s204 101 3000 7865;");
    Pad().MapControlButton(PadControl::StickLeft, 0, 7);
    EXPECT_EQ(Feed({.rightStick = {-32768, 4000}}, kPastATick), "s204 7 -32768 4000;");
    EXPECT_EQ(Feed({}, kPastATick), "s204 109 0 0;");
}

TEST_F(JoystickXInputTest, AnalogTriggersRepeatTheirValuesInsteadOfPresses) {
    Pad().SetAnalogTriggers(true);
    Pad().SetButtonRepeat(5);
    EXPECT_EQ(Feed({.leftTrigger = 255, .rightTrigger = 3}, kPastATick), "t200 255 3;");
    // Held triggers repeat, left value first, at the button interval; at rest they send nothing.
    EXPECT_EQ(Wait(6), "t200 255 3;");
    EXPECT_EQ(Feed({}, 6), "");
}

TEST_F(JoystickXInputTest, WithoutPadZeroTheFirstConnectedPadDrags) {
    pads.Unplug(0);
    EXPECT_EQ(Feed({.buttons = PadBit::A}, 1, 2), "+left;");
    EXPECT_EQ(Feed({.buttons = PadBit::A | PadBit::Right}, 1, 2), "drag 10000 0;");
    for (const int pad : {-1, 0, 4}) EXPECT_EQ(App().GetJoystick(pad), nullptr);
}

TEST_F(JoystickXInputTest, MotorsStopAtTheirTimeAndAtShutdown) {
    Pad().SetVibrationPercent(50, 100, 500);
    // Setting the same strength without a stop time does not cancel the earlier one: the motors
    // still run at 500 ms and are off at 501. Half of 65535 is cut to 32767.
    Pad().SetVibrationPercent(50, 100, JoystickXInput::kNoStopTime);
    Wait(500);
    EXPECT_EQ(pads.motors[0], std::pair(32767, 65535));
    Wait(1);
    EXPECT_EQ(pads.motors[0], std::pair(0, 0));

    Pad().SetVibrationPercent(100, 0, JoystickXInput::kNoStopTime);
    Wait(5000);
    EXPECT_EQ(pads.motors[0], std::pair(65535, 0));
    JoystickXInput::Shutdown();
    EXPECT_EQ(pads.motors[0], std::pair(0, 0));
}

TEST_F(JoystickXInputTest, AGameFeedsControlsOfItsOwn) {
    std::vector<SDL_Event*> events;
    // Three of the eight calls are heard. The ids -1 and 250 and the second 160 are among those
    // that leave no trace.
    for (const int id : {-1, 250, 160, 160}) Pad().AddJoystickDownEvent(&events, 1, id, 5, 0, 0);
    Pad().AddJoystickDownEvent(&events, 1, 161, 17, 0, 0);
    Pad().AddJoystickDownEvent(&events, 1, 161, 0, 5, 6);
    Pad().AddJoystickUpEvent(&events, 1, PadControl::UpReleased, 1);
    Pad().AddJoystickUpEvent(&events, 1, 162, 5);
    for (SDL_Event* event : events) App().OnEvent(std::unique_ptr<SDL_Event>(event).get());
    EXPECT_EQ(Wait(1), "1+160;move 5 6;1-162;");
}

TEST_F(JoystickXInputTest, PadsThatAreOffOrHaveNoSourceAreDisconnected) {
    JoystickXInput::Enable(false);
    EXPECT_EQ(Feed({.buttons = PadBit::A}), "");
    EXPECT_EQ(App().GetJoystick(0), nullptr);

    Platform::ReplacePadSource(nullptr);
    JoystickXInput::Enable(true);
    EXPECT_EQ(Wait(kPastATick), "");
    EXPECT_EQ(App().GetJoystick(0), nullptr);
}

}  // namespace
}  // namespace Kv::Test
