/*
 * Checks the main loop of Application through ScriptedApplication, which logs the calls it gets. A
 * pass of the loop drains the SDL events, polls the pads, delivers the last mouse motion, reports
 * idle time if the queue was empty and runs a frame; a call of Quit or a quit event ends the loop.
 * Tests build the application before they push events, because its constructor starts SDL, and
 * then compare the log and the code that Execute returns.
 */
#include "app/Application.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "support/Fixture.h"
#include "support/Pads.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

void PushKey(SDLKey key) {
    SDL_Event event{.key = {SDL_KEYDOWN, 0, SDL_PRESSED, {0, key, KMOD_NONE, 0}}};
    SDL_PushEvent(&event);
}

// The relative movement serves as a tag that tells the motions apart in the log.
void PushMotion(Sint16 xrel) {
    SDL_Event event{.motion = {SDL_MOUSEMOTION, 0, 0, 0, 0, xrel, 0}};
    SDL_PushEvent(&event);
}

void HoldOnPad(uint16_t buttons) {
    Kv::Platform::PadState state;
    state.buttons = buttons;
    Kv::Test::FedPads::Installed().Feed(0, state);
}

void PushQuit() {
    SDL_Event event{.type = SDL_QUIT};
    SDL_PushEvent(&event);
}

/// Records its calls. Each frame runs the next of `frames`, and the last one quits. The Q key quits with code 5.
struct ScriptedApplication : Application {
    bool OnInit(int argc, char** argv) override {
        calls.push_back("init");
        // The base class runs first, so a test can fail an init that in itself worked.
        return Application::OnInit(argc, argv) && initSucceeds;
    }

    void OnEvent(SDL_Event* event) override {
        if (event->type == SDL_MOUSEMOTION) return calls.push_back("motion " + std::to_string(event->motion.xrel));
        if (event->type != SDL_KEYDOWN) return calls.push_back("pad " + std::to_string(event->button.button));

        calls.push_back(std::string("key ") + static_cast<char>(event->key.keysym.sym));
        if (event->key.keysym.sym == SDLK_q) Quit(5);
    }

    using Application::OnIdle;
    void OnIdle(uint32_t ms) override { calls.push_back("idle " + std::to_string(ms)); }

    void DoIt() override {
        calls.push_back("frame");
        // The frame that quits is logged too, so an empty script still shows one frame.
        if (frame == frames.size()) return Quit(0);
        frames[frame++]();
    }

    void OnExit() override {
        calls.push_back("exit");
        Application::OnExit();
    }

    bool initSucceeds = true;
    std::vector<std::function<void()>> frames;
    size_t frame = 0;
    std::vector<std::string> calls;
};

class ApplicationTest : public Kv::Test::Fixture {
protected:
    ~ApplicationTest() override { SDL_Quit(); }

    static int Execute() { return Application::Execute(0, nullptr); }
};

TEST_F(ApplicationTest, DeliversOnlyTheLastMotionOfAPassAndAfterTheOtherEvents) {
    OpenLog();
    ScriptedApplication app;
    PushMotion(1);
    PushKey(SDLK_a);
    PushMotion(2);
    PushMotion(3);
    PushKey(SDLK_b);

    EXPECT_EQ(Execute(), 0);
    // The last motion is delivered as it is; adding them up would give 6.
    EXPECT_THAT(app.calls, ElementsAre("init", "key a", "key b", "motion 3", "frame", "exit"));
    EXPECT_THAT(ReadLog(), HasSubstr("Exiting with code  0"));
}

TEST_F(ApplicationTest, IdleTimeRunsFromTheFirstPassWithoutEvents) {
    ScriptedApplication app;
    app.frames = {[] { Kv::Clock::Step(16); }, [] { Kv::Clock::Step(17); }, [] { PushKey(SDLK_a); },
                  [] { Kv::Clock::Step(50); }};

    Execute();
    // The 16 and the 16 + 17 = 33 count from the first idle pass. The key ends that run, so the 50
    // ms stepped after it do not show and idle time starts again at 0.
    EXPECT_THAT(app.calls, ElementsAre("init", "idle 0", "frame", "idle 16", "frame", "idle 33", "frame", "key a",
                                       "frame", "idle 0", "frame", "exit"));
}

