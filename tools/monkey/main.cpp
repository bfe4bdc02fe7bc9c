// vorn-monkey: plays the real game headless through input alone, on the
// scenario runner's virtual clock.
//
//     vorn-monkey [--data DIR] [--seed N] [--events N] [--game-hours H] [--require-targets] [--replays DIR]
//     vorn-monkey [--data DIR] [--seed N] [--frames N] [--trace] --record-story FILE.scn
//     vorn-monkey [--data DIR] [--seed N] --server URL --player-key FILE [--games N] [--game-minutes M]
//                 [--unsent] [--replays DIR]
//
// The first form plays game after game, tours the menu's pages and mixes in
// random input, checking the game's invariants after every pass, until both
// goals are reached; then it reports how far it got. The second plays one
// game from the title until the first achievement is reached, opens its
// story, and writes every command it gave as a scenario script that replays
// the same game. The third plays whole games on a board server's tickets and
// checks that the server verified each with the total it reached.
#include "BoardClient.h"
#include "CommandChannel.h"
#include "GuidedPlayer.h"
#include "Monkey.h"
#include "PassWatch.h"

#include "GameState.h"
#include "HeadlessSession.h"
#include "ScenarioFiles.h"
#include "ScriptRunner.h"

#include "achievements/AchievementRecord.h"

#include "base/GameTap.h"
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#ifndef VORN_DATA_DIR
// Stands in when the build does not set the folder. It has to be a string literal, not a variable,
// because Usage joins it to its neighbouring literals at compile time.
#define VORN_DATA_DIR "data"
#endif

namespace {

// The process's exit status. ExitUsage also covers a session that could not start, and
// ExitGoalMissed also covers a script that could not be written and any exception that main
// catches.
constexpr int ExitDone = 0;
constexpr int ExitGoalMissed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitInvariantBroken = 3;
constexpr int DefaultFrameLimit = 100000;
constexpr long long DefaultEvents = 20000;
constexpr const char* Usage =
    "usage: vorn-monkey [--data DIR] [--seed N] [--events N] [--game-hours H] [--require-targets] [--replays DIR]\n"
    "       vorn-monkey [--data DIR] [--seed N] [--frames N] [--trace] --record-story FILE.scn\n"
    "       vorn-monkey [--data DIR] [--seed N] --server URL --player-key FILE [--games N] [--game-minutes M]\n"
    "                   [--unsent] [--replays DIR]\n"
    "  --data DIR            the asset tree to play on (default " VORN_DATA_DIR
    ")\n"
    "  --seed N              the dice of the game and of the monkey (default 1)\n"
    "  --events N            play until this many input events were sent (default 20000)\n"
    "  --game-hours H        and until this much game time has passed (default 0)\n"
    "  --require-targets     fail unless every million events brought 100 round ends,\n"
    "                        50 game overs and each bonus used 10 times\n"
    "  --frames N            give up the story after this many frames (default 100000)\n"
    "  --trace               print the score and the board's routes every 300 frames\n"
    "  --record-story FILE   play until the first story unlocks, open it, write the game as a scenario\n"
    "  --replays DIR         record every game played, as the game does, into DIR\n"
    "                        (with the table of its best games, DIR/best-games.txt)\n"
    "  --server URL          play on tickets of the board server at URL, send each game, check its verdict\n"
    "  --player-key FILE     the player's key for --server, as the file's one line\n"
    "  --games N             how many games --server plays (default 1)\n"
    "  --game-minutes M      minutes of game time each is played well before its columns fill (default 2)\n"
    "  --unsent              play on the server's tickets but send nothing: the games stay in --replays\n";

// What a long run must reach per million events.
constexpr double TargetRoundEnds = 100;
constexpr double TargetGameOvers = 50;
constexpr double TargetBonusUses = 10;
// The targets are rates, so a run's counts are scaled before they are compared. 20000 events scale
// by 50: two round ends (100), one game over (50) and one use of each bonus (50) are then enough.
constexpr double MillionEvents = 1e6;
// Indexed like Coverage::bonusUses, which PassWatch fills at the bonus kind's value less one. The
// names must keep the order of BonusKind, or the report puts counts under the wrong bonus.
constexpr std::array<const char*, BonusKindCount> BonusNames{"reroll tile", "remove tile", "new grid",
                                                             "revive dead", "clear dead",  "clear column",
                                                             "slow motion", "plus column", "minus column"};

// The command line's settings, with the defaults that hold when an option is absent. Two strings
// choose the form of the run: board.server for the games on tickets and storyScript for the
// recording. With both empty the long run is played.
struct Options {
    std::string dataDirectory = VORN_DATA_DIR;
    unsigned seed = 1;
    int frameLimit = DefaultFrameLimit;
    std::string storyScript;
    std::string replayFolder;
    bool trace = false;
    MonkeyGoals goals{DefaultEvents, 0};
    bool requireTargets = false;
    BoardClientOptions board;
};

// Fills the options from left to right, so a repeated option keeps its last value. False means
// that the caller should print the usage: an unknown option, a missing value, or a server without
// its key file.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The options without a value are handled first and continue, so that they do not swallow
        // the argument after them.
        if (argument == "--unsent") {
            options.board.send = false;
            continue;
        }
        if (argument == "--trace" || argument == "--require-targets") {
            (argument == "--trace" ? options.trace : options.requireTargets) = true;
            continue;
        }
        // From here on each option needs a value. "--seed" as the last argument fails here, before
        // argv is read past its end. The value is taken as it stands: "--data --trace" names a
        // folder called "--trace".
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (argument == "--data") options.dataDirectory = value;
        else if (argument == "--seed") options.seed = static_cast<unsigned>(std::stoul(value));
        else if (argument == "--frames") options.frameLimit = std::stoi(value);
        else if (argument == "--record-story") options.storyScript = value;
        else if (argument == "--replays") options.replayFolder = value;
        else if (argument == "--events") options.goals.events = std::stoll(value);
        else if (argument == "--game-hours") options.goals.gameHours = std::stod(value);
        else if (argument == "--server") options.board.server = value;
        else if (argument == "--player-key") options.board.keyFile = value;
        else if (argument == "--games") options.board.games = std::stoi(value);
        else if (argument == "--game-minutes") options.board.gameMinutes = std::stoi(value);
        else return false;
    }
    // The server and its key file go together: both given or both left out passes, one alone does
    // not.
    return options.board.server.empty() == options.board.keyFile.empty();
}

