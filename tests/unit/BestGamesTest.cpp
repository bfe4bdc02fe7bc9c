// The table of the ten best games: its text both ways, its order, the place
// a new game takes, damaged and hostile files, and a write that never leaves
// half a table.
#include "platform/BestGames.h"

#include "TestSupport.h"
#include "platform/TextFiles.h"
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2024-05-01T12:00:00Z, and a game a minute later for each step.
constexpr std::int64_t FirstOfMay = 1714564800;
// Both constants count seconds, so gameOf and minutes convert by plain multiplication and
// division.
constexpr std::int64_t Minute = 60;

// Builds a game from its total and its minute after FirstOfMay. Rounds follow from the total and
// the difficulty is fixed at 2, so gameOf(550, 20) has 5 rounds and ends 1200 seconds after
// FirstOfMay. A negative minute gives a game that ended before it.
BestGame gameOf(std::int32_t total, int minute, std::string replay = "") {
    return BestGame{total, total / 100, 2, FirstOfMay + minute * Minute, std::move(replay)};
}

// Keeps the table's order, so one comparison checks both which games are held and how they are
// ranked.
std::vector<std::int32_t> totals(const BestGames& table) {
    std::vector<std::int32_t> found;
    for (const BestGame& game : table) found.push_back(game.total);
    return found;
}

// Undoes gameOf's date step. The minute tells games apart by when they ended, where a total alone
// could be shared.
std::vector<int> minutes(const BestGames& table) {
    std::vector<int> found;
    for (const BestGame& game : table) found.push_back(static_cast<int>((game.endedAt - FirstOfMay) / Minute));
    return found;
}

// Replaces what the file held. Binary mode keeps line ends and control bytes as given, and the
// temporary stream closes at the end of the statement, so the text is on file before the next
// read.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, so a comparison with a written table
// fails instead of stopping the test.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BestGames, TheWrittenTextIsAHeadingAndOneLinePerGame) {
    // The second game holds the two edge values: second 0 must be written as the start of 1970,
    // and an empty replay name as "-", so that the line still has five fields.
    const BestGames table = {{806, 6, 3, FirstOfMay, "2024-05-01-135000-806.vrnreplay"}, {300, 4, 0, 0, ""}};
    EXPECT_EQ(formatBestGames(table),
              "# Vorn's ten best games, the best first: the total, the rounds completed,\n"
              "# the difficulty (0 calm to 5 furious), when the game ended (UTC) and its\n"
              "# replay in the replays folder (\"-\" when none was kept).\n"
              "# total rounds difficulty date replay\n"
              "806 6 3 2024-05-01T12:00:00Z 2024-05-01-135000-806.vrnreplay\n"
              "300 4 0 1970-01-01T00:00:00Z -\n");
}

TEST(BestGames, FormattedTextReadsBackTheSame) {
    BestGames full;
    // The totals fall from 1000 to 550, already best first. Parsing sorts, so a table in another
    // order would not compare equal after the round trip.
    for (int i = 0; i < BestGamesKept; ++i) full.push_back(gameOf(1000 - 50 * i, i, "r" + std::to_string(i)));
    // The third table holds the upper ends: the greatest 32-bit total and rounds, the highest
    // difficulty, and the last second of the year 9999, beyond which the year would need a fifth
    // digit.
    const BestGames cases[] = {
        {},
        {gameOf(0, 0)},
        {{2147483647, 2147483647, 5, 253402300799, "2024-05-01-135000-806-2.vrnreplay"}},
        full,
    };
    for (const BestGames& table : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(parseBestGames(formatBestGames(table), "best-games.txt", warnings), table) << formatBestGames(table);
        EXPECT_TRUE(warnings.empty()) << formatBestGames(table);
    }
}

