// The best score's file: two writers never leave a lost or empty file, a
// failed write is reported, a read-only file is kept as it is and a link in
// its place is replaced, never written through.
#include "TestSupport.h"
#include "game/HighScore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs each test inside a fresh folder, as the game runs inside its own.
class HighScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        folder_ = scratch_.path();
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override { fs::current_path(previous_); }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeText(const fs::path& file, const std::string& text) {
        fs::create_directories(fs::absolute(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Every name in a folder: a temp file left behind shows up here.
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static mode_t modeOf(const fs::path& file) {
        struct stat status {};
        stat(file.c_str(), &status);
        return status.st_mode & 07777;
    }

    const ScratchFolder scratch_{"vorn-score"};
    fs::path folder_;
    fs::path previous_;
};

struct Interleaving {
    int first;   // prepared first, finished last
    int second;  // written whole in between
    std::string kept;
    ScoreWrite firstResult;
};

TEST_F(HighScoreFile, TwoInterleavedWritersKeepTheHigherAndLeaveNoTemp) {
    const Interleaving cases[] = {
        {1000, 5, "1000", ScoreWrite::Written},
        {5, 1000, "1000", ScoreWrite::NotBetter},
        {700, 700, "700", ScoreWrite::NotBetter},
    };
    for (const Interleaving& c : cases) {
        fs::remove("highscore.vrn");
        HighScoreWriter first(c.first);
        EXPECT_EQ(recordHighScore(c.second), ScoreWrite::Written);
        EXPECT_EQ(first.finish(), c.firstResult) << c.first << " then " << c.second;
        EXPECT_EQ(contents("highscore.vrn"), c.kept);
        EXPECT_EQ(names("."), std::vector<std::string>{"highscore.vrn"});
    }
}

TEST_F(HighScoreFile, AFailedRenameIsReportedAndLeavesNoTemp) {
    fs::create_directory("highscore.vrn");
    EXPECT_EQ(recordHighScore(5), ScoreWrite::Failed);
    EXPECT_TRUE(fs::is_directory("highscore.vrn"));
    EXPECT_EQ(names("."), std::vector<std::string>{"highscore.vrn"});
}

TEST_F(HighScoreFile, ALeftoverTempNameDoesNotBlockTheBestScore) {
    fs::create_directory("highscore.vrn.tmp");
    recordHighScore(42);
    EXPECT_EQ(contents("highscore.vrn"), "42");
}

// What the file holds and the best score read from it: only a plain number,
// with white space around it, counts; a file longer than any score the game
// writes counts as 0 whatever it starts with.
TEST_F(HighScoreFile, OnlyAPlainNumberIsAScore) {
    const struct {
        std::string text;
        int score;
    } cases[] = {
        {"806", 806},
        {"806\n", 806},
        {" \t42 \n", 42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-5", 0},
        {"12a", 0},
        {"", 0},
        {std::string(31, '\n') + "9\n", 9},
        {std::string(31, '\n') + "9\n&9:", 0},
    };
    for (const auto& c : cases) {
        writeText("highscore.vrn", c.text);
        EXPECT_EQ(readHighScore(), c.score) << '"' << c.text << '"';
    }
}

TEST_F(HighScoreFile, TheFileKeepsItsModeAndFormat) {
    writeText("highscore.vrn", "100");
    fs::permissions("highscore.vrn", static_cast<fs::perms>(0640));
    recordHighScore(500);
    EXPECT_EQ(contents("highscore.vrn"), "500");
    EXPECT_EQ(modeOf("highscore.vrn"), 0640u);
}

// Read-only by its mode bits: meaningful when the tests run as root too,
// who could still open the file for writing.
TEST_F(HighScoreFile, AReadOnlyFileIsLeftAsItIs) {
    writeText("highscore.vrn", "100");
    fs::permissions("highscore.vrn", static_cast<fs::perms>(0444));
    EXPECT_EQ(recordHighScore(500), ScoreWrite::ReadOnly);
    EXPECT_EQ(contents("highscore.vrn"), "100");
    EXPECT_EQ(modeOf("highscore.vrn"), 0444u);
    EXPECT_EQ(names("."), std::vector<std::string>{"highscore.vrn"});
}

// A file there that the game could not read holds what the player kept,
// whatever it is: never written over. (Unreadable by its mode is tested as
// an unprivileged player in tests/files/hostile-player-files.sh.)
TEST_F(HighScoreFile, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    const std::string tooLong(40, '9');
    writeText("highscore.vrn", tooLong);
    EXPECT_EQ(recordHighScore(500), ScoreWrite::Unreadable);
    EXPECT_EQ(contents("highscore.vrn"), tooLong);
    fs::remove("highscore.vrn");
    ASSERT_EQ(mkfifo("highscore.vrn", 0600), 0);
    EXPECT_EQ(recordHighScore(500), ScoreWrite::Unreadable);
    EXPECT_TRUE(fs::is_fifo("highscore.vrn"));
    EXPECT_EQ(names("."), std::vector<std::string>{"highscore.vrn"});
}

// A link in the score's place is the player's or anyone's, not the game's:
// the new score takes its name as a file of the game's own, and whatever it
// pointed at (inside the folder or out of it, there or not) is untouched.
TEST_F(HighScoreFile, ALinkInItsPlaceIsReplacedNeverWrittenThrough) {
    const struct {
        std::string target;  // as written in the link
        bool targetExists;
    } cases[] = {
        {"kept/best.txt", true},
        {"kept/new.txt", false},
        {(folder_ / "kept" / "best.txt").string(), true},
    };
    for (const auto& c : cases) {
        fs::remove("highscore.vrn");
        fs::remove_all("kept");
        fs::create_directory("kept");
        if (c.targetExists) writeText(c.target, "100");
        fs::create_symlink(c.target, "highscore.vrn");
        EXPECT_EQ(recordHighScore(500), ScoreWrite::Written) << c.target;
        EXPECT_FALSE(fs::is_symlink("highscore.vrn")) << c.target;
        EXPECT_EQ(contents("highscore.vrn"), "500") << c.target;
        EXPECT_EQ(fs::exists(c.target), c.targetExists) << c.target;
        if (c.targetExists) {
            EXPECT_EQ(contents(c.target), "100") << c.target;
        }
    }
}

}  // namespace
