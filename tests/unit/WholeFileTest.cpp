// The one writer of the game's files: whole or not at all, the old file kept
// on any failure, no temporary file left, and the start-up sweep of what a
// kill left that never touches a file of the player's or one being written.
#include "TestSupport.h"
#include "platform/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(WholeFile, ANewFileGetsItsModeAndAnOldOneKeepsItsOwn) {
    const ScratchFolder scratch("vorn-whole");
    const fs::path file = scratch.path() / "settings.ini";
    std::string problem;
    ASSERT_TRUE(replaceFileWhole(file.string(), "first\n", problem)) << problem;
    EXPECT_EQ(modeOf(file), PrivateFileMode);
    fs::permissions(file, static_cast<fs::perms>(0640));
    ASSERT_TRUE(replaceFileWhole(file.string(), "second\n", problem)) << problem;
    EXPECT_EQ(readFile(file), "second\n");
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"settings.ini"});
}

// Each failure leaves the old file (or the folder in the file's place) as it
// was, no temporary file, and a problem naming the file.
TEST(WholeFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const ScratchFolder scratch("vorn-whole");
    const fs::path file = scratch.path() / "best-games.txt";
    const fs::path folderInPlace = scratch.path() / "ach.vrn";
    writeFile(file, "old\n");
    fs::create_directory(folderInPlace);
    std::string problem;
    {
        const FileSizeLimit full(2);
        EXPECT_FALSE(replaceFileWhole(file.string(), "new and longer\n", problem));
    }
    EXPECT_EQ(problem, "cannot write " + file.string() + ": File too large");
    EXPECT_FALSE(replaceFileWhole(folderInPlace.string(), "\xac", problem));
    EXPECT_EQ(problem.rfind("cannot replace " + folderInPlace.string() + ": ", 0), 0u) << problem;
    EXPECT_EQ(readFile(file), "old\n");
    EXPECT_TRUE(fs::is_directory(folderInPlace));
    EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"ach.vrn", "best-games.txt"}));
}

TEST(WholeFile, AWriteNotCommittedLeavesTheOldFile) {
    const ScratchFolder scratch("vorn-whole");
    const fs::path file = scratch.path() / "highscore.vrn";
    writeFile(file, "100");
    {
        WholeFileWriter writer(file.string());
        EXPECT_TRUE(writer.write("500"));
        EXPECT_EQ(namesIn(scratch.path()).size(), 2u);
    }
    EXPECT_EQ(readFile(file), "100");
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"highscore.vrn"});
}

TEST(WholeFile, AnAppendIsWholeOrTakenBack) {
    const ScratchFolder scratch("vorn-whole");
    const fs::path file = scratch.path() / "ach.vrn";
    std::string problem;
    ASSERT_TRUE(appendFileWhole(file.string(), "\xac", problem)) << problem;
    ASSERT_TRUE(appendFileWhole(file.string(), "`", problem)) << problem;
    EXPECT_EQ(readFile(file), "\xac`");
    {
        // Room for one byte of the three: the one that went in is taken back.
        const FileSizeLimit full(3);
        EXPECT_FALSE(appendFileWhole(file.string(), "#~#", problem));
    }
    EXPECT_EQ(problem, "cannot write " + file.string() + ": File too large");
    EXPECT_EQ(readFile(file), "\xac`");
}

struct SweptName {
    std::string name;
    bool removed;
};

TEST(WholeFile, TheSweepRemovesOnlyTheGamesOwnAbandonedTemporaryFiles) {
    const ScratchFolder scratch("vorn-whole");
    const SweptName cases[] = {
        {".highscore.vrn.vorn-new-Ab12Cd", true},
        {".game.vrnreplay.vorn-new-000000", true},
        {"highscore.vrn.vorn-new-Ab12Cd", false},
        {".highscore.vrn.vorn-new-Ab12C", false},
        {".highscore.vrn.vorn-new-Ab1_Cd", false},
        {".highscore.vrn.vorn-new-Ab12Cd.bak", false},
        {".vorn-new-Ab12Cd", false},
        {"settings.ini", false},
        {".settings.ini-Ab12Cd", false},
    };
    for (const SweptName& c : cases) writeFile(scratch.path() / c.name, "x");
    // A link and a folder of the pattern are not the game's temporary files.
    writeFile(scratch.path() / "kept", "mine");
    fs::create_symlink("kept", scratch.path() / ".kept.vorn-new-Link00");
    fs::create_directory(scratch.path() / ".dir.vorn-new-Dir000");

    EXPECT_EQ(sweepTemporaryFiles(scratch.path().string()), 2);
    for (const SweptName& c : cases) EXPECT_EQ(fs::exists(scratch.path() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_symlink(scratch.path() / ".kept.vorn-new-Link00"));
    EXPECT_EQ(readFile(scratch.path() / "kept"), "mine");
    EXPECT_TRUE(fs::is_directory(scratch.path() / ".dir.vorn-new-Dir000"));
}

// Another game's settings share the folder: its write in progress stays.
TEST(WholeFile, TheSweepLeavesAWriteInProgress) {
    const ScratchFolder scratch("vorn-whole");
    const fs::path file = scratch.path() / "settings.ini";
    WholeFileWriter writer(file.string());
    ASSERT_TRUE(writer.write("difficulty = 3\n"));
    EXPECT_EQ(sweepTemporaryFiles(scratch.path().string()), 0);
    ASSERT_TRUE(writer.commit()) << writer.problem();
    EXPECT_EQ(readFile(file), "difficulty = 3\n");
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"settings.ini"});
}

}  // namespace

