/*
 * Runs a Timer inside a scene frame by frame and compares the calls that its listener receives.
 * The fixture is itself that listener: it logs each call and then runs an optional hook, through
 * which tests pause, restart or delete timers in the middle of a callback. The first frame after a
 * start only begins the countdown; time is taken off from the next frame on. Expected numbers are
 * therefore exact sums of frame lengths.
 */
#include "app/Timer.h"

#include <gmock/gmock.h>

#include "ManagerParts.h"
#include "support/Scene.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TimerTest : public SceneFixture, public TimerListener {
protected:
    void SetUp() override {
        Start({.width = 64, .height = 48});
        timer = NewTimer();
    }
    void TearDown() override {
        // Cleared first, because deleting a running timer still calls "stopped", and the hook may
        // refer to locals of a finished test or start the timer again.
        on = nullptr;
        // The timer holds the manager and its game time, so it goes before the scene is shut down.
        timer.reset();
        Shutdown();
    }

    std::unique_ptr<Timer> NewTimer() { return std::make_unique<Timer>(Manager().GetGameTime(), 7, &Manager(), this); }

    /// Starts the timer, and runs the frame in which the countdown begins.
    void Begin(int ms, uint32_t tickMs) {
        timer->Start(ms, tickMs);
        Frame();
        log.Take();
    }

    template <typename... Numbers>
    void Heard(const std::string& call, Numbers... numbers) {
        // The cast brings back the sign of an overrun: -50 arrives as the unsigned 4294967246 and
        // is logged as -50. Logging comes before the hook, which may delete the timer.
        log.Add(call, static_cast<int>(numbers)...);
        if (on) on(call);
    }
    void TimerStarted(int id, uint32_t ms) override { Heard("started", id, ms); }
    void TimerAdjusted(int, uint32_t ms) override { Heard("adjusted", ms); }
    void TimerPause(int, uint32_t ms) override { Heard("pause", ms); }
    void TimerUnpause(int, uint32_t ms) override { Heard("unpause", ms); }
    void TimerStopped(int, uint32_t ms) override { Heard("stopped", ms); }
    void TimerTicked(int, uint32_t ms, int ticks) override { Heard("tick", ms, ticks); }
    void TimerExpired(int id) override { Heard("expired", id); }

    CallLog log;
    std::function<void(const std::string&)> on;
    std::unique_ptr<Timer> timer;
};

TEST_F(TimerTest, TicksAfterMoreThanAnIntervalThenStopsAndExpires) {
    timer->Start(3000, 1000);
    // Ignored, as the timer is already started.
    timer->Start(50, 5);
    RunFor(3000);
    // A tick needs more than an interval. At 10 ms a frame the first comes after 1010 ms with 1990
    // left, and the next is counted from there, at 2020 with 980 left.
    EXPECT_THAT(log.Take(), ElementsAre("started 7 3000", "tick 1990 1", "tick 980 1"));
    RunFor(100);
    EXPECT_THAT(log.Take(), ElementsAre("stopped 0", "expired 7"));
    EXPECT_FALSE(timer->Started());
}

TEST_F(TimerTest, ALongFrameIsOneTickOfSeveralIntervals) {
    Begin(1000, 100);
    Frame(350);
    // After 350 ms three intervals have been reported and 650 ms hold six whole ones. The next 700
    // ms give seven ticks in a single call and overrun the end by 50.
    EXPECT_EQ(timer->GetTicksRemaining(), 6);
    Frame(700);
    EXPECT_THAT(log.Take(), ElementsAre("tick 650 3", "tick -50 7", "stopped -50", "expired 7"));
    EXPECT_EQ(timer->GetTicksRemaining(), 0);
}

TEST_F(TimerTest, ItsOwnPauseDoesNotCountButTheScenesDoes) {
    Begin(1000, 0);
    Frame(400);
    timer->Pause();
    // The second Pause is not reported. The 500 ms that follow leave the remaining 600 untouched.
    timer->Pause();
    RunFor(500);
    timer->Unpause();
    // The scene's pause does not hold the timer: 599 of the 600 ms pass during it, and one more
    // ends the countdown.
    Manager().PauseMode(true, false);
    Frame(599);
    EXPECT_THAT(log.Take(), ElementsAre("pause 600", "unpause 600"));
    Frame(1);
    EXPECT_THAT(log.Take(), ElementsAre("stopped 0", "expired 7"));
}

