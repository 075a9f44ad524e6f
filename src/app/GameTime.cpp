/*
 * Adds the running stretch to those already ended: stopped at tick 1000 and restarted at 1500, a
 * clock reads 1200 at tick 1700. The slow-motion state is shared by all clocks.
 */
#include "app/GameTime.h"

#include "foundation/Clock.h"

int GameTime::testSlow = 0;
uint32_t GameTime::fakeTicks = 0;

GameTime::GameTime(int testSlowValue) {
    testSlow = testSlowValue;
}

void GameTime::SetTestSlow(int step) {
    testSlow = step;
    // Slow time continues from the real tick count.
    if (step != 0) fakeTicks = Kv::Clock::Ticks();
}

void GameTime::Start() {
    // A second start must not move `startTicks`, or the stretch in progress would be lost.
    if (running) return;
    startTicks = Kv::Clock::Ticks();
    running = true;
}

void GameTime::Stop() {
    if (!running || !pauseable) return;
    accumulated += Kv::Clock::Ticks() - startTicks;
    running = false;
}

bool GameTime::Stopped() {
    return !running;
}

int GameTime::Time() {
    const uint32_t now = NextTicks();
    return static_cast<int>(running ? accumulated + (now - startTicks) : accumulated);
}

uint32_t GameTime::NextTicks() {
    if (testSlow <= 0) return Kv::Clock::Ticks();
    Kv::Clock::Sleep(10 * static_cast<uint32_t>(testSlow) - 9);
    return ++fakeTicks;
}