// A hand-edited file in any order reads best first: the higher total, then
// the earlier game, then the order of the file.
TEST(BestGames, AFileInAnyOrderReadsBestFirst) {
    std::vector<std::string> warnings;
    // The text mixes what a hand edit may leave: a comment line, a blank line, spaces around a
    // line, tabs between fields, a comment after the fields and a carriage return. None of these
    // may cause a warning.
    const BestGames table = parseBestGames(
        "# mine\n\n"
        "  100 1 0 2024-05-01T12:05:00Z a  \n"
        "300\t3\t0\t2024-05-01T12:09:00Z\tb # the best\n"
        "100 1 0 2024-05-01T12:01:00Z c\r\n"
        "100 1 0 2024-05-01T12:05:00Z d\n",
        "best-games.txt", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(totals(table), (std::vector<std::int32_t>{300, 100, 100, 100}));
    // Three games share the total 100, so the replay names show the order. Game c ended at 12:01
    // and leads; a and d both ended at 12:05 and keep their order in the file.
    std::vector<std::string> replays;
    for (const BestGame& game : table) replays.push_back(game.replay);
    EXPECT_EQ(replays, (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST(BestGames, ANewGameTakesItsPlaceAfterItsEquals) {
    BestGames full;
    // Totals run from 1000 down to 100 and minutes from 0 to 9, so the table is full and the
    // minute 20 used below is later than all of its games.
    for (int i = 0; i < BestGamesKept; ++i) full.push_back(gameOf(1000 - 100 * i, i));
    struct Case {
        BestGames table;
        BestGame game;
        // The place counted from 1, or 0 when the game does not enter the table.
        int rank;
    };
    // For 550 the five totals from 1000 to 600 stay ahead, which gives rank 6. A second game of
    // 1000 ranks 2 when it ended later than the first and 1 when it ended earlier.
    const Case cases[] = {
        {{}, gameOf(0, 20), 1},
        {full, gameOf(5000, 20), 1},
        {full, gameOf(1000, 20), 2},
        {full, gameOf(550, 20), 6},
        // Equal to the tenth, but later: it stays out.
        {full, gameOf(100, 20), 0},
        {full, gameOf(99, 20), 0},
        // Equal to the first, and earlier than it (a clock set back).
        {full, gameOf(1000, -5), 1},
    };
    for (const Case& c : cases) {
        BestGames table = c.table;
        // The rank is asked before the game is entered, because entering changes the table; both
        // calls must give the same answer.
        EXPECT_EQ(bestGameRank(table, c.game), c.rank) << c.game.total;
        EXPECT_EQ(enterBestGame(table, c.game), c.rank) << c.game.total;
        // The table grows by one until it is full. The cases of rank 0 all start from a full
        // table, so the same formula holds for them.
        EXPECT_EQ(table.size(), std::min<std::size_t>(c.table.size() + 1, BestGamesKept)) << c.game.total;
        // Ranks start at 1 and indexes at 0. A game that stays out must leave the table exactly as
        // it was.
        if (c.rank > 0) {
            EXPECT_EQ(table[c.rank - 1], c.game) << c.game.total;
        } else {
            EXPECT_EQ(table, c.table) << c.game.total;
        }
    }
    // The eleventh drops out.
    BestGames table = full;
    enterBestGame(table, gameOf(550, 20));
    EXPECT_EQ(totals(table), (std::vector<std::int32_t>{1000, 900, 800, 700, 600, 550, 500, 400, 300, 200}));
    // Minute 20 stands between 4 and 5, so the new game went in behind 600, and minute 9, the game
    // of 100, is the one that left.
    EXPECT_EQ(minutes(table), (std::vector<int>{0, 1, 2, 3, 4, 20, 5, 6, 7, 8}));
}

TEST(BestGames, MoreThanTenGamesKeepTheTenBest) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += std::to_string(i * 10) + " 1 0 2024-05-01T12:00:00Z -\n";
    std::vector<std::string> warnings;
    const BestGames table = parseBestGames(text, "best-games.txt", warnings);
    EXPECT_EQ(totals(table), (std::vector<std::int32_t>{120, 110, 100, 90, 80, 70, 60, 50, 40, 30}));
    EXPECT_EQ(warnings, (std::vector<std::string>{"best-games.txt:2: not among the ten best, line skipped",
                                                  "best-games.txt:1: not among the ten best, line skipped"}));
}

// Each bad line is skipped with one warning naming the file and line; the
// lines around it are still read.
TEST(BestGames, DamagedLinesAreSkippedWithOneWarningEach) {
    struct Case {
        std::string line;
        std::string warning;
    };
    // The number of fields is judged before their values: a date split by a space makes six fields
    // and is reported as a wrong line, not as a wrong date. 2147483648 is one more than a 32-bit
    // total can hold. Replay names are joined to a folder by bestGameReplayPath, so a name with a
    // slash or a leading dot is refused.
    const Case cases[] = {
        {"300 4 0 2024-05-01T12:00:00Z", "not a \"total rounds difficulty date replay\" line"},
        {"300 4 0 2024-05-01T12:00:00Z - extra", "not a \"total rounds difficulty date replay\" line"},
        {"300 4 0 2024-05-01 12:00:00 -", "not a \"total rounds difficulty date replay\" line"},
        {"-300 4 0 2024-05-01T12:00:00Z -", "total takes a whole number, not \"-300\""},
        {"3e2 4 0 2024-05-01T12:00:00Z -", "total takes a whole number, not \"3e2\""},
        {"2147483648 4 0 2024-05-01T12:00:00Z -", "total takes a whole number, not \"2147483648\""},
        {"99999999999 4 0 2024-05-01T12:00:00Z -", "total takes a whole number, not \"99999999999\""},
        {"300 four 0 2024-05-01T12:00:00Z -", "rounds takes a whole number, not \"four\""},
        {"300 4 6 2024-05-01T12:00:00Z -", "difficulty takes 0 to 5, not \"6\""},
        {"300 4 x 2024-05-01T12:00:00Z -", "difficulty takes 0 to 5, not \"x\""},
        {"300 4 0 2024-02-30T12:00:00Z -", "date takes YYYY-MM-DDTHH:MM:SSZ, not \"2024-02-30T12:00:00Z\""},
        {"300 4 0 2024-05-01T24:00:00Z -", "date takes YYYY-MM-DDTHH:MM:SSZ, not \"2024-05-01T24:00:00Z\""},
        {"300 4 0 2024-05-01T12:00:00 -", "date takes YYYY-MM-DDTHH:MM:SSZ, not \"2024-05-01T12:00:00\""},
        {"300 4 0 0024-05-01T12:00:00Z -", "date takes YYYY-MM-DDTHH:MM:SSZ, not \"0024-05-01T12:00:00Z\""},
        {"300 4 0 1969-12-31T23:59:59Z -", "date takes YYYY-MM-DDTHH:MM:SSZ, not \"1969-12-31T23:59:59Z\""},
        {"300 4 0 1714564800 -", "date takes YYYY-MM-DDTHH:MM:SSZ, not \"1714564800\""},
        {"300 4 0 2024-05-01T12:00:00Z ../highscore.vrn",
         "replay takes a file name or \"-\", not \"../highscore.vrn\""},
        {"300 4 0 2024-05-01T12:00:00Z /etc/passwd", "replay takes a file name or \"-\", not \"/etc/passwd\""},
        {"300 4 0 2024-05-01T12:00:00Z .hidden", "replay takes a file name or \"-\", not \".hidden\""},
        {"300 4 0 2024-05-01T12:00:00Z " + std::string(101, 'a'),
         "replay takes a file name or \"-\", not \"" + std::string(101, 'a') + "\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const BestGames table =
            parseBestGames("500 5 1 2024-05-01T11:00:00Z -\n" + c.line + "\n200 3 1 2024-05-01T13:00:00Z -\n",
                           "/p/best-games.txt", warnings);
        EXPECT_EQ(totals(table), (std::vector<std::int32_t>{500, 200})) << c.line;
        EXPECT_EQ(warnings, std::vector<std::string>{"/p/best-games.txt:2: " + c.warning + ", line skipped"}) << c.line;
    }
}

// A date is read only as it is written, YYYY-MM-DDTHH:MM:SSZ, each of its
// digits a '0' to '9', and only when that moment exists.
TEST(BestGames, ADateIsReadOnlyInTheShapeItIsWritten) {
    struct Case {
        std::string date;
        bool read;
        // Compared only when the date is read; the refused dates leave it 0.
        std::int64_t seconds;
    };
    // 2147483648 does not fit a signed 32-bit number, so the seconds need 64 bits. Several refused
    // dates have the right length of 20 characters, such as "+024" for the year or "12:0:000" for
    // the time, so a length check or a lenient number parser would let them through. The zero byte
    // is added as a character because a literal would end there.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", true, 0},
        {"2024-05-01T12:00:00Z", true, FirstOfMay},
        {"2038-01-19T03:14:08Z", true, 2147483648},
        {"9999-12-31T23:59:59Z", true, 253402300799},
        {"2024-05-01T12:00:00Zx", false, 0},
        {"x2024-05-01T12:00:00Z", false, 0},
        {"+024-05-01T12:00:00Z", false, 0},
        {"20240-05-01T12:00:00Z", false, 0},
        {"2024-5-01T12:00:00Z", false, 0},
        {"2024-05-01T12:0:000Z", false, 0},
        {"2024-05-01T12:00:-1Z", false, 0},
        {"2024/05/01T12:00:00Z", false, 0},
        {"2024-05-01t12:00:00Z", false, 0},
        {"2024-05-01T12:00:00z", false, 0},
        {"2024-05-01T12:00:60Z", false, 0},
        {"2024-00-01T12:00:00Z", false, 0},
        {"2024-05-00T12:00:00Z", false, 0},
        {"202\xb2-05-01T12:00:00Z", false, 0},
        {std::string("2024-05-01T12:00:0") + '\0' + "Z", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const BestGames table = parseBestGames("300 4 0 " + c.date + " -\n", "best-games.txt", warnings);
        // An assertion that ends the test, since table[0] is read next and must exist.
        ASSERT_EQ(table.size(), c.read ? 1u : 0u) << c.date;
        if (c.read) {
            EXPECT_EQ(table[0].endedAt, c.seconds) << c.date;
            EXPECT_TRUE(warnings.empty()) << c.date;
        } else {
            // The warning from parseBestGames repeats the bytes of the date unchanged, the zero
            // byte and \xb2 included. Escaping shows up in the warnings of readBestGamesFile.
            EXPECT_EQ(warnings, std::vector<std::string>{"best-games.txt:1: date takes YYYY-MM-DDTHH:MM:SSZ, not \"" +
                                                         c.date + "\", line skipped"})
                << c.date;
        }
    }
}

// Googletest builds a new fixture for each test, so each gets its own scratch folder and finds no
// table from another test.
class BestGamesFolder : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with an empty
    // folder path.
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

    std::string path() const { return scratch_.file(BestGamesFileName); }

    const ScratchFolder scratch_{"vorn-best-games"};
};

TEST_F(BestGamesFolder, AMissingOrEmptyFileIsAnEmptyTableWithoutAWord) {
    // The order matters: the first pass needs the file to be missing, and the second creates it.
    for (const bool present : {false, true}) {
        if (present) writeFile(path(), "");
        std::vector<std::string> warnings;
        const BestGamesRead read = readBestGamesFile(path(), warnings);
        EXPECT_TRUE(read.games.empty()) << present;
        // A missing file still counts as readable; this is what sets it apart from a refused one,
        // whose table is empty too.
        EXPECT_TRUE(read.readable) << present;
        EXPECT_TRUE(warnings.empty()) << present;
    }
}

// Refused whole, and marked so that it is neither replaced nor trusted.
TEST_F(BestGamesFolder, AFileOver64KiBIsRefusedWithOneWarning) {
    // The lines are all valid, so size alone can be the reason for the refusal. The loop stops at
    // the first length above LargestTextFile.
    std::string text;
    while (text.size() <= LargestTextFile) text += "300 4 0 2024-05-01T12:00:00Z -\n";
    writeFile(path(), text);
    std::vector<std::string> warnings;
    const BestGamesRead read = readBestGamesFile(path(), warnings);
    EXPECT_TRUE(read.games.empty());
    EXPECT_FALSE(read.readable);
    EXPECT_EQ(warnings, std::vector<std::string>{path() + ": larger than 64 KiB, the best games are not read"});
}

TEST_F(BestGamesFolder, ControlBytesInALineAreShownEscaped) {
    // The bad replay name makes the warning quote it. The bytes 1b, 07 and ff must come out as a
    // backslash, an x and two hex digits, while the printable "[2J" stays as it is.
    writeFile(path(), "300 4 0 2024-05-01T12:00:00Z \x1b[2J\x07\xff\n");
    std::vector<std::string> warnings;
    EXPECT_TRUE(readBestGamesFile(path(), warnings).games.empty());
    EXPECT_EQ(warnings, std::vector<std::string>{path() + ":1: replay takes a file name or \"-\", not "
                                                          "\"\\x1b[2J\\x07\\xff\", line skipped"});
}

TEST_F(BestGamesFolder, AfterFiveWarningsOneLineCountsTheRest) {
    std::string text = "400 4 0 2024-05-01T12:00:00Z -\n";
    for (int i = 0; i < 9; ++i) text += "damaged\n";
    writeFile(path(), text);
    std::vector<std::string> warnings;
    EXPECT_EQ(readBestGamesFile(path(), warnings).games.size(), 1u);
    // Ends the test on a wrong count, because the checks below index up to warnings[5].
    ASSERT_EQ(warnings.size(), MostWarningsShown + 1);
    EXPECT_EQ(warnings[0], path() + ":2: not a \"total rounds difficulty date replay\" line, line skipped");
    EXPECT_EQ(warnings[4], path() + ":6: not a \"total rounds difficulty date replay\" line, line skipped");
    EXPECT_EQ(warnings[5], path() + ": ... and 4 more warnings");
}

TEST_F(BestGamesFolder, TheTableIsWrittenWholeAndReadBack) {
    const BestGames table = {gameOf(700, 1, "a.vrnreplay"), gameOf(300, 2)};
    std::string problem;
    // A different table is written first, so the second write has to replace a file and not just
    // create one.
    ASSERT_TRUE(writeBestGamesFile(path(), {gameOf(5, 0)}, problem)) << problem;
    ASSERT_TRUE(writeBestGamesFile(path(), table, problem)) << problem;
    std::vector<std::string> warnings;
    EXPECT_EQ(readBestGamesFile(path(), warnings).games, table);
    EXPECT_TRUE(warnings.empty());
    // Counts the entries of the folder: the table must be the only one, with no helper file left
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator()), 1);
}

// As on a full disk: the write fails half way and the old table is whole.
TEST_F(BestGamesFolder, AWriteThatCannotHappenKeepsTheOldTable) {
    const BestGames table = {gameOf(700, 1, "a.vrnreplay")};
    std::string problem;
    ASSERT_TRUE(writeBestGamesFile(path(), table, problem)) << problem;
    // Starts as true, so the check below passes only if the write itself reported failure.
    bool written = true;
    {
        // The inner block ends the limit's life right after the write, before the checks run.
        const FileSizeLimit nearlyFull(16);
        written = writeBestGamesFile(path(), {gameOf(900, 2), gameOf(700, 1, "a.vrnreplay")}, problem);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(problem.find("cannot write"), std::string::npos) << problem;
    // Compares the raw bytes and not the parsed table, so a partly overwritten file would be
    // noticed even if its lines still parsed.
    EXPECT_EQ(readFile(path()), formatBestGames(table));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator()), 1);
}