TEST_F(TimerTest, AdjustmentsMoveTheEnd) {
    const struct {
        void (Timer::*adjust)(uint32_t, bool);
        bool clamp;
        // With 1000 of 3000 ms left, adding 3000 gives 4000, or 3000 when clamped to the full
        // length; subtracting gives -2000, or 0 when clamped.
        int remaining;
    } cases[] = {{&Timer::Add, true, 3000},
                 {&Timer::Add, false, 4000},
                 {&Timer::Subtract, true, 0},
                 {&Timer::Subtract, false, -2000}};

    for (const auto& c : cases) {
        timer->Stop(true);
        Begin(3000, 0);
        Frame(2000);
        (*timer.*c.adjust)(3000, c.clamp);
        EXPECT_THAT(log.Take(), ElementsAre("adjusted " + std::to_string(c.remaining)));
        Frame(10);
        // The remaining time keeps counting past the end: -10 and -2010 for the two subtractions.
        EXPECT_EQ(timer->GetTimeRemaining(), c.remaining - 10);
        EXPECT_EQ(timer->Running(), c.remaining > 0);
    }
}

TEST_F(TimerTest, AnAdjustmentCountsFromTheStartOn) {
    // Made before the start and thus lost, whereas the 200 added before the first frame count:
    // 1000 + 200 - 100 = 1100.
    timer->Add(5, false);
    timer->Start(1000, 0);
    timer->Add(200, false);
    Frame();
    Frame(100);
    EXPECT_EQ(timer->GetTimeRemaining(), 1100);

    // One made while stopped lasts only until the next start.
    timer->Stop(true);
    timer->Subtract(800, false);
    timer->Start(1000, 0);
    Frame();
    Frame(100);
    EXPECT_EQ(timer->GetTimeRemaining(), 900);
}

TEST_F(TimerTest, RestartsQuietlyAndStopsAloudWhenDeleted) {
    Begin(1000, 0);
    Frame(600);
    timer->Restart();
    Frame();
    Frame(100);
    timer.reset();
    // The manager must no longer reach the deleted timer in this frame.
    Frame();
    EXPECT_THAT(log.Take(), ElementsAre("started 7 1000", "stopped 900"));
}

TEST_F(TimerTest, PausingInTheLastTickPutsOffTheExpiry) {
    Begin(100, 50);
    on = [&](const std::string& call) {
        if (call == "tick") timer->Pause();
    };
    Frame(100);
    RunFor(100);
    EXPECT_THAT(log.Take(), ElementsAre("tick 0 2", "pause 0"));
    timer->Unpause();
    Frame();
    // The paused 100 ms are left out, but the frame after Unpause counts its own 10 ms, hence -10.
    EXPECT_THAT(log.Take(), ElementsAre("unpause 0", "stopped -10", "expired 7"));
}

TEST_F(TimerTest, TheManagerLetsOneStoppedTimerGoPerFrame) {
    const auto second = NewTimer();
    for (Timer* t : {timer.get(), second.get()}) {
        t->Start(1000, 0);
        t->Stop(false);
    }
    Frame();
    // Detaching goes in the order of starting, one timer a frame, and CanDetach turns false once a
    // timer has been let go.
    EXPECT_FALSE(timer->CanDetach());
    EXPECT_TRUE(second->CanDetach());
    Frame();
    EXPECT_FALSE(second->CanDetach());
}

TEST_F(TimerTest, AListenerMayStartTheTimerAgainWhenItStops) {
    Begin(100, 0);
    on = [&](const std::string& call) {
        // Starts from inside the "stopped" call; the ending countdown must not cancel the new one,
        // which has 500 - 200 = 300 left.
        if (call == "stopped") timer->Start(500, 0);
    };
    Frame(100);
    Frame();
    Frame(200);
    EXPECT_EQ(timer->GetTimeRemaining(), 300);
}

TEST_F(TimerTest, AListenerMayDeleteTimersDuringTheWalk) {
    for (const std::string fatalCall : {"tick", "stopped", "expired"}) {
        timer = NewTimer();
        auto second = NewTimer();
        timer->Start(100, 50);
        second->Start(100, 50);
        Frame();
        on = [&](const std::string& call) {
            if (call != fatalCall) return;
            // Can come back here through the "stopped" call of a timer being deleted. The reset of
            // a unique_ptr clears the pointer before it deletes, so nothing is deleted twice.
            timer.reset();
            second.reset();
        };
        Frame(100);
        // Whichever timer is walked first deletes both, so the other must not be reached: one
        // tick, not two.
        EXPECT_EQ(std::ranges::count(log.Take(), "tick 0 2"), 1) << fatalCall;
        RunFor(100);
        EXPECT_THAT(log.Take(), IsEmpty());
    }
}

}  // namespace
}  // namespace Kv::Test
