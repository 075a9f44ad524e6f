/*
 * Plays one round on the game's cast: two timers drive it, one for the time left and one that
 * releases the next bubble. A press on a bubble comes back through Popped, which changes the
 * score, while the end of the time or a pause opens a dialog. The buttons of that dialog either
 * resume the round or hand control to the shell, which then replaces it. Plates, bubbles, texts
 * and dialogs are made with a bare `new` because the cast owns them.
 */
#include "Round.h"

#include <algorithm>

#include "Bubble.h"
#include "SeaLife.h"
#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "audio/Sound.h"
#include "cast/Cast.h"
#include "cast/CastMemberText.h"
#include "cast/CastMemberTextImage.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogHandle.h"
#include "dialogs/DialogItem.h"
#include "foundation/Format.h"
#include "shell/AppScript.h"

namespace {

constexpr int kSecondMs = 1000;
constexpr int kStatusIntervalMs = 100;
constexpr int kPlatePriority = 20;
constexpr int kPlateTextPriority = 10;

// Both timers report to the same listener, and TimerExpired tells them apart by these.
enum TimerId { RoundTimer, BubbleTimer };
/// The Init sections of cfg/sprites/points.cfg.
enum PointsLook { Gain = 1, Loss = 2 };
/// The ids that cfg/round.cfg gives the items of its dialogs.
enum ItemId { ResumeButton = 3, AgainButton = 4, MenuButton = 5, ScoreLine = 10, BestLine = 11 };
/// Any number that is no `ShellDialogId`.
constexpr int kDialogId = 100;

}  // namespace

RoundFiles::RoundFiles(ConfigFile* theme, bool threaded)
    : round(u"cfg/round.cfg", theme, threaded), bubble(u"cfg/sprites/bubble.cfg"), points(u"cfg/sprites/points.cfg") {}

Round::Round(Korvane& app, AppScript& shell, RoundFiles& files)
    : _app(app),
      _shell(shell),
      _files(files),
      _cast(*shell.GetGameCast()),
      _roundTimer(app.GetAnimationManager()->GetGameTime(), RoundTimer, app.GetAnimationManager(), this),
      _bubbleTimer(app.GetAnimationManager()->GetGameTime(), BubbleTimer, app.GetAnimationManager(), this) {
    _cast.SetBackground(u"sea");
    if (_app.GetHighDetail()) AddSeaLife();
    _scoreText = NewPlate(u"score");
    _timeText = NewPlate(u"time");
    // Started after the plates exist, because ticks write to them, and before ShowStatus, which
    // reads the time remaining. A setting of 30 runs for 30,000 ms and refreshes the plates each
    // 100 ms.
    _roundTimer.Start(_files.round.Value(u"round", u"seconds", 30).ToInt() * kSecondMs, kStatusIntervalMs);
    ShowStatus();
    ReleaseBubble();
}

// Bubbles call back into this round and a dialog has it as its listener, so they must go while it
// is still whole.
Round::~Round() {
    _cast.DestroyCastMembers(&_shell);
}

// The scene

CastMemberText* Round::NewPlate(const std::u16string& section) {
    const KvPoint pos = _files.round.ValueAsPoint(section, u"pos", {});
    const Color color = _files.round.ValueAsColor(section, u"col", Color::White());

    auto* plate = new CastMemberImage(&_cast, u"plate", pos.x, pos.y, kPlatePriority, false);
    auto* text = new CastMemberText(&_cast, u" ", _files.round.RegisteredFont(section), color, color, Color::Black(),
                                    plate->GetW(), pos.x, pos.y, kPlateTextPriority);
    text->Justify(Kv::Justification::Center, false);
    // Centred by height: a text 20 high on a plate 40 high starts 10 below the plate's top.
    text->Move(pos.x, pos.y + (plate->GetH() - text->GetH()) / 2, true);
    return text;
}

void Round::ShowStatus() {
    // Rounded up, so that 0 appears only when the time is over: 29,001 ms and 30,000 ms both show
    // 30, and 1 ms shows 1. A negative remainder counts as 0.
    const int seconds = (std::max(_roundTimer.GetTimeRemaining(), 0) + kSecondMs - 1) / kSecondMs;
    _scoreText->SetText(Kv::Format(u"Score %d", _score));
    _timeText->SetText(Kv::Format(u"Time %d", seconds));
}

// Playing

