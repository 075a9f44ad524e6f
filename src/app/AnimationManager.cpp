/*
 * Runs a scene one frame at a time: DoIt fixes the frame's time, then takes the pending cast,
 * timers, script, fades, input and animation in that order. The scene is either the screen's own
 * or one nested in a member of another cast, in which case it takes its time from the manager
 * around it. Casts, timers and the manager itself are held through weak references where game code
 * may delete them during a frame. A pause records when it began, and its length is passed on at
 * the end.
 */
#include "app/AnimationManager.h"

#include <algorithm>
#include <utility>

#include "app/ConfigFileGame.h"
#include "app/GameTime.h"
#include "app/Korvane.h"
#include "app/SceneHost.h"
#include "app/Script.h"
#include "app/Timer.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/MoviePlayer.h"

namespace {

/// A nested scene waits until the scene around it has run more frames than this.
constexpr int kNestedStartDelayFrames = 3;

}  // namespace

AnimationManager::AnimationManager(Korvane* app, SDL_Surface* screen, bool fullScreen, bool isScreen)
    : Canvas(screen),
      _app(app),
      _isScreen(isScreen),
      _dimension(Canvas::GetW(), Canvas::GetH()),
      _mode{.fullScreen = fullScreen, .doubleBuffered = !app->IsEmbeddedInQuorlHost()},
      _clock(std::make_unique<GameTime>(app->GetGameSettings()->testSlow)) {
    _fadeCanvas.reset(CreateFadeCanvas(kFullyVisible));
    _ownCast = std::make_unique<Cast>(this, _fadeCanvas.get());
    _ownCast->SetName(isScreen ? u"GameCast" : u"SecondaryGameCast");
    _cast = _ownCast.get();

    // Named with its class because a virtual call in a constructor would not reach a derived class
    // anyway.
    AnimationManager::RepaintAll();
    _now = _clock->Time();
}

AnimationManager::~AnimationManager() {
    // First, while the manager is whole: dying members still ask it to repaint.
    _ownCast.reset();
    // From here on, a weak reference to the manager reads as null, which is how DoIt learns that a
    // step deleted it.
    ExpireWeakReferences();
}

// Only notes the request, so that a cast is not exchanged in the middle of a frame. A later
// request in the same frame replaces this one, and null asks for no change.
void AnimationManager::SetCast(Cast* cast) {
    _pendingCast = cast;
}

void AnimationManager::SetScript(Script* script) {
    _script = script;
}

void AnimationManager::SetHost(Kv::SceneHost* host) {
    _host = host;
}

CastMember* AnimationManager::HostMember() const {
    return _host && !_isScreen ? _host->GetHostMember() : nullptr;
}

// Null for the screen's own scene, and also while the host member is on no cast.
AnimationManager* AnimationManager::OuterManager() const {
    CastMember* member = HostMember();
    return member && member->GetCast() ? member->GetAnimationManager() : nullptr;
}

AnimationManager& AnimationManager::MainManager() {
    AnimationManager* main = _isScreen ? nullptr : _app->GetAnimationManager();
    return main ? *main : *this;
}

// With a delay of 3, a nested scene first runs when the outer count has reached 4.
bool AnimationManager::AllowedToRun() const {
    const AnimationManager* outer = OuterManager();
    return !outer || outer->_frameCount > kNestedStartDelayFrames;
}

void AnimationManager::DoIt() {
    if (!AllowedToRun()) return;

    AdvanceTime();
    GetPaintCanvas();  // Makes or drops the screen buffer before anybody marks anything dirty.

    // The order matters: a new cast is in place before timers, script and input act on it, and
    // animation comes last so that it shows what they changed.
    static constexpr void (AnimationManager::*kSteps[])() = {
        &AnimationManager::SwitchToPendingCast,
        &AnimationManager::DoTimers,
        &AnimationManager::DoScript,
        &AnimationManager::DoFades,
        &AnimationManager::ProcessJoystickEvents,
        &AnimationManager::ProcessMouseEvents,
        &AnimationManager::AnimateCast,
    };

    // Every step calls the game, which may delete a nested scene along with its host.
    const Kv::Weak<AnimationManager> self = this;
    for (const auto step : kSteps) {
        (this->*step)();
        if (!self) return;
    }
    Kv::MoviePlayer::Current().UpdateCursor();
}