// The comment block at the top of a recorded script. Only the seed is filled in; the rest is fixed
// text. Each line starts with # and ends in a newline, so that the commands can follow directly.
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

// Plays through a channel that also holds the transcript, and writes that transcript out as the
// script. Input has to go through this channel: whatever reached the runner by another way would
// be missing when the script is replayed.
int recordStory(const Options& options, ScriptRunner& runner) {
    Transcript transcript;
    CommandChannel channel(runner, transcript);
    GuidedPlayer player(channel);
    player.setTrace(options.trace);
    channel.run("pass");
    // The seed is given as a command instead of being set directly, so that the script carries it
    // and a replay rolls the same dice.
    channel.run("seed " + std::to_string(options.seed));
    player.startNewGame();
    const bool reached = player.playUntilTotal(AchievementTotal[0], options.frameLimit);
    if (reached) {
        player.openFirstStory();
        // Comes after the story was opened, and only in a game that reached the total, so a script
        // of a missed goal carries no check of the achievement file.
        channel.run("expect-file ach.vrn hex \"ac\"");
    }
    std::string error;
    // A relative path counts from the folder the program was started in, not from the one the
    // session works in.
    const std::string path = fromLaunchDirectory(options.storyScript);
    // A game that missed its goal is written all the same, to be looked into.
    if (!writeWholeFile(path, storyHeader(options.seed) + "\n" + transcript.text(), error)) {
        std::fprintf(stderr, "vorn-monkey: %s\n", error.c_str());
        return ExitGoalMissed;
    }
    std::fprintf(stderr, "vorn-monkey: %zu lines written to %s\n", transcript.lineCount(), path.c_str());
    // Looked at only after the script was written and its path printed, so a missed goal still
    // leaves the file behind along with the failing exit status.
    if (!reached) {
        std::fprintf(stderr, "vorn-monkey: the game did not reach the first achievement\n");
        return ExitGoalMissed;
    }
    return ExitDone;
}

