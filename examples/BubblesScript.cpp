#include "BubblesScript.h"

#include <algorithm>

#include "Bubble.h"
#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastMemberText.h"

namespace {

constexpr int kFadeMs = 400;
constexpr int kSecondMs = 1000;
constexpr int kMargin = 20;
constexpr int kLabelPriority = 10;

}  // namespace

BubblesScript::BubblesScript(Korvane& app)
    : Script(app.GetAnimationManager()->GetGameTime()),
      _app(app),
      _scene(*app.GetAnimationManager()),
      _config(u"cfg/bubbles.cfg"),
      _sea(_config.NewImage(u"images", u"sea")),
      _bubble(_config.NewImage(u"images", u"bubble", true)),
      _roundTimer(gameTime, 0, &_scene, this) {}

BubblesScript::~BubblesScript() {
    // The bubbles use this script and its pictures.
    _scene.GetCast()->DestroyCastMembers(nullptr);
}

void BubblesScript::DoState(int current) {
    switch (current) {
        case Opening: return BuildScene();
        case StartingRound: return StartRound();
        case Playing: return ReleaseBubble();
        case RoundOver: return EndRound();
    }
}

void BubblesScript::BuildScene() {
    if (!_sea || !_bubble) {
        Korvane::ErrorMessage(u"Start the game in the folder that holds its cfg/ and images/.");
        return Application::Quit(1);
    }

    _scene.GetCast()->SetBackground(_sea.get());
    _scoreLabel = NewLabel(_app.fontBold, kMargin, Kv::Justification::Left);
    _timeLabel = NewLabel(_app.fontBold, kMargin, Kv::Justification::Right);
    _banner = NewLabel(ConfigFile::GetRegisteredFont(u"banner"), _app.GetAppHeight() / 3, Kv::Justification::Center);
    NewLabel(_app.smallFontNormal, _app.GetAppHeight() - 2 * kMargin, Kv::Justification::Center)
        ->SetText(u"Click the bubbles.    P: pause    F: full screen    Esc: quit");

    _scene.SetMasterAlpha(0);
    _scene.FadeIn(kFadeMs, nullptr);
    ChangeState(StartingRound);
}

CastMemberText* BubblesScript::NewLabel(Font* font, int y, int justification) {
    auto* label = new CastMemberText(_scene.GetCast(), u" ", font, Color::White(), Color::White(), Color(0, 30, 60),
                                     _app.GetAppWidth() - 2 * kMargin, kMargin, y, kLabelPriority);
    label->Justify(justification, false);
    label->Show();
    return label;
}

void BubblesScript::StartRound() {
    _score = 0;
    _banner->Hide();
    _roundTimer.Start(_config.Value(u"round", u"seconds", 30).ToInt() * kSecondMs, kSecondMs / 10);
    ShowStatus();
    ChangeState(Playing);
}

void BubblesScript::ReleaseBubble() {
    // These two values are ranges, from which each lookup draws a new number.
    const int riseMs = _config.Value(u"round", u"risetime", 5000).ToInt();
    SameState(_config.Value(u"round", u"gap", 500).ToInt());

    // A pause stops the cast, but not the script.
    if (_scene.PauseMode()) return;
    new Bubble(_scene.GetCast(), *_bubble, riseMs, [this] {
        if (state == Playing) ++_score;
        ShowStatus();
    });
}

void BubblesScript::EndRound() {
    ShowStatus();
    _banner->SetText(Kv::Format(u"%d popped! Space plays again", _score));
    _banner->Show();
}

void BubblesScript::ShowStatus() {
    const int seconds = (std::max(_roundTimer.GetTimeRemaining(), 0) + kSecondMs - 1) / kSecondMs;
    _scoreLabel->SetText(Kv::Format(u"Score %d", _score));
    _timeLabel->SetText(Kv::Format(u"Time %d", seconds));
}

void BubblesScript::TogglePause() {
    const bool pause = !_scene.PauseMode();
    if (pause) {
        _app.PauseGame(true, true);
        _roundTimer.Pause();
    } else {
        _app.UnPauseGame(true);
        _roundTimer.Unpause();
    }
    _banner->SetText(u"Paused");
    _banner->Show(pause);
}

bool BubblesScript::KeyDown(SDLKey key, SDLMod, uint16_t, bool) {
    if (key == SDLK_f) _scene.SetScreenMode(!_scene.IsFullScreen());
    if (key == SDLK_p && state == Playing) TogglePause();
    if (key == SDLK_SPACE && state == RoundOver) ChangeState(StartingRound);
    if (key == SDLK_ESCAPE) {
        _app.UnPauseGame(true);
        _scene.FadeOut(kFadeMs, this);
    }
    return true;
}

void BubblesScript::TimerTicked(int, uint32_t, int) {
    ShowStatus();
}

void BubblesScript::TimerExpired(int) {
    ChangeState(RoundOver);
}

void BubblesScript::Cue(CastMember*, int code, int) {
    if (code == ::Cue::FadeOutDone) Application::Quit(Kv::ExitCode::Normal);
}
