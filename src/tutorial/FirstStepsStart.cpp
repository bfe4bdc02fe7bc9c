#include "tutorial/FirstStepsStart.h"

#include "game/HighScore.h"
#include "platform/BestGames.h"
#include "tutorial/Tutorial.h"

#include <vector>

bool playerFinishedAGame() {
    if (readHighScore() > 0) return true;
    // The table's own warnings are the recorder's to give.
    std::vector<std::string> warnings;
    return !readBestGamesFile(BestGamesFileName, warnings).games.empty();
}

void connectLessonRecord(const std::string& path) { tutorial().connectRecord(path, playerFinishedAGame()); }
