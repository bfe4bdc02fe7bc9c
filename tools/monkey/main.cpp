// vorn-monkey: plays the real game headless through input alone, on the
// scenario runner's virtual clock.
//
//     vorn-monkey [--data DIR] [--seed N] [--frames N] [--trace] --record-story FILE.scn
//
// --record-story plays one game from the title until the first achievement
// is reached, opens its story, and writes every command it gave as a
// scenario script that replays the same game.
#include "CommandChannel.h"
#include "GuidedPlayer.h"

#include "GameState.h"
#include "HeadlessSession.h"
#include "ScenarioFiles.h"
#include "ScriptRunner.h"

#include "achievements/AchievementRecord.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#ifndef VORN_DATA_DIR
#define VORN_DATA_DIR "data"
#endif

namespace {

constexpr int ExitDone = 0;
constexpr int ExitGoalMissed = 1;
constexpr int ExitUsage = 2;
constexpr int DefaultFrameLimit = 100000;
constexpr const char* Usage =
    "usage: vorn-monkey [--data DIR] [--seed N] [--frames N] [--trace] --record-story FILE.scn\n"
    "  --data DIR            the asset tree to play on (default " VORN_DATA_DIR ")\n"
    "  --seed N              the dice after the first pass (default 1)\n"
    "  --frames N            give up after this many frames (default 100000)\n"
    "  --trace               print the score and the board's routes every 300 frames\n"
    "  --record-story FILE   play until the first story unlocks, open it, write the game as a scenario\n";

struct Options {
    std::string dataDirectory = VORN_DATA_DIR;
    unsigned seed = 1;
    int frameLimit = DefaultFrameLimit;
    std::string storyScript;
    bool trace = false;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--trace") {
            options.trace = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (argument == "--data") options.dataDirectory = value;
        else if (argument == "--seed") options.seed = static_cast<unsigned>(std::stoul(value));
        else if (argument == "--frames") options.frameLimit = std::stoi(value);
        else if (argument == "--record-story") options.storyScript = value;
        else return false;
    }
    return !options.storyScript.empty();
}

std::string storyHeader(unsigned seed) {
    return "# A whole game played by input alone, from the title until the first\n"
           "# achievement is reached, and its story opened and read to the end. The\n"
           "# fourth round carries the total past 192 without landing on it.\n"
           "# Recorded by the guided player (tools/monkey):\n"
           "#     vorn-monkey --seed " +
           std::to_string(seed) +
           " --record-story FILE\n"
           "# It slides tiles into tracks from the columns to the bins their balls\n"
           "# score in, lets go the balls that score and throws the others into\n"
           "# empty cells. Every line below is input, time or a check of the score.\n";
}

int recordStory(const Options& options, ScriptRunner& runner) {
    Transcript transcript;
    CommandChannel channel(runner, transcript);
    GuidedPlayer player(channel);
    player.setTrace(options.trace);
    channel.run("pass");
    channel.run("seed " + std::to_string(options.seed));
    player.startNewGame();
    const bool reached = player.playUntilTotal(AchievementTotal[0], options.frameLimit);
    if (reached) {
        player.openFirstStory();
        channel.run("expect-file ach.vrn hex \"ac\"");
    }
    std::string error;
    const std::string path = options.storyScript.front() == '/' ? options.storyScript
                                                                 : launchDirectory() + "/" + options.storyScript;
    // A game that missed its goal is written all the same, to be looked into.
    if (!writeWholeFile(path, storyHeader(options.seed) + "\n" + transcript.text(), error)) {
        std::fprintf(stderr, "vorn-monkey: %s\n", error.c_str());
        return ExitGoalMissed;
    }
    std::fprintf(stderr, "vorn-monkey: %zu lines written to %s\n", transcript.lineCount(), path.c_str());
    if (!reached) {
        std::fprintf(stderr, "vorn-monkey: the game did not reach the first achievement\n");
        return ExitGoalMissed;
    }
    return ExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    SessionOptions session;
    session.dataDirectory = options.dataDirectory;
    std::string error;
    if (!startHeadlessSession(session, "vorn-monkey", error)) {
        std::fprintf(stderr, "vorn-monkey: %s\n", error.c_str());
        return ExitUsage;
    }
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("vorn-monkey", launchDirectory(), harness, state);
    try {
        return recordStory(options, runner);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vorn-monkey: %s\n", failure.what());
        return ExitGoalMissed;
    }
}
