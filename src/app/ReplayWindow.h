#pragma once
// Watching a kept replay from the table of the best games: this same program
// started again as `vorn --replay FILE --data DIR`, in a window of its own,
// while this one waits with its sound held and its window answering. A
// process of its own keeps the game of this one exactly as it was (a replay
// rebuilds every object of the game from its recording) and lets the player
// close either window.
#include "overlay/BestGamesSource.h"

#include <string>

// Starts the watching window for the replay at path. When it closes, a
// ReplayWatchEnded user event is queued.
WatchStart startReplayWindow(const std::string& replayPath, const std::string& dataFolder);

// For the ReplayWatchEnded event: the sound plays on. Returns why the
// window could not play the replay ("not a Vorn replay"), empty when it did.
std::string replayWindowEnded();

// At quit: a watching window still open is closed with this one.
void closeReplayWindow();