void AnimationManager::AdvanceTime() {
    ++_frameCount;
    const AnimationManager* outer = OuterManager();
    // Taking the outer time keeps both scenes at the same instant within a frame.
    _now = outer ? outer->_now : _clock->Time();

    // A count of 2 is lowered by this frame and cleared by the next. A count of 0 means that none
    // is running, and the rest is left alone.
    if (_warp.framesLeft > 0 && --_warp.framesLeft == 0) _warp = {};
}

void AnimationManager::SwitchToPendingCast() {
    // Cleared before Stop and Start run, so that a cast requested by either of them is kept for
    // the next frame.
    const Kv::Weak<Cast> next = std::exchange(_pendingCast, nullptr);
    if (!next || next == _cast) return;

    if (_cast) _cast->Stop();
    _mouse.hovering = false;
    _cast = next;
    // Checked again, because stopping the old cast can run code that deletes the new one.
    if (_cast) _cast->Start();
    RepaintAll();
    // Input queued for the old cast must not reach the new one.
    DropQueuedInput();
}

// Null and a timer that is already attached are ignored, so a timer runs at most once a frame.
void AnimationManager::AttachTimer(Timer* timer) {
    if (timer && std::ranges::count(_timers, timer, &Kv::Weak<Timer>::Get) == 0) _timers.emplace_back(timer);
}

void AnimationManager::DoTimers() {
    std::erase_if(_timers, [](const Timer* timer) { return !timer; });

    // At most one finished timer is detached per frame; others wait for the next. It leaves the
    // list before it is told, so that it can be attached again from Detached.
    const auto finished = std::ranges::find_if(_timers, [](Timer* timer) { return timer->CanDetach(); });
    if (finished != _timers.end()) {
        Timer* timer = *finished;
        _timers.erase(finished);
        timer->Detached();
    }

    // A copy, because listeners may start and delete timers.
    for (const Kv::Weak<Timer>& timer : std::vector(_timers)) {
        // Null if the listener of an earlier timer has just deleted this one.
        if (timer) timer->DoIt();
    }
}

void AnimationManager::DoScript() {
    if (_script) _script->DoScript(_now);
}

void AnimationManager::AnimateCast() {
    if (!_cast) return;
    if (!_isScreen) {
        _cast->Animate(_now, _pause.active, _app->GetMovingAverageFPS());
        return;
    }

    _cast->ShowFPS(_app->ShowFPS(), _app->fontNormal);
    const int rate = _cast->Animate(_now, _pause.active, _app->GetMovingAverageFPS());
    // Only the screen's scene sets the application's rate, and a rate of 0 leaves the last one
    // standing.
    if (rate > 0) _app->SetFPS(rate);
}

void AnimationManager::PauseMode(bool pause, bool pauseButton) {
    // A second request to pause must not move the start of the pause, or the time before it would
    // be lost.
    if (pause == _pause.active) return;

    if (pause) {
        Pause(pauseButton);
    } else {
        Resume();
    }
}

void AnimationManager::Pause(bool byButton) {
    if (_cast) _cast->OnPause();
    if (_isScreen && _script) _script->TrackLevelPaused(false);
    _fade.pauseShift = 0;
    _pause = {.active = true, .byButton = byButton, .start = _now};
}

void AnimationManager::Resume() {
    if (_cast) _cast->OnResume();

    // The fade, script and cast are each given this length to leave out of their own times: a
    // pause from 5,000 to 8,000 gives 3,000. Unsigned subtraction stays right if the clock wraps
    // once.
    const uint32_t elapsed = _now - _pause.start;
    _fade.pauseShift = elapsed;
    if (_script) _script->AdjustPauseTime(elapsed);
    if (_isScreen && _script) _script->TrackLevelPaused(true);
    if (_cast) _cast->AdjustPauseTimes(elapsed);
    // Reset last, so that code called above still finds the pause active and can ask for its
    // length.
    _pause = {};
}

uint32_t AnimationManager::GetElapsedTimePaused() const {
    return _pause.active ? _now - _pause.start : 0;
}
