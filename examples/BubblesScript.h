#pragma once

#include <memory>

#include "app/Script.h"
#include "app/Timer.h"
#include "foundation/ConfigFile.h"
#include "foundation/CueListener.h"
#include "graphics/Image.h"

class CastMemberText;
class Korvane;

/// The game itself: pop as many bubbles as you can before the time runs out.
class BubblesScript : public Script, public TimerListener, public CueListener {
public:
    explicit BubblesScript(Korvane& app);
    ~BubblesScript() override;

    void DoState(int current) override;
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) override;

private:
    enum State { Opening, StartingRound, Playing, RoundOver };

    void BuildScene();
    CastMemberText* NewLabel(Font* font, int y, int justification);
    void StartRound();
    void ReleaseBubble();
    void EndRound();
    void TogglePause();
    void ShowStatus();

    void TimerTicked(int id, uint32_t ms, int ticks) override;
    void TimerExpired(int id) override;
    using CueListener::Cue;
    void Cue(CastMember* member, int code, int value) override;

    Korvane& _app;
    AnimationManager& _scene;
    ConfigFile _config;
    std::unique_ptr<Image> _sea;
    std::unique_ptr<Image> _bubble;
    Timer _roundTimer;
    int _score = 0;

    // The cast owns these.
    CastMemberText* _scoreLabel = nullptr;
    CastMemberText* _timeLabel = nullptr;
    CastMemberText* _banner = nullptr;
};