TEST_F(BestGamesFolder, AnEntryWhoseReplayIsGoneIsShownWithoutOne) {
    const std::string replays = scratch_.file("replays");
    fs::create_directory(replays);
    writeFile(replays + "/kept.vrnreplay", "x");
    // Has the form of a replay's name but is a folder, so a check for mere existence would wrongly
    // accept it.
    fs::create_directory(replays + "/a-folder.vrnreplay");
    EXPECT_EQ(bestGameReplayPath(replays, gameOf(9, 0, "kept.vrnreplay")), replays + "/kept.vrnreplay");
    EXPECT_EQ(bestGameReplayPath(replays, gameOf(9, 0, "gone.vrnreplay")), "");
    EXPECT_EQ(bestGameReplayPath(replays, gameOf(9, 0, "a-folder.vrnreplay")), "");
    // A game without a replay must give an empty path too, not the path of the replay folder.
    EXPECT_EQ(bestGameReplayPath(replays, gameOf(9, 0)), "");
    // The entry itself stays in the table, as it was.
    std::string problem;
    const BestGames table = {gameOf(9, 0, "gone.vrnreplay")};
    ASSERT_TRUE(writeBestGamesFile(path(), table, problem)) << problem;
    std::vector<std::string> warnings;
    EXPECT_EQ(readBestGamesFile(path(), warnings).games, table);
}

