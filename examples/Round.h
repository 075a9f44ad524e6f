#pragma once

#include <string>

#include "app/Timer.h"
#include "app/TimerListener.h"
#include "cast/listeners/DialogListener.h"
#include "foundation/ConfigFile.h"

class AppScript;
class Bubble;
class Cast;
class CastMemberText;
class Korvane;

/// The files of the round, with its sounds. They may be opened on a loading thread.
struct RoundFiles {
    /// `theme` answers for the keys of dialogs that cfg/round.cfg leaves out.
    RoundFiles(ConfigFile* theme, bool threaded);

    ConfigFile round;
    ConfigFile bubble;
    ConfigFile points;
};

/// The game itself: pop as many bubbles as you can before the time runs out.
///
/// A round fills the game's cast, and empties it when it is destroyed. It ends by asking the shell for another round
/// or for the menu.
class Round : public TimerListener, public DialogListener {
public:
    /// All three must outlive the round.
    Round(Korvane& app, AppScript& shell, RoundFiles& files);
    ~Round() override;

    /// Stops everything, until the player answers a dialog. Does nothing while one is open, or the round fades in.
    void Pause();

private:
    CastMemberText* NewPlate(const std::u16string& section);
    void ShowStatus();

    void ReleaseBubble();
    void Popped(Bubble& bubble);
    void Finish();
    void SetPaused(bool paused);

    void OpenDialog(const std::u16string& section);
    int RecordBestScore();

    void TimerTicked(int id, uint32_t ms, int ticks) override;
    void TimerExpired(int id) override;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;

    Korvane& _app;
    AppScript& _shell;
    RoundFiles& _files;
    Cast& _cast;

    Timer _roundTimer;
    Timer _bubbleTimer;
    int _score = 0;

    // The cast owns these.
    CastMemberText* _scoreText = nullptr;
    CastMemberText* _timeText = nullptr;
};
