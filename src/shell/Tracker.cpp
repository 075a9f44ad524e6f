#include "shell/Tracker.h"

#include "app/Korvane.h"
#include "foundation/Clock.h"
#include "shell/AppScript.h"
#include "shell/HttpText.h"
#include "shell/WebUpdater.h"
#include "stock/ConfigFilePlayers.h"

namespace {

int CurrentSecond() {
    return static_cast<int>(Kv::Clock::Ticks() / 1000);
}

}  // namespace

Tracker::Tracker(Korvane* app, AppScript* script) : app(app), script(script) {}

void Tracker::TrackerStartGame(const std::u16string& variant) {
    Send(Kv::Format(u"cmd=startgame&id=%d&session=%d&time=%d&name=%s&var=%s&ver=%s&api=1", PlayerId(),
                    app->GetSessionId(), CurrentSecond(), Kv::EncodeQueryValue(GetProductName()),
                    Kv::EncodeQueryValue(variant), Kv::EncodeQueryValue(GetProductVersion())));
}

void Tracker::TrackerLevelStart(int score, int lives) {
    startScore = score;
    startLives = lives;
    levelStartTime = CurrentSecond();
    pausedTime = 0;
    // Of a running pause, only the rest belongs to this level.
    if (pauseMark) pauseMark = levelStartTime;
}

void Tracker::TrackerLevelPaused(bool resumed) {
    if (!resumed && !pauseMark) {
        pauseMark = CurrentSecond();
    } else if (resumed && pauseMark) {
        pausedTime += CurrentSecond() - *pauseMark;
        pauseMark.reset();
    }
}

void Tracker::TrackerLevelEnd(int level, int endScore, int endLives, int endCause, int prevTime, int misc1, int misc2,
                              int misc3, int misc4, int misc5, int misc6, int misc7, int misc8, int misc9, int misc10) {
    Send(
        Kv::Format(u"cmd=endlevel&id=%d&session=%d&level=%d&btime=%d&etime=%d&bscore=%d&escore=%d&blives=%d&elives=%d"
                   u"&endcause=%d&prevtime=%d&pausetime=%d"
                   u"&misc1=%d&misc2=%d&misc3=%d&misc4=%d&misc5=%d&misc6=%d&misc7=%d&misc8=%d&misc9=%d&misc10=%d",
                   PlayerId(), app->GetSessionId(), level, levelStartTime, CurrentSecond(), startScore, endScore,
                   startLives, endLives, endCause, prevTime, pausedTime, misc1, misc2, misc3, misc4, misc5, misc6,
                   misc7, misc8, misc9, misc10));
}

int Tracker::GetLevelTimeMinusPauses() const {
    return CurrentSecond() - pausedTime - levelStartTime;
}

int Tracker::PlayerId() const {
    return script->playersConfig ? script->playersConfig->currentPlayerId : 0;
}

void Tracker::Send(const std::u16string& query) {
    app->CreateNewWebUpdater(WebUpdaterMode::Tracking, query, u"");
}
