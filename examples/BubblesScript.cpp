#include "BubblesScript.h"

#include "Round.h"
#include "SeaLife.h"
#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "graphics/Image.h"
#include "shell/ConfigFileSplash.h"

namespace {
constexpr int kPlaying = ShellState::FirstGameState;
constexpr int kRoundFadeMs = 350;
}  // namespace

BubblesScript::BubblesScript(Korvane& application)
    : AppScript(&application, application.GetAnimationManager()->GetGameTime()) {}

BubblesScript::~BubblesScript() {
    // A loader may still be writing `_roundFiles`.
    AppScript::WaitOnThreads();
}

void BubblesScript::LoadRoundFiles(bool threaded) {
    if (!_roundFiles) _roundFiles = std::make_unique<RoundFiles>(app->GetThemeConfig(), threaded);
}

void BubblesScript::DoState(int current) {
    AppScript::DoState(current);
    if (GetState() != current) return;  // The shell has moved on.

    switch (current) {
        case ShellState::Splash: return ChangeState(ShellState::SplashStep);
        case ShellState::SplashStep: return ChangeState(ShellState::NextPage, _splashDisplayMs);
        case kPlaying: return StartRound();
        default: return;
    }
}

bool BubblesScript::KeyDown(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) {
    // Any key cuts short the wait on a page of the splash.
    const bool onPage = state == ShellState::NextPage || state == ShellState::PageHide;
    if (onPage && GetNextState() != kNoState) SameState();

    if (state == kPlaying && _round && key == SDLK_ESCAPE) _round->Pause();
    return AppScript::KeyDown(key, mod, character, alphaNumeric);
}

void BubblesScript::CreateSplashObjects() {
    _splash = std::make_unique<Image>(splashConfig->image, nullptr);
    GetCast()->SetBackground(_splash.get());
    // Read even when the splash is skipped: with "usedebugvar", a key that nothing has read by the time its file
    // closes is named in the log as a mistake.
    _splashDisplayMs = splashConfig->Value(u"background", u"displaytime", 1).ToInt();
}

void BubblesScript::DeleteSplashObjects() {
    _splash.reset();
}

void BubblesScript::CreateMenuAnimations(int startNumber) {
    AppScript::CreateMenuAnimations(startNumber);
    AddSeaLife();
}

void BubblesScript::StartRound() {
    WaitOnThreads();
    _round = std::make_unique<Round>(*app, *this, *_roundFiles);
    app->GetAnimationManager()->FadeIn(kRoundFadeMs, nullptr);
}

void BubblesScript::DestroyGame() {
    _round.reset();
}