// While it lives, the working folder is another one: the game names the
// folders of its own from its working folder.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path before_;
};

// What lies outside the game's folder, where a link points: it must come
// out of every write exactly as it went in.
struct Outside {
    fs::path file;
    fs::path folder;
};

Outside makeOutside(const fs::path& root) {
    const Outside outside{root / "outside" / "theirs.txt", root / "outside"};
    fs::create_directory(outside.folder);
    writeFile(outside.file, "theirs");
    return outside;
}

// A link in the file's place gives way to the new file; one in place of a
// folder of the game's own is never written in. Neither target changes.
TEST(WholeFile, ALinkIsReplacedOrRefusedNeverWrittenThrough) {
    const ScratchFolder scratch("vorn-whole");
    const Outside outside = makeOutside(scratch.path());
    fs::create_directory(scratch.path() / "game");
    const WorkingFolder game(scratch.path() / "game");
    fs::create_symlink(outside.file, "highscore.vrn");
    fs::create_symlink(scratch.path() / "outside" / "missing.txt", "settings.ini");
    fs::create_symlink(outside.folder, "replays");
    std::string problem;
    EXPECT_TRUE(replaceFileWhole("highscore.vrn", "500", problem)) << problem;
    EXPECT_TRUE(replaceFileWhole("settings.ini", "difficulty = 1\n", problem)) << problem;
    EXPECT_FALSE(replaceFileWhole("replays/game.vrnreplay", "replay", problem));
    EXPECT_EQ(problem, "cannot write replays/game.vrnreplay (replays is a link): Too many levels of symbolic links");
    EXPECT_FALSE(fs::is_symlink("highscore.vrn"));
    EXPECT_EQ(readFile("highscore.vrn"), "500");
    EXPECT_FALSE(fs::is_symlink("settings.ini"));
    EXPECT_TRUE(fs::is_symlink("replays"));
    EXPECT_EQ(namesIn(outside.folder), std::vector<std::string>{"theirs.txt"});
    EXPECT_EQ(readFile(outside.file), "theirs");
}

// An append goes only into a plain file of the game's own: a link, a pipe
// and a folder in the record's place are refused, at once and unchanged.
TEST(WholeFile, AnAppendRefusesAnythingButAPlainFile) {
    const ScratchFolder scratch("vorn-whole");
    const Outside outside = makeOutside(scratch.path());
    const struct {
        const char* name;
        void (*make)(const fs::path& place, const Outside& outside);
    } cases[] = {
        {"link", [](const fs::path& place, const Outside& o) { fs::create_symlink(o.file, place); }},
        {"pipe", [](const fs::path& place, const Outside&) { mkfifo(place.c_str(), 0600); }},
        {"folder", [](const fs::path& place, const Outside&) { fs::create_directory(place); }},
    };
    for (const auto& c : cases) {
        const fs::path place = scratch.path() / c.name;
        c.make(place, outside);
        const fs::file_type before = fs::symlink_status(place).type();
        std::string problem;
        EXPECT_FALSE(appendFileWhole(place.string(), "\xac", problem)) << c.name;
        EXPECT_EQ(problem.rfind("cannot write " + place.string() + ": ", 0), 0u) << problem;
        EXPECT_EQ(fs::symlink_status(place).type(), before) << c.name;
    }
    EXPECT_EQ(readFile(outside.file), "theirs");
}

// In a folder of the game's own that is a link, the sweep removes nothing.
TEST(WholeFile, TheSweepNeverRemovesThroughALinkedFolder) {
    const ScratchFolder scratch("vorn-whole");
    const Outside outside = makeOutside(scratch.path());
    writeFile(outside.folder / ".theirs.txt.vorn-new-Ab12Cd", "theirs too");
    fs::create_directory(scratch.path() / "game");
    const WorkingFolder game(scratch.path() / "game");
    fs::create_symlink(outside.folder, "replays");
    EXPECT_EQ(sweepTemporaryFiles("replays"), 0);
    EXPECT_EQ(namesIn(outside.folder), (std::vector<std::string>{".theirs.txt.vorn-new-Ab12Cd", "theirs.txt"}));
}

// Read-only by the mode bits, whoever asks (root too); a link to a
// read-only file is no read-only file of the game's.
TEST(WholeFile, AReadOnlyFileIsOneWithoutWriteBits) {
    const ScratchFolder scratch("vorn-whole");
    const struct {
        const char* name;
        int mode;
        bool readOnly;
    } cases[] = {
        {"plain", 0644, false}, {"read-only", 0444, true}, {"unreadable", 0, true}, {"owner-only", 0200, false}};
    for (const auto& c : cases) {
        writeFile(scratch.path() / c.name, "x");
        fs::permissions(scratch.path() / c.name, static_cast<fs::perms>(c.mode));
        EXPECT_EQ(readOnlyFile(scratch.file(c.name)), c.readOnly) << c.name;
    }
    fs::create_symlink(scratch.path() / "read-only", scratch.path() / "link");
    EXPECT_FALSE(readOnlyFile(scratch.file("link")));
    EXPECT_FALSE(readOnlyFile(scratch.file("missing")));
}

// A pipe in the file's place is nothing the game wrote: left as it is.
TEST(WholeFile, APipeInTheFilesPlaceIsLeftAsItIs) {
    const ScratchFolder scratch("vorn-whole");
    const fs::path pipe = scratch.path() / "best-games.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string problem;
    EXPECT_FALSE(replaceFileWhole(pipe.string(), "900 5 2 2024-05-01T12:03:22Z -\n", problem));
    EXPECT_EQ(problem, "cannot write " + pipe.string() + ": not a plain file");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"best-games.txt"});
}
