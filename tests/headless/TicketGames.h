#pragma once
// A game played headless on a ticket and recorded as the game records it,
// for the tests of tickets and of the board server.
#include "GameState.h"
#include "HeadlessSession.h"
#include "ScriptLines.h"
#include "ScriptRunner.h"
#include "app/FrameTimer.h"
#include "base/GameTap.h"
#include "base/Ticket.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The lines that start a new game from the title, as its menu's New game.
inline const std::vector<std::string> NewGameFromTheTitle{
    "set menu = {\"open\":1,\"titleMode\":1,\"gameOverMode\":0,\"selected\":1}", "key return"};

// New game from the title while the ticket is held, then `play` with the
// script runner; the replay as the recorder saved it (in a scratch folder,
// gone afterwards), recorded as by the game's version `version`.
inline Replay recordOnTicket(const GameTicket& ticket, const std::string& version,
                             const std::function<void(ScriptRunner&)>& play) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "vorn-ticket-XXXXXX").string();
    EXPECT_NE(mkdtemp(folder.data()), nullptr);
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("ticket-game", launchDirectory(), harness, state);
    ReplayRecorder recorder(folder, version);
    setGameTap(&recorder);
    frameTimer.setFps(FramesPerSecond);
    holdTicket(ticket);
    runLines(runner, NewGameFromTheTitle);
    dropTicket();
    play(runner);
    recorder.finishGame();
    setGameTap(nullptr);
    Replay replay;
    std::string problem;
    EXPECT_TRUE(loadReplay(recorder.lastSaved(), replay, problem)) << problem;
    fs::remove_all(folder);
    return replay;
}
