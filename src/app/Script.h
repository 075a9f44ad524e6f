#pragma once

#include <SDL.h>

#include <cstdint>

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Weak.h"

class GameTime;

/// A timed state machine, stepped once per frame by the animation manager that it is set on.
///
/// A subclass does the work of each state in `DoState` and moves on with `ChangeState`. A new script runs
/// `DoState(0)` in its first frame.
class KORVANE_API Script : public Debug, public virtual Kv::Watchable {
public:
    /// As the next state of `ChangeState`: the state after the current one.
    static constexpr int kFollowingState = -1;
    /// What `GetNextState` answers once the pending change has fired.
    static constexpr int kNoState = -1;
    /// The shortest delay of a state change: one of 0 never falls due.
    static constexpr int kNextFrame = 1;

    /// `clock` is that of the script's animation manager, and is not owned.
    explicit Script(GameTime* clock);

    virtual void DoState(int /*state*/) {}
    /// Steps the sub-script, then fires the pending change if it is due. `now` is the frame's game time.
    virtual void DoScript(uint32_t now);

    virtual int GetState() { return state; }
    virtual int GetPrevState() { return prevState; }
    virtual int GetNextState() { return nextState; }

    /// Enters `next` at once, and runs its `DoState` `delayMs` after the current frame. With a delay of 0 or less
    /// `DoState` never runs. Replaces a pending change.
    virtual void ChangeState(int next, int delayMs);
    /// Runs `next` in the next frame.
    virtual void ChangeState(int next);
    /// Runs the following state in the next frame.
    virtual void ChangeState();
    /// Runs the current state again.
    virtual void SameState(int delayMs);
    virtual void SameState();
    /// While locked, changes are ignored. Firing the pending change unlocks.
    virtual void ChangeStateLock(bool lock) { changeLocked = lock; }
    /// Sets the number alone: nothing is scheduled or run.
    virtual void SetState(int newState) { state = newState; }
    /// Delays the pending change by the length of a pause.
    virtual void AdjustPauseTime(uint32_t pauseMs);

    /// `script` gets each step, key and pause before this one does. It is not owned.
    virtual void SetSubScript(Script* script) { subScript = script; }

    /// Keys that no cast member took, with the character reduced to 7 bits. These pass them to the sub-script and
    /// answer false.
    virtual bool KeyDown(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric);
    virtual bool KeyUp(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric);
    /// Called for every mouse and game-pad event, with the pointer's position and the tick count.
    virtual void UserActivity(int /*x*/, int /*y*/, uint32_t /*ticks*/) {}
    /// Called around a change of the screen mode.
    virtual void PositionCursor() {}

    // What the application asks of the shell's script.

    /// May run on a loading thread.
    virtual int LoadMenuResources(bool /*threaded*/) { return 0; }
    /// Returns when the script's loading threads have ended.
    virtual void WaitOnThreads() {}
    /// Writes the script's casts to the log.
    virtual void DumpCasts() {}
    /// Tells the game tracker, if there is one, that the main scene has paused (false) or resumed (true).
    virtual void TrackLevelPaused(bool /*resumed*/) {}

protected:
    int state = 0;
    int nextState = 0;
    int prevState = 0;
    int changeDelay = 1;       ///< Of the pending change, in milliseconds; 0 when there is none.
    uint32_t changeStart = 0;  ///< The game time at which the pending change was asked for.
    uint32_t lastTime = 0;     ///< The game time of the last `DoScript`.
    GameTime* gameTime;
    bool changeLocked = false;
    Kv::Weak<Script> subScript;
};
