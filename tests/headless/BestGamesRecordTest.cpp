// Games played to their game over, by input, enter the table of the ten best
// games with the replays they were recorded in; those replays stay in the
// replays folder while more than twenty later games come and go; a game left
// before its game over never enters.
#include "GameState.h"
#include "HeadlessSession.h"
#include "ScriptRunner.h"

#include "base/GameTap.h"
#include "base/Singletons.h"
#include "menu/Menu.h"
#include "platform/BestGames.h"
#include "platform/TextFiles.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int MenuNewGameItem = 1;
// 2024-05-01T12:00:00Z; every date read moves the test's clock a second on,
// so that no two replays share a name.
constexpr std::int64_t FirstDate = 1714564800;

// A fresh folder for the player's files, or "" when none could be made.
std::string madeScratchFolder() {
    std::string folder = (fs::temp_directory_path() / "vorn-best-games-XXXXXX").string();
    return mkdtemp(folder.data()) != nullptr ? folder : "";
}

class RecordedGames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        recorder_.setDateClock([this] { return date_++; });
        setGameTap(&recorder_);
    }
    void TearDown() override {
        recorder_.finishGame();
        setGameTap(nullptr);
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    void run(const std::string& line) {
        std::string message;
        ASSERT_EQ(runner_.runCommand(line, message), 0) << line << ": " << message;
    }

    // New game from the menu, whichever state it is in (title, game over,
    // opened during a game), at this difficulty.
    void newGame(int difficulty) {
        if (!menu().isOpen()) run("key escape");
        run("set game.difficulty = " + std::to_string(difficulty));
        run("set menu.selected = " + std::to_string(MenuNewGameItem));
        run("key return");
        run("frames 2");
    }

    // The game reaches this score, then every column dies.
    void playToGameOver(int difficulty, int total) {
        newGame(difficulty);
        run("set game.totalScore = " + std::to_string(total));
        run("set game.roundsPlayed = " + std::to_string(total / 100));
        run("frames 1");
        run("set release.columnAlive = [0, 0, 0, 0, 0, 0]");
        run("frames 1");
        ASSERT_TRUE(menu().isOpen() && menu().gameOverMode != 0);
    }

    std::string replayFolder() const { return folder_ + "/replays"; }
    // The date the last game ended on.
    std::int64_t lastDate() const { return date_ - 1; }

    // Made first: the recorder keeps its files there.
    const std::string folder_ = madeScratchFolder();
    ReplayRecorder recorder_{folder_ + "/replays", "test", folder_ + "/" + BestGamesFileName};
    const StateNode state_ = buildGameState(sessionHarness());
    ScriptRunner runner_{"best-games", launchDirectory(), sessionHarness(), state_};
    std::int64_t date_ = FirstDate;
};

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

TEST_F(RecordedGames, BestGamesEnterTheTableAndKeepTheirReplaysThroughLaterGames) {
    // Three games of 300: of equals, the earlier stands higher.
    const int totals[] = {300, 50, 700, 300, 20, 900, 120, 450, 80, 300, 10, 600};
    BestGames expected;
    int played = 0;
    for (const int total : totals) {
        playToGameOver(played % 6, total);
        const int rank = enterBestGame(expected, BestGame{total, total / 100, played % 6, lastDate(), ""});
        EXPECT_EQ(recorder_.lastGameRank(), rank) << "game " << played << " of " << total;
        if (rank > 0) expected[rank - 1].replay = fileName(recorder_.lastSaved());
        ++played;
    }
    // Left before their game over, these beat every game above, yet never
    // enter; each is kept when the next game starts.
    std::vector<std::string> left;
    for (int i = 0; i < 3; ++i) {
        newGame(0);
        if (i > 0) {
            left.push_back(fileName(recorder_.lastSaved()));
            EXPECT_EQ(recorder_.lastGameRank(), 0);
        }
        run("set game.totalScore = " + std::to_string(i < 2 ? 5000 : 0));
        run("frames 1");
    }
    // Twenty-one later games, none good enough for the table.
    std::vector<std::string> later;
    for (int i = 0; i < KeptRecentReplays + 1; ++i) {
        playToGameOver(1, 0);
        EXPECT_EQ(recorder_.lastGameRank(), 0);
        later.push_back(fileName(recorder_.lastSaved()));
    }

    const BestGames table = recorder_.bestGames();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(BestGamesKept));
    std::set<std::string> kept(later.end() - KeptRecentReplays, later.end());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BestGame& game = table[i];
        EXPECT_EQ(game, expected[i]) << "place " << i + 1 << ": " << formatBestGames({game});
        Replay replay;
        std::string problem;
        ASSERT_TRUE(loadReplay(recorder_.replayPath(game), replay, problem)) << game.replay << ": " << problem;
        EXPECT_EQ(replay.header.finalScore, game.total) << game.replay;
        EXPECT_EQ(replay.header.ending, ReplayEnding::GameOver) << game.replay;
        kept.insert(game.replay);
    }
    // The newest twenty, the ten best games, and the best by its name (the
    // first game left at 5000): nothing more, nothing less.
    kept.insert(left.front());
    EXPECT_EQ(filesIn(replayFolder()), kept);
}

}  // namespace

namespace {

// A table the game cannot read is never replaced, and while it cannot be
// read no replay is removed, for any of them might be one it names.
TEST_F(RecordedGames, ATableThatCannotBeReadIsKeptAndSparesEveryReplay) {
    const std::string path = folder_ + "/" + BestGamesFileName;
    const std::string refused(LargestTextFile + 1, '9');
    std::ofstream(path, std::ios::binary) << refused;
    for (int i = 0; i < KeptRecentReplays + 2; ++i) {
        playToGameOver(0, 100 + i);
        EXPECT_EQ(recorder_.lastGameRank(), 0);
    }
    recorder_.lastSaved();
    EXPECT_EQ(filesIn(replayFolder()).size(), static_cast<std::size_t>(KeptRecentReplays + 2));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), refused);
}

// A game whose replay could not be kept still takes its place, without one.
TEST_F(RecordedGames, AGameWhoseReplayWasNotKeptEntersWithoutOne) {
    std::ofstream(replayFolder()) << "a file where the folder should be";
    playToGameOver(4, 640);
    EXPECT_EQ(recorder_.lastGameRank(), 1);
    EXPECT_EQ(recorder_.bestGames(), (BestGames{{640, 6, 4, lastDate(), ""}}));
}

}  // namespace