TEST_F(ApplicationTest, PadsComeBeforeTheMotionLeaveAPassIdleAndArePolledWhenQuitting) {
    namespace PadBit = Kv::Platform::PadBit;
    ScriptedApplication app;
    PushKey(SDLK_a);
    app.frames = {[] { PushMotion(1), PushKey(SDLK_b), HoldOnPad(PadBit::Start); }, [] { HoldOnPad(0); },
                  [] { PushQuit(), HoldOnPad(PadBit::Back); }};

    Execute();
    // The motion is pushed first but comes after the key and the pad. The pad change 126 alone
    // does not stop its pass from being idle, and 129 arrives although the quit event prevents
    // another frame.
    EXPECT_THAT(app.calls, ElementsAre("init", "key a", "frame", "key b", "pad 127", "motion 1", "frame", "pad 126",
                                       "idle 0", "frame", "pad 129", "exit"));
}

TEST_F(ApplicationTest, AQuitEventEndsTheDrainAtOnce) {
    ScriptedApplication app;
    PushMotion(1);
    PushQuit();
    PushKey(SDLK_a);

    EXPECT_EQ(Execute(), 0);
    // Neither the key behind the quit event nor the motion held back for the end of the drain is
    // delivered.
    EXPECT_THAT(app.calls, ElementsAre("init", "exit"));
}

TEST_F(ApplicationTest, QuittingFromAHandlerFinishesTheDrainAndKeepsItsCode) {
    OpenLog();
    ScriptedApplication app;
    PushKey(SDLK_q);
    PushKey(SDLK_a);
    PushQuit();

    // The quit event still in the queue does not replace the 5 set by the handler.
    EXPECT_EQ(Execute(), 5);
    EXPECT_THAT(app.calls, ElementsAre("init", "key q", "key a", "exit"));
    EXPECT_THAT(ReadLog(), HasSubstr("Exiting (Possibly Abnormally) with code 5"));
}

TEST_F(ApplicationTest, FailuresOfExecuteAreReturnedButNotStored) {
    EXPECT_EQ(Execute(), -3);
    {
        ScriptedApplication app;
        app.initSucceeds = false;
        // A failed init still reaches OnExit, and the -4 goes to the caller alone: quitCode stays
        // 0.
        EXPECT_EQ(Execute(), -4);
        EXPECT_THAT(app.calls, ElementsAre("init", "exit"));
    }
    EXPECT_EQ(Execute(), -3) << "the object is gone";
    EXPECT_EQ(Application::quitCode, 0);
}

TEST_F(ApplicationTest, ASecondObjectRunsNoFrameEvenAfterTheFirstIsGone) {
    { ScriptedApplication first; }
    ScriptedApplication second;

    // Destroying the first object does not make room for another; the result also differs from the
    // -3 given when there is no object.
    EXPECT_EQ(Execute(), -2);
    EXPECT_THAT(second.calls, ElementsAre("init", "exit"));
}

TEST_F(ApplicationTest, RunsNoFrameWhenSdlDoesNotStart) {
    setenv("SDL_VIDEODRIVER", "none", 1);
    OpenLog();
    ScriptedApplication app;

    EXPECT_EQ(Execute(), -1);
    EXPECT_THAT(app.calls, ElementsAre("init", "exit"));
    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("Failed to Init SDL: "));
    EXPECT_THAT(log, HasSubstr("Exiting (Possibly Abnormally) with code -1"));
}

TEST_F(ApplicationTest, SaysOnStandardErrorWhySdlDidNotStart) {
    setenv("SDL_VIDEODRIVER", "none", 1);
    testing::internal::CaptureStderr();
    const ScriptedApplication app;
    const std::string said = testing::internal::GetCapturedStderr();

    // A second failed start leaves in SDL_GetError the text that the message must carry.
    ASSERT_NE(SDL_Init(SDL_INIT_VIDEO), 0);  // For the same reason.
    EXPECT_EQ(said, "Korvane: SDL did not start: " + std::string(SDL_GetError()) + "\n");
    // Without this line two empty error texts would pass the comparison above.
    EXPECT_THAT(said, Not(HasSubstr("start: \n")));
}

TEST_F(ApplicationTest, WithoutTheDebugVarAFailedStartAndAnAbnormalExitAreNotLogged) {
    setenv("SDL_VIDEODRIVER", "none", 1);
    OpenLog(false);
    ScriptedApplication app;

    EXPECT_EQ(Execute(), -1);
    const std::string log = ReadLog();
    EXPECT_THAT(log, Not(HasSubstr("Failed to Init SDL")));
    EXPECT_THAT(log, Not(HasSubstr("Exiting")));
}

}  // namespace
