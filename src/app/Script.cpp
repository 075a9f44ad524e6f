/*
 * Holds at most one pending state change and fires it on game time. `ChangeState` takes over the
 * new number at once and measures the delay from the last `DoScript`; a later `DoScript` runs
 * `DoState` when the delay is over.
 */
#include "app/Script.h"

Script::Script(GameTime* clock) : gameTime(clock) {}

void Script::DoScript(uint32_t now) {
    if (subScript) subScript->DoScript(now);

    lastTime = now;
    if (changeDelay <= 0 || now - changeStart < static_cast<uint32_t>(changeDelay)) return;

    // Reset before `DoState`, so that a `ChangeState` made inside it is not refused and stands as
    // the next pending change.
    changeLocked = false;
    state = nextState;
    nextState = kNoState;
    changeDelay = 0;
    DoState(state);
}

void Script::ChangeState(int next, int delayMs) {
    if (changeLocked) return;

    nextState = next == kFollowingState ? state + 1 : next;
    prevState = state;
    state = nextState;
    changeDelay = delayMs;
    changeStart = lastTime;
}

void Script::ChangeState(int next) {
    ChangeState(next, kNextFrame);
}

void Script::ChangeState() {
    ChangeState(state + 1, kNextFrame);
}

void Script::SameState(int delayMs) {
    ChangeState(state, delayMs);
}

void Script::SameState() {
    ChangeState(state, kNextFrame);
}

void Script::AdjustPauseTime(uint32_t pauseMs) {
    if (subScript) subScript->AdjustPauseTime(pauseMs);
    // Moving the start keeps the unspent delay as it was.
    if (changeDelay > 0) changeStart += pauseMs;
}

bool Script::KeyDown(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) {
    if (subScript) subScript->KeyDown(key, mod, character, alphaNumeric);
    return false;
}

bool Script::KeyUp(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) {
    if (subScript) subScript->KeyUp(key, mod, character, alphaNumeric);
    return false;
}