TEST(ReplayFolder, KeepsTheReplaysTheBestGamesName) {
    std::vector<std::string> names;
    // The day is padded to two digits, so the names sort by date as plain text.
    for (int day = 1; day <= 25; ++day) {
        char name[64];
        std::snprintf(name, sizeof name, "2026-12-%02d-120000-%d.vrnreplay", day, day);
        names.push_back(name);
    }
    // Covers the three kinds of entry: a replay among the names, one that is not there, and a game
    // that kept none.
    const BestGames table = {gameOf(2, 0, "2026-12-02-120000-2.vrnreplay"), gameOf(1, 0, "gone.vrnreplay"),
                             gameOf(0, 0)};
    std::vector<std::string> removed = replaysToRemove(names, KeptRecentReplays, replaysNamed(table));
    // Sorted so that the check does not depend on the order in which the names are returned.
    std::sort(removed.begin(), removed.end());
    // The 20 latest, days 6 to 25, stay because they are recent. Day 2 stays on top of those
    // because the table names it, which leaves days 1, 3, 4 and 5 to remove.
    EXPECT_EQ(removed, (std::vector<std::string>{"2026-12-01-120000-1.vrnreplay", "2026-12-03-120000-3.vrnreplay",
                                                 "2026-12-04-120000-4.vrnreplay", "2026-12-05-120000-5.vrnreplay"}));
    // The empty name is left out, but "gone.vrnreplay" is listed: the names come from the table
    // alone, whether or not a file exists.
    EXPECT_EQ(replaysNamed(table), (std::vector<std::string>{"2026-12-02-120000-2.vrnreplay", "gone.vrnreplay"}));
}

}  // namespace
