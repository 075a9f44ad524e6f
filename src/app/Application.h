#pragma once

#include <SDL_events.h>

#include <cstdint>

#include "foundation/Api.h"
#include "foundation/MessageHandler.h"

class ImeHandler;
class JoystickXInput;

/// The exit codes that the library knows. `Korvane::ExitChecks` shows a message for any negative code.
namespace Kv::ExitCode {
constexpr int Normal = 0;
constexpr int SdlFailed = -1;
constexpr int SecondApplication = -2;
constexpr int NoApplication = -3;
constexpr int InitFailed = -4;
/// Never set by the library: for a game to pass to `Application::Quit`.
constexpr int InternalError = -5;
constexpr int OtherInternalError = -10;
}  // namespace Kv::ExitCode

/// The root of the process's one application object, and the main loop. A game derives from `Korvane`, not from this.
/// Everything here belongs to the main thread.
class KORVANE_API Application : public MessageHandler {
public:
    /// Starts SDL. When that fails, or when the process has made an application object before, the quit flag is set
    /// and the loop will not run.
    Application();

    /// Runs the application object: `OnInit`, one pass per frame until the quit flag is set, and `OnExit`. A pass
    /// delivers the queued events in order, except that only the last mouse motion is delivered, after the others
    /// and those of the game pads; then it calls `DoIt`.
    ///
    /// Returns `quitCode`, or `NoApplication` or `InitFailed`, which are not stored there.
    static int Execute(int argc, char** argv);

    /// Ends the loop after the pass in progress. A later call replaces the code.
    static void Quit(int code);

    static Application* GetApplication() { return theApplication; }

    /// Game pad 0 to 3, or null while it is not connected. The application owns it.
    static JoystickXInput* GetJoystick(int pad);
    /// The pad whose buttons count when a pad moves the pointer: the first that is connected, or null.
    static JoystickXInput* GetPointerJoystick();

    /// Installs the handler of composed text, which is not owned: each pass steps it, and it sees each key before the
    /// game does. There is none at first.
    static void SetIme(ImeHandler* handler);
    static ImeHandler* GetIme();

    static void AllowDropShadows(bool allow) { allowDropShadows = allow; }
    static bool DropShadowsAllowed() { return allowDropShadows; }
    static void AllowDialogDropShadows(bool allow) { allowDialogDropShadows = allow; }
    static bool DialogDropShadowsAllowed() { return allowDropShadows && allowDialogDropShadows; }

    /// False ends the run. An override calls the base form.
    virtual bool OnInit(int argc, char** argv);
    virtual void OnEvent(SDL_Event* /*event*/) {}
    /// Called in each pass without events, with the time since the first such pass in a row.
    virtual void OnIdle(uint32_t /*idleMs*/) {}
    /// Called once, also after a failed `OnInit`. An override calls the base form.
    virtual void OnExit();
    /// The frame step.
    virtual void DoIt() {}

    /// One pass of the main loop. For a caller that runs its own loop.
    void RunPass();
    /// Accounts for one pass without events and calls `OnIdle(idleMs)`. For a caller that runs its own loop.
    void OnIdle();

    /// The tick count at construction, for a game that wants to seed a generator.
    virtual uint32_t GetSeed() { return seed; }

    static Application* theApplication;
    static bool quit;
    static int quitCode;
    /// The tick count at which the present run of passes without events began; 0 when the last pass had events.
    static uint32_t idleTime;
    static bool allowDropShadows;
    static bool allowDialogDropShadows;

protected:
    /// The player closed the window, or the process was asked to end. The quit flag is set already.
    virtual void OnCloseRequest() {}

    uint32_t seed = 0;

private:
    struct DrainedEvents;

    static void SetApplication(Application* application);
    DrainedEvents DrainEvents();
    void PollJoysticks();
};
