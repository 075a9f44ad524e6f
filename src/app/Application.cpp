/*
 * Runs the main loop around one application object. The constructor starts SDL, and `Execute` then
 * calls `OnInit`, repeats `RunPass` until `quit` is set, and finishes with `OnExit`. A pass drains
 * the SDL queue, polls the pads, and then steps the text handler, idle time, the held mouse
 * motion, posted window messages and `DoIt`, in that order. The static `quit` and `quitCode` are
 * how any step stops the loop.
 */
#include "app/Application.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/ImeHandler.h"
#include "app/JoystickXInput.h"
#include "foundation/Clock.h"
#include "foundation/StandardError.h"
#include "foundation/Utf.h"
#include "foundation/WaitingLines.h"
#include "graphics/SDL_VideoWrapper.h"
#include "platform/GamePads.h"
#include "platform/MainWindow.h"
#include "platform/WindowTable.h"

namespace {

constexpr int kKeyRepeatDelayMs = 500;
constexpr int kKeyRepeatIntervalMs = 60;

// `theApplication` keeps its value after the object's death, which is how a later object knows that it is the second.
Kv::Weak<Application> livingApplication;
// Held weakly because the handler belongs to its installer; once it dies, the passes skip it.
Kv::Weak<ImeHandler> imeHandler;
// The slots are empty before `OnInit` and again after `OnExit`, hence the null checks wherever
// they are used.
std::array<std::unique_ptr<JoystickXInput>, Kv::Platform::kPadCount> joysticks;

bool StartSdl() {
    // Some builds of SDL refuse to start without an audio device, where the game is to run silent.
    return SDL_Init(SDL_INIT_EVERYTHING) == 0 || SDL_Init(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO) == 0;
}

/// The message that the game shows at its end does not say why. In a game the log is not open yet, nor is
/// "usedebugvar" known, so the line waits for both.
void ReportSdlFailure(const Debug& by) {
    const std::u16string reason = Kv::FromUtf8(SDL_GetError());
    Kv::SayOnStandardError(u"SDL did not start: " + reason);
    if (by.GetDebugVarFlag()) {
        by.DebugError(-1, u"Failed to Init SDL: %s", reason);
    } else {
        Kv::LogWhenDebugVarIsOn(-1, u"Failed to Init SDL: " + reason);
    }
}

}  // namespace

struct Application::DrainedEvents {
    bool any = false;
    std::optional<SDL_Event> lastMotion;
};

Application* Application::theApplication = nullptr;
bool Application::quit = false;
int Application::quitCode = Kv::ExitCode::Normal;
uint32_t Application::idleTime = 0;
bool Application::allowDropShadows = true;
bool Application::allowDialogDropShadows = true;

Application::Application() {
    // Reset before `SetApplication`, which may call `Quit` for a second object; a later reset
    // would wipe that out.
    quit = false;
    quitCode = Kv::ExitCode::Normal;
    SetApplication(this);
    seed = Kv::Clock::Ticks();

    if (!StartSdl()) {
        ReportSdlFailure(*this);
        Quit(Kv::ExitCode::SdlFailed);
    }
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(kKeyRepeatDelayMs, kKeyRepeatIntervalMs);
}

void Application::SetApplication(Application* application) {
    // The second object is installed all the same. `Execute` then runs its `OnInit` and `OnExit`
    // with no pass between them, and returns -2 if `OnInit` succeeds and no later `Quit` replaces
    // the code.
    if (theApplication) Quit(Kv::ExitCode::SecondApplication);
    theApplication = application;
    livingApplication = application;
}

int Application::Execute(int argc, char** argv) {
    // `theApplication` alone may point to a destroyed object; the weak reference tells whether it
    // still lives.
    if (!theApplication || !livingApplication) return Kv::ExitCode::NoApplication;

    Application& application = *theApplication;
    if (!application.OnInit(argc, argv)) {
        application.OnExit();
        return Kv::ExitCode::InitFailed;
    }
    while (!quit) application.RunPass();
    application.OnExit();
    return quitCode;
}