// Prints one line such as "  bonuses used: reroll tile 3, remove tile 0". Names and counts are
// read side by side up to size, so both must hold at least that many entries.
void printCounts(const char* title, const char* const* names, const long long* counts, std::size_t size) {
    std::printf("  %s:", title);
    for (std::size_t i = 0; i < size; ++i) std::printf("%s %s %lld", i == 0 ? "" : ",", names[i], counts[i]);
    std::printf("\n");
}

// The coverage report; true when the run met the targets per million events.
bool report(const Options& options, const Coverage& coverage, long long events, long long quits, double seconds) {
    // The virtual clock counts milliseconds. Game time comes from it and wall time from the
    // caller, so the two differ by how much faster than real time the run went.
    const double gameSeconds = sessionHarness().clock.now / 1000.0;
    std::printf(
        "vorn-monkey: seed %u, %lld events, %.0f s of game time (%.2f h), %.0f s of wall time (%.0f events/s)\n",
        options.seed, events, gameSeconds, gameSeconds / 3600, seconds, seconds > 0 ? events / seconds : 0.0);
    std::printf("  round ends %lld, game overs %lld, quits checked %lld\n", coverage.roundEnds, coverage.gameOvers,
                quits);
    printCounts("bonuses used", BonusNames.data(), coverage.bonusUses.data(), BonusNames.size());
    // One name for each story. If StoryCount grows, the array's new entries are null until names
    // are added here, and printCounts would hand them to printf as strings.
    const std::array<const char*, StoryCount> storyNames{"1", "2", "3", "4"};
    printCounts("stories opened", storyNames.data(), coverage.storiesOpened.data(), storyNames.size());
    printCounts("pages visited", PageNames.data(), coverage.pageVisits.data(), PageNames.size());
    std::printf("  lessons won %lld, failed %lld\n", coverage.lessonsWon, coverage.lessonsFailed);
    // A run without events gets the factor 0 instead of a division by zero; its rates are then all
    // 0 and it misses the targets.
    const double perMillion = events > 0 ? MillionEvents / static_cast<double>(events) : 0;
    // The least used bonus speaks for all of them: when its rate reaches the target, so does every
    // other one's.
    long long fewestBonusUses = coverage.bonusUses[0];
    for (const long long uses : coverage.bonusUses) fewestBonusUses = std::min(fewestBonusUses, uses);
    std::printf("  per million events: round ends %.0f, game overs %.0f, least used bonus %.0f\n",
                coverage.roundEnds * perMillion, coverage.gameOvers * perMillion, fewestBonusUses * perMillion);
    // Compares the exact rates, while the line above prints them rounded: 99.6 round ends per
    // million show as 100 and still miss the target.
    return coverage.roundEnds * perMillion >= TargetRoundEnds && coverage.gameOvers * perMillion >= TargetGameOvers &&
           fewestBonusUses * perMillion >= TargetBonusUses;
}

// With replays kept, one line per finished game: its file and the bonuses it
// used, to pick recorded games for a test corpus.
class GameLog {
public:
    explicit GameLog(ReplayRecorder* recorder) : recorder_(recorder) {}

    // Must run after PassWatch has counted the same pass, since a risen gameOvers is its sign that
    // a game ended. The counts run over the whole play, so it prints the difference from the last
    // game over: a bonus at 3 then and at 5 now prints 2.
    void afterPass(const Coverage& coverage) {
        if (recorder_ == nullptr || coverage.gameOvers == gameOvers_) return;
        gameOvers_ = coverage.gameOvers;
        std::printf("vorn-monkey: game over, %s, bonuses used:", recorder_->lastSaved().c_str());
        for (std::size_t i = 0; i < coverage.bonusUses.size(); ++i)
            std::printf(" %lld", coverage.bonusUses[i] - usesBefore_[i]);
        std::printf("\n");
        usesBefore_ = coverage.bonusUses;
    }

private:
    // Not owned. Null when no replay folder was asked for, and then nothing is logged.
    ReplayRecorder* recorder_;
    long long gameOvers_ = 0;
    std::array<long long, BonusKindCount> usesBefore_{};
};