void Round::ReleaseBubble() {
    const auto setting = [this](const char16_t* key) { return _files.round.Value(u"round", key, 0.0).ToInt(); };

    // The settings are percentages. With pearls at 10 and urchins at 20, a roll up to 10 makes a
    // pearl, 11 to 30 an urchin, and the rest plain bubbles. A missing setting counts as 0.
    const int roll = Korvane::RandInt(1, 100);
    Bubble::Kind kind = Bubble::Plain;
    if (roll <= setting(u"pearls")) {
        kind = Bubble::Pearl;
    } else if (roll <= setting(u"pearls") + setting(u"urchins")) {
        kind = Bubble::Urchin;
    }

    new Bubble(_files.bubble, kind, [this](Bubble& bubble) { Popped(bubble); });
    // Each release starts the timer for the next one, so the bubbles keep coming until this timer
    // is stopped or paused.
    _bubbleTimer.Start(setting(u"gap"), 0);
}

void Round::Popped(Bubble& bubble) {
    const int points = bubble.Points();
    // The score stops at 0, though the text still shows the full loss: with a score of 3 and a
    // bubble worth -5, the score becomes 0 and the text reads -5.
    _score = std::max(_score + points, 0);
    ShowStatus();

    auto* text = new CastMemberTextImage(u"", &_files.points, nullptr, nullptr);
    text->StartAnimation(points > 0 ? Gain : Loss, false);
    // Only a gain needs a sign in the format, since a negative number brings its own.
    text->SetText(Kv::Format(points > 0 ? u"+%d" : u"%d", points), false);
    text->Move(bubble.GetX(), bubble.GetY() + (bubble.GetH() - text->GetH()) / 2, true);
    text->DeleteOnRemovedFromCast(true);
}

void Round::TimerTicked(int /*id*/, uint32_t /*ms*/, int /*ticks*/) {
    ShowStatus();
}

void Round::TimerExpired(int id) {
    if (id == BubbleTimer) ReleaseBubble();
    if (id == RoundTimer) Finish();
}

void Round::Finish() {
    // Otherwise bubbles would go on appearing behind the result.
    _bubbleTimer.Stop(true);
    ShowStatus();
    Sound::Play(u"TIME_UP");
    OpenDialog(u"resultdialog");
}

void Round::Pause() {
    // A pause would stop the fade too, and leave its dialog in the dark.
    if (!_roundTimer.Running() || _app.GetAnimationManager()->FadingIn()) return;
    SetPaused(true);
    OpenDialog(u"pausedialog");
}

void Round::SetPaused(bool paused) {
    // Pausing the game stops the sprites, but not the timers.
    if (paused) {
        _app.PauseGame(false, true);
        _roundTimer.Pause();
        _bubbleTimer.Pause();
    } else {
        _app.UnPauseGame(false);
        _roundTimer.Unpause();
        _bubbleTimer.Unpause();
    }
}

// The dialogs

void Round::OpenDialog(const std::u16string& section) {
    // The last dialog may still be fading out, and the cast would refuse a second one.
    Kv::RetireDialog(_cast.GetDialog());

    auto* dialog = new CastMemberDialogResizable(&_files.round, &_cast, kDialogId, nullptr, this);
    dialog->Init(&_files.round, section);
    dialog->DeleteOnRemovedFromCast(true);
    // The dialog must keep working while the game around it is paused, or nobody could resume.
    dialog->SetPauseable(false);

    const auto write = [dialog](ItemId id, const std::u16string& text) {
        // An id that the section does not define is passed over, so one function fills both kinds
        // of dialog.
        if (DialogItem* line = dialog->GetItemByID(id)) line->SetText(text);
    };
    write(ScoreLine, Kv::Format(u"Score %d", _score));
    // RecordBestScore runs whether or not the dialog has this line, so a pause records a new best
    // as well.
    write(BestLine, Kv::Format(u"%s's best is %d", _app.GetPlayerNameOnly(), RecordBestScore()));

    dialog->Show(0, 0, CastMemberDialog::kCentered, CastMemberDialog::kCentered, false, 0);
}

// The file is in the data folder, and the shell deletes it with its player.
int Round::RecordBestScore() {
    // A player without a file yet is no error: the best then reads as 0.
    ConfigFile saved(_app.GetPlayerFileName(), /*pause=*/false, /*plain=*/false, /*twinRequired=*/false,
                     /*optional=*/true);
    const int best = saved.Value(u"scores", u"best", 0.0).ToInt();
    if (_score > best) saved.Write(u"scores", u"best", _score);
    // Includes this round, so a score of 55 over a saved 40 is shown as the best at once.
    return std::max(_score, best);
}

void Round::DialogButtonClicked(int /*dialogId*/, int itemId, int /*button*/) {
    _shell.DialogButtonClickSound();
    if (itemId == ResumeButton) return SetPaused(false);

    // The round lives on until the shell acts on the new state, and neither timer may release a
    // bubble or finish the round in the meantime.
    _roundTimer.Stop(true);
    _bubbleTimer.Stop(true);
    _app.UnPauseGame(false);
    // Any button other than the one for another round, known or not, leaves the game.
    _shell.ChangeState(itemId == AgainButton ? ShellState::Restart : ShellState::LeaveGame);
}
