#pragma once
// Where the score overlays find the table of the best games and how they ask
// for one of its replays to be watched. The program's entry hands them its
// recorder and starts a watching window; the scenario runner hands them its
// own and only notes what was asked. Until a source is set there is no table,
// and no game-over card opens (a replay being watched has none).
#include "platform/BestGames.h"

#include <functional>
#include <string>

enum class WatchStart {
    // In a window of its own, which later says it has closed with a
    // ReplayWatchEnded event.
    Watching,
    // Only noted (the scenario runner): nothing to wait for.
    Noted,
    // The window could not be started; a line on standard error says why.
    Failed,
};

struct BestGamesSource {
    // The ten best games, best first.
    std::function<BestGames()> table;
    // The path of an entry's replay; empty when it has none or it is gone.
    std::function<std::string(const BestGame&)> replayPath;
    // Starts watching the replay at path.
    std::function<WatchStart(const std::string&)> watch;
    // The window that watched a replay has closed (called on ReplayWatchEnded):
    // why it could not play the replay, empty when it did.
    std::function<std::string()> watchEnded;
};

// The user event code that says a replay's window has closed.
constexpr int ReplayWatchEnded = 0x7653;

void setBestGamesSource(BestGamesSource source);
// nullptr while none is set.
const BestGamesSource* bestGamesSource();