// Plays the guided games on tickets. There is no PassWatch here, so the invariants are not checked
// after each pass, and no transcript is kept.
int playForServer(const Options& options, ScriptRunner& runner, ReplayRecorder& recorder) {
    CommandChannel channel(runner);
    GuidedPlayer player(channel);
    channel.run("pass");
    channel.run("seed " + std::to_string(options.seed));
    // A copy, because the options are const and the key file's path has to be resolved from the
    // launch folder before it is read.
    BoardClientOptions board = options.board;
    board.keyFile = fromLaunchDirectory(board.keyFile);
    return playOnServer(board, player, recorder);
}

// The long run: monkey and guided player share one channel and one runner, and the observer checks
// each pass whichever of them caused it.
int playLong(const Options& options, ScriptRunner& runner, ReplayRecorder* recorder) {
    PassWatch watch;
    GameLog games(recorder);
    // The order matters: the log reads the counts that the watch has just updated, and a broken
    // invariant throws before the log is reached. Both are held by reference and are locals, so
    // the runner must run no further pass once this function has returned.
    runner.setPassObserver([&watch, &games](const PassResult& result) {
        watch.afterPass(result);
        games.afterPass(watch.coverage());
    });
    CommandChannel channel(runner);
    GuidedPlayer player(channel);
    Monkey monkey(runner, channel, player, watch, options.seed);
    // Taken after the set-up, so the events per second cover play alone.
    const auto start = std::chrono::steady_clock::now();
    try {
        // Inside the try like the run itself, because the observer is already in place for these
        // first commands.
        channel.run("pass");
        channel.run("seed " + std::to_string(options.seed));
        monkey.run(options.goals);
    } catch (const InvariantBroken& broken) {
        // Seed and event count together tell which run to repeat and how far into it the invariant
        // broke.
        std::fprintf(stderr, "vorn-monkey: seed %u, %lld events: %s\n", options.seed, runner.eventsSent(),
                     broken.what());
        // Caught here and not left to main, whose handler would also take it, as a std::exception,
        // and return ExitGoalMissed.
        return ExitInvariantBroken;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool met = report(options, watch.coverage(), runner.eventsSent(), monkey.quitsChecked(), seconds);
    // Without --require-targets the rates are only reported, and a run below them still ends as
    // done.
    if (options.requireTargets && !met) {
        std::fprintf(stderr, "vorn-monkey: the run fell short of its targets per million events\n");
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
    // Everything below works on the running session, so a failure ends the program here, with the
    // reason but without the usage text.
    if (!startHeadlessSession(session, "vorn-monkey", error)) {
        std::fprintf(stderr, "vorn-monkey: %s\n", error.c_str());
        return ExitUsage;
    }
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("vorn-monkey", launchDirectory(), harness, state);
    // A recorder as the game has, keeping its replays outside the scratch
    // folder; a server's games are recorded in it unless kept elsewhere.
    const bool forServer = !options.board.server.empty();
    // A folder given with --replays always wins. Without one, a server's games go to ReplayFolder;
    // in the other forms the recorder is built but never set as the game's tap.
    const std::string replayFolder =
        options.replayFolder.empty() && forServer ? ReplayFolder : fromLaunchDirectory(options.replayFolder);
    // Static because the tap keeps its address and is not reset before main returns.
    static ReplayRecorder recorder(replayFolder, VORN_VERSION, bestGamesFileBeside(replayFolder));
    if (!options.replayFolder.empty() || forServer) setGameTap(&recorder);
    try {
        ReplayRecorder* kept = options.replayFolder.empty() ? nullptr : &recorder;
        // The server form comes first: given together with --record-story, it is the one played.
        const int result = forServer                     ? playForServer(options, runner, recorder)
                           : options.storyScript.empty() ? playLong(options, runner, kept)
                                                         : recordStory(options, runner);
        // Reached by all three forms, also after a missed goal or a broken invariant, but skipped
        // when an exception leaves them.
        recorder.finishGame();
        return result;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vorn-monkey: %s\n", failure.what());
        return ExitGoalMissed;
    }
}
