#pragma once
// Starting the real game headless, as the scenario runner does: dummy SDL
// drivers, a scratch copy of the asset tree as the working folder, the
// virtual clock and pointer, and the game's own start-up order. Shared by
// the runner and by the tools that drive the game through it.
#include "Harness.h"

#include <string>

struct SessionOptions {
    // The asset tree copied into a fresh scratch folder.
    std::string dataDirectory;
    // When set, the game runs in this folder as it is, with no copy.
    std::string workDirectory;
    // Leave the scratch folder in place (and say where it is).
    bool keep = false;
};

// The devices of the one headless game of this process. Static storage: the
// game's exit handlers run after main returns and must still find them.
Harness& sessionHarness();

// The folder the process was started in (for relative output paths).
const std::string& launchDirectory();

// A path given on the command line, relative to the launch folder; absolute
// and empty paths as they are.
std::string fromLaunchDirectory(const std::string& path);

// Where a tool that records its games into replayFolder keeps their table of
// the best games: in that folder, since the tool plays in a scratch folder.
// Empty when no games are recorded.
std::string bestGamesFileBeside(const std::string& replayFolder);

// Enters the working folder, installs the virtual devices and starts the game
// exactly as `vorn` does. On failure returns false and error says why.
bool startHeadlessSession(const SessionOptions& options, const char* programName, std::string& error);
