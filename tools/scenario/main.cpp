// vorn-scenario: the real game, headless, on a virtual clock, driven by a
// script. It builds and starts the game exactly as `vorn` does, then carries
// out the script's commands one pass of the main loop at a time.
//
//     vorn-scenario [--data DIR] [--workdir DIR] [--keep] [--write-checksums] [--replays DIR] SCRIPT.scn
//     vorn-scenario [--data DIR] --check-replay FILE.vrnreplay
#include "GameState.h"
#include "HeadlessSession.h"
#include "ScenarioFiles.h"
#include "ScriptRunner.h"

#include "app/Shell.h"
#include "base/GameTap.h"
#include "online/OnlinePlay.h"
#include "overlay/BestGamesSource.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef VORN_DATA_DIR
#define VORN_DATA_DIR "data"
#endif

namespace {

constexpr const char* DefaultDataDirectory = VORN_DATA_DIR;
constexpr const char* Usage =
    "usage: vorn-scenario [--data DIR] [--workdir DIR] [--keep] [--write-checksums] [--replays DIR] SCRIPT.scn\n"
    "       vorn-scenario [--data DIR] --check-replay FILE.vrnreplay\n"
    "  --data DIR     the asset tree to copy into a fresh scratch folder (default " VORN_DATA_DIR
    ")\n"
    "  --workdir DIR  run inside DIR as it is, without a copy\n"
    "  --keep         leave the scratch folder in place and print its path\n"
    "  --write-checksums  write the files of `frame-checksums check` instead of checking them\n"
    "  --replays DIR  record each game the script plays, as the game does, into DIR\n"
    "                 (with the table of its best games, DIR/best-games.txt)\n"
    "  --check-replay FILE  play a recorded game at full speed and check that it ends as recorded\n";

// A replay that departs or ends differently fails like an expect.
constexpr int ExitReplayDiffers = 1;

struct RunOptions {
    std::string dataDirectory = DefaultDataDirectory;
    std::string workDirectory;
    bool keep = false;
    bool writeChecksums = false;
    std::string replayFolder;
    std::string replayToCheck;
    std::string script;
};

bool parseOptions(int argc, char** argv, RunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool takesValue =
            argument == "--data" || argument == "--workdir" || argument == "--replays" || argument == "--check-replay";
        if (takesValue && i + 1 >= argc) {
            error = argument + " needs a value";
            return false;
        }
        if (argument == "--data") {
            options.dataDirectory = argv[++i];
        } else if (argument == "--workdir") {
            options.workDirectory = argv[++i];
        } else if (argument == "--replays") {
            options.replayFolder = argv[++i];
        } else if (argument == "--check-replay") {
            options.replayToCheck = argv[++i];
        } else if (argument == "--keep") {
            options.keep = true;
        } else if (argument == "--write-checksums") {
            options.writeChecksums = true;
        } else if (!argument.empty() && argument.front() == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (options.script.empty()) {
            options.script = argument;
        } else {
            error = "only one script can be run at a time";
            return false;
        }
    }
    if (options.script.empty() && options.replayToCheck.empty()) error = "no script given";
    return error.empty();
}

// The table the scores key opens is the recorder's, as in the game; the
// replays it asks to watch are only noted, for the script to check.
void showBestGamesOf(ReplayRecorder& recorder, Harness& harness) {
    setBestGamesSource(BestGamesSource{[&recorder] { return recorder.bestGames(); },
                                       [&recorder](const BestGame& entry) { return recorder.replayPath(entry); },
                                       [&harness](const std::string& path) {
                                           harness.watchRequests.push_back(path);
                                           return WatchStart::Noted;
                                       },
                                       nullptr});
}

int checkReplay(const std::string& path) {
    Replay replay;
    std::string problem;
    if (!loadReplay(path, replay, problem)) {
        std::fprintf(stderr, "vorn-scenario: cannot play %s: %s\n", path.c_str(), problem.c_str());
        return ExitScriptError;
    }
    ReplayPlayer player(replay);
    if (!playReplayThrough(player, replay, problem)) {
        std::fprintf(stderr, "vorn-scenario: cannot play %s: %s\n", path.c_str(), problem.c_str());
        return ExitScriptError;
    }
    removeUnpackedFiles();
    const bool asRecorded = player.endedAsRecorded();
    std::fprintf(asRecorded ? stdout : stderr, "%s: %s\n", path.c_str(), describeReplayEnd(player, replay).c_str());
    return asRecorded ? 0 : ExitReplayDiffers;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vorn-scenario: %s\n%s", error.c_str(), Usage);
        return ExitScriptError;
    }
    std::vector<std::string> lines;
    if (options.replayToCheck.empty() && !readScriptLines(options.script, lines)) {
        std::fprintf(stderr, "vorn-scenario: cannot read the script %s\n", options.script.c_str());
        return ExitScriptError;
    }
    SessionOptions session;
    session.dataDirectory = options.dataDirectory;
    session.workDirectory = options.workDirectory;
    session.keep = options.keep;
    if (!startHeadlessSession(session, "vorn-scenario", error)) {
        std::fprintf(stderr, "vorn-scenario: %s\n", error.c_str());
        return ExitScriptError;
    }

    if (!options.replayToCheck.empty()) return checkReplay(fromLaunchDirectory(options.replayToCheck));
    // A recorder as the game has, keeping its replays outside the scratch
    // folder. Without --replays it records nothing, and its table is the one
    // a script writes in the scratch folder, where the game keeps its own.
    const bool recording = !options.replayFolder.empty();
    const std::string replayFolder = recording ? fromLaunchDirectory(options.replayFolder) : ReplayFolder;
    static ReplayRecorder recorder(replayFolder, VORN_VERSION,
                                   recording ? bestGamesFileBeside(replayFolder) : BestGamesFileName);
    if (recording) setGameTap(&recorder);
    // As the game does: a game on a server's ticket is sent once kept.
    if (recording) sendGamesKeptBy(recorder);

    Harness& harness = sessionHarness();
    showBestGamesOf(recorder, harness);
    const StateNode state = buildGameState(harness);
    ScriptRunner runner(options.script, launchDirectory(), harness, state);
    runner.setWriteChecksums(options.writeChecksums);
    // Returning (rather than exiting) lets the game's exit handlers run as
    // they do in the game.
    const int result = runner.run(lines);
    recorder.finishGame();
    return result;
}
