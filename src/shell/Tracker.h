#pragma once

#include <optional>
#include <string>

#include "foundation/Api.h"
#include "foundation/Debug.h"

class AppScript;
class Korvane;

/// Reports the start of each game and the end of each level to the tracking server. `AppScript::GetTracker` gives it.
///
/// Each report waits for the application's running request, and discards it. Times are whole seconds since the start.
class KORVANE_API Tracker : public Debug {
public:
    /// Neither is owned.
    Tracker(Korvane* app, AppScript* script);

    void TrackerStartGame(const std::u16string& variant);
    /// Sends nothing: the values go out with the level's end.
    void TrackerLevelStart(int score, int lives);
    /// False when a pause begins, true when it ends. The main scene calls it.
    void TrackerLevelPaused(bool resumed);
    /// All but the level's number, score and lives mean what the game wants them to.
    void TrackerLevelEnd(int level, int endScore, int endLives, int endCause, int prevTime, int misc1, int misc2,
                         int misc3, int misc4, int misc5, int misc6, int misc7, int misc8, int misc9, int misc10);

    int GetLevelTimeMinusPauses() const;

protected:
    int startScore = 0;
    int startLives = 0;
    int levelStartTime = 0;
    int pausedTime = 0;
    std::optional<int> pauseMark;  ///< When the running pause began.
    Korvane* app;
    AppScript* script;

private:
    int PlayerId() const;
    void Send(const std::u16string& query);
};
