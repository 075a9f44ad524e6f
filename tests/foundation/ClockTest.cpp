/*
 * Checks the clock's ticks while it is frozen and, once released, before and after SDL starts.
 */
#include "foundation/Clock.h"

#include <SDL.h>

#include "support/Fixture.h"

namespace {

namespace Clock = Kv::Clock;
using ClockTest = Kv::Test::Fixture;

TEST_F(ClockTest, FrozenItMovesOnlyByStepsAndSleeps) {
    constexpr uint32_t kHour = 3600000;
    Clock::Freeze(UINT32_MAX - 4);
    // Five steps from UINT32_MAX - 4 wrap to zero, so ten leave 5.
    Clock::Step(10);
    Clock::Sleep(kHour);
    EXPECT_EQ(Clock::Ticks(), kHour + 5);
}

TEST_F(ClockTest, ReleasedItIsZeroUntilSdlStarts) {
    Clock::Release();
    EXPECT_EQ(Clock::Ticks(), 0u);

    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    Clock::Sleep(5);
    EXPECT_GE(Clock::Ticks(), 4u);
    SDL_Quit();
}

}  // namespace
