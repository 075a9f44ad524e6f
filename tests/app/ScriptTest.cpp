/*
 * Drives GameTime and Script with hand-set times, so that each delay can be checked to the
 * millisecond. The clock tests start from a fixture clock at 1000 and step it by hand. The script
 * tests pass the time to DoScript and compare what a logging script has noted; a change of state
 * counts its delay from the time of the latest step.
 */
#include "app/Script.h"

#include "ManagerParts.h"
#include "app/GameTime.h"
#include "foundation/Clock.h"
#include "support/Fixture.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using GameTimeTest = Fixture;

TEST_F(GameTimeTest, LeavesOutTheTimeThatItWasStopped) {
    GameTime clock(0);
    EXPECT_FALSE(clock.Stopped());
    EXPECT_EQ(clock.Time(), 1000);

    clock.Stop();
    Clock::Step(500);
    // A second Stop must not begin the pause anew. The clock reaches 1500, and Start leaves out
    // the whole 500, so 30 ms later the time is 1530 - 500 = 1030.
    clock.Stop();
    EXPECT_TRUE(clock.Stopped());
    EXPECT_EQ(clock.Time(), 1000);

    clock.Start();
    Clock::Step(30);
    clock.Start();
    EXPECT_EQ(clock.Time(), 1030);

    clock.SetPauseable(false);
    // Without effect once the clock is not pauseable: 1535 - 500 = 1035.
    clock.Stop();
    Clock::Step(5);
    EXPECT_EQ(clock.Time(), 1035);
}

TEST_F(GameTimeTest, SlowMotionSleepsAndCountsOneMillisecondPerReading) {
    GameTime clock(0);
    GameTime::SetTestSlow(2);
    EXPECT_EQ(clock.Time(), 1001);
    EXPECT_EQ(clock.Time(), 1002);
    // Two readings advanced the game's time by 2 but the clock by 22. With slow motion off, the
    // time jumps to the clock's value.
    EXPECT_EQ(Clock::Ticks(), 1022u);

    // The setting is static, so leaving it on would slow the clocks of later tests.
    GameTime::SetTestSlow(-1);
    EXPECT_EQ(clock.Time(), 1022);
}

struct LoggingScript : Script {
    LoggingScript(CallLog& log, std::string name) : Script(nullptr), log(log), name(std::move(name)) {}

    void DoState(int current) override { log.Add(name, current); }
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) override {
        log.Add(name + " key", character);
        // The sub script claims the key, which lets a test see whether its answer reaches the
        // caller of the outer script.
        return Script::KeyDown(key, mod, character, alphaNumeric) || name == "sub";
    }

    CallLog& log;
    std::string name;
};

class ScriptTest : public Fixture {
protected:
    void SetUp() override {
        // Uses up the initial state 0, so that the tests begin with an empty log and a latest step
        // at 1000.
        script.DoScript(1000);
        ASSERT_THAT(log.Take(), ElementsAre("state 0"));
    }

    // Declared before the script, which keeps a reference to it.
    CallLog log;
    LoggingScript script{log, "state"};
};

TEST_F(ScriptTest, EntersAStateAtOnceAndRunsItOnceAfterTheDelay) {
    script.ChangeState(5, 100);
    // The new state is visible at once, but its DoState waits until 1000 + 100 = 1100 and is not
    // repeated at 2000.
    EXPECT_EQ(script.GetState(), 5);
    EXPECT_EQ(script.GetPrevState(), 0);

    script.DoScript(1099);
    EXPECT_THAT(log.Take(), IsEmpty());
    script.DoScript(1100);
    script.DoScript(2000);
    EXPECT_THAT(log.Take(), ElementsAre("state 5"));
    EXPECT_EQ(script.GetNextState(), -1);
}

TEST_F(ScriptTest, EachFormOfChangeRunsItsState) {
    script.ChangeState(7);
    script.DoScript(1001);
    // A state of -1 means the one after the current: 7 becomes 8, as the form without arguments
    // then makes 8 into 9.
    script.ChangeState(-1, 1);
    script.DoScript(1002);
    script.ChangeState();
    script.DoScript(1003);
    script.SameState();
    script.DoScript(1004);
    // With a delay of 0 the state is set but DoState does not run for it, not even at 9000.
    script.ChangeState(3, 0);
    script.DoScript(9000);
    EXPECT_THAT(log.Take(), ElementsAre("state 7", "state 8", "state 9", "state 9"));
    EXPECT_EQ(script.GetState(), 3);
}

TEST_F(ScriptTest, TheLockHoldsUntilThePendingChangeFires) {
    script.ChangeState(4, 10);
    script.ChangeStateLock(true);
    // Both this change and the SameState below are dropped. State 4 runs at 1010, which also
    // releases the lock, so the change to 6 is taken.
    script.ChangeState(9);
    script.SameState(500);
    script.DoScript(1010);
    script.ChangeState(6);
    script.DoScript(1011);
    EXPECT_THAT(log.Take(), ElementsAre("state 4", "state 6"));
}

TEST_F(ScriptTest, ASubScriptGetsStepsPausesAndKeysUntilItDies) {
    auto sub = std::make_unique<LoggingScript>(log, "sub");
    script.SetSubScript(sub.get());
    script.DoScript(1000);
    // The outer script hears the key first and then hands it on, but the sub script's true is not
    // passed back.
    EXPECT_FALSE(script.KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    EXPECT_THAT(log.Take(), ElementsAre("sub 0", "state key 97", "sub key 97"));

    script.ChangeState(1, 1000);
    sub->ChangeState(2, 1000);
    // Pushes both pending changes from 2000 to 2500. The sub script is stepped before the outer
    // state runs.
    script.AdjustPauseTime(500);
    script.DoScript(2499);
    EXPECT_THAT(log.Take(), IsEmpty());
    script.DoScript(2500);
    EXPECT_THAT(log.Take(), ElementsAre("sub 2", "state 1"));

    // The outer script must forget a sub script that dies, or the next step would call into a
    // deleted object.
    sub.reset();
    script.ChangeState();
    script.DoScript(2501);
    EXPECT_THAT(log.Take(), ElementsAre("state 2"));
}

}  // namespace
}  // namespace Kv::Test