void Application::Quit(int code) {
    quit = true;
    quitCode = code;
}

JoystickXInput* Application::GetJoystick(int pad) {
    if (pad < 0 || pad >= Kv::Platform::kPadCount || !joysticks[pad]) return nullptr;
    return joysticks[pad]->IsConnected() ? joysticks[pad].get() : nullptr;
}

JoystickXInput* Application::GetPointerJoystick() {
    for (int pad = 0; pad < Kv::Platform::kPadCount; ++pad) {
        if (JoystickXInput* joystick = GetJoystick(pad)) return joystick;
    }
    return nullptr;
}

void Application::SetIme(ImeHandler* handler) {
    imeHandler = handler;
}

ImeHandler* Application::GetIme() {
    return imeHandler;
}

void Application::RunPass() {
    DrainedEvents events = DrainEvents();
    PollJoysticks();
    // A quit during the events or the pad polling ends the pass here, without the held motion or
    // `DoIt`. One that comes later lets the pass finish.
    if (quit) return;

    if (imeHandler) imeHandler->ImeCheck();
    // Only SDL's queue counts, so a pass with nothing but pad input is still idle.
    if (!events.any) OnIdle();
    if (events.lastMotion) OnEvent(&*events.lastMotion);
    Kv::Platform::WindowTable::DeliverPosted();
    DoIt();
}

Application::DrainedEvents Application::DrainEvents() {
    DrainedEvents events;
    SDL_Event event;
    while (SDL_VideoWrapper::SDL_PollEvent(&event) == 1) {
        events.any = true;
        if (event.type == SDL_QUIT) {
            quit = true;
            OnCloseRequest();
            // Events queued behind the quit are left undelivered.
            break;
        }

        Kv::Platform::MainWindow::Filter(event);
        if (event.type == SDL_MOUSEMOTION) {
            // Each motion replaces the one before: for motion A, a key, motion B, the key is
            // delivered here and B alone later in the pass.
            events.lastMotion = event;
        } else {
            OnEvent(&event);
        }
        idleTime = 0;
    }
    return events;
}

void Application::PollJoysticks() {
    for (int pad = 0; pad < Kv::Platform::kPadCount; ++pad) {
        if (!joysticks[pad]) continue;

        // Disconnected pads are updated too, as the connection is tested only afterwards.
        joysticks[pad]->UpdateJoystickState();
        if (!joysticks[pad]->IsConnected()) continue;

        std::vector<SDL_Event*> polled;
        joysticks[pad]->Joystick_PollEvent(&polled, pad);
        // Takes ownership of the polled events before the first is delivered, so all are freed
        // even if a handler throws.
        const std::vector<std::unique_ptr<SDL_Event>> events(polled.begin(), polled.end());
        for (const auto& event : events) OnEvent(event.get());
    }
}

void Application::OnIdle() {
    const uint32_t now = Kv::Clock::Ticks();
    // 0 means that no idle run has begun. A first idle pass at tick 5000 reports 0, and the next
    // at 5016 reports 16.
    if (idleTime == 0) idleTime = now;
    OnIdle(now - idleTime);
}

bool Application::OnInit(int, char**) {
    DebugInit();
    // The objects must exist before the loop below gives each its number.
    for (auto& joystick : joysticks) joystick = std::make_unique<JoystickXInput>();
    JoystickXInput::Initialize(true);
    for (int pad = 0; pad < Kv::Platform::kPadCount; ++pad) joysticks[pad]->SetID(pad);
    return true;
}

void Application::OnExit() {
    JoystickXInput::Shutdown();
    // Destroys the pads, so `GetJoystick` returns null from here on.
    joysticks = {};

    if (quitCode == Kv::ExitCode::Normal) {
        DebugOut(u"Exiting with code ", quitCode);
    } else {
        DebugError(-1, u"Exiting (Possibly Abnormally) with code %d", quitCode);
    }
}
