// "ach.vrn" as the game reads and adds to it: a marker counts anywhere in
// the first 64 KiB before a zero byte (earlier Vorns read 16 bytes, which a
// record grown past them hid markers behind); a marker is added only when
// it is not held, appended while the record stays within 16 bytes of
// markers, else the record is written anew as its markers, each once.
#include "TestSupport.h"
#include "achievements/AchievementRecord.h"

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

const std::string First = "\xac";
const std::string Second = "\x60";
const std::string Third = "\x23";
const std::string Fourth = "\x7e";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string times(int count, const std::string& marker) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += marker;
    return bytes;
}

class AchievementRecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        previous_ = fs::current_path();
        fs::current_path(scratch_.path());
    }
    void TearDown() override { fs::current_path(previous_); }

    static UnlockFlags unlocks() {
        UnlockFlags flags{};
        readAchievementUnlocks(flags);
        return flags;
    }

    ScratchFolder scratch_{"vorn-ach"};
    fs::path previous_;
};

TEST_F(AchievementRecordFile, AMarkerCountsAnywhereInTheFirst64KiBBeforeAZeroByte) {
    const struct {
        std::string what;
        std::string bytes;
        UnlockFlags unlocked;
    } cases[] = {
        {"sixteen firsts then the second, as sixteen games left it", times(16, First) + Second, {1, 1, 0, 0}},
        {"the last of the first 64 KiB", std::string(AchievementReadBytes - 1, 'A') + Third, {0, 0, 1, 0}},
        {"past the first 64 KiB", std::string(AchievementReadBytes, 'A') + Third, {0, 0, 0, 0}},
        {"a zero byte hides the rest", First + std::string(1, '\0') + Fourth, {1, 0, 0, 0}},
        {"other bytes around them", "A" + Fourth + "B" + Second, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        writeFile(AchievementRecordPath, c.bytes);
        EXPECT_EQ(unlocks(), c.unlocked) << c.what;
        EXPECT_EQ(readAchievementRecordStart().size(),
                  static_cast<std::size_t>(std::count(c.unlocked.begin(), c.unlocked.end(), 1)))
            << c.what;
    }
}

TEST_F(AchievementRecordFile, AMarkerIsAddedOnceAndEveryMarkerHeldIsKept) {
    const struct {
        std::string what;
        bool exists;
        std::string before;
        std::vector<int> reached;
        std::string after;
    } cases[] = {
        {"no record yet", false, "", {1}, First},
        {"held already: nothing written", true, First, {1}, First},
        {"appended in the order reached", true, First, {3, 2}, First + Third + Second},
        {"appended up to the 16th byte", true, times(15, First), {2}, times(15, First) + Second},
        {"past the 16th byte: written anew", true, times(16, First), {2}, First + Second},
        {"an earlier Vorn's long record, its 17th byte kept",
         true,
         times(16, First) + Second,
         {3},
         First + Second + Third},
        {"an earlier Vorn's long record, nothing new",
         true,
         times(16, First) + Second,
         {1, 2},
         times(16, First) + Second},
        {"damage around the markers: written anew",
         true,
         "A" + Fourth + std::string(1, '\0') + Second,
         {1},
         First + Fourth},
    };
    for (const auto& c : cases) {
        fs::remove(AchievementRecordPath);
        if (c.exists) writeFile(AchievementRecordPath, c.before);
        appendAchievementMarkers(c.reached);
        EXPECT_EQ(readFile(AchievementRecordPath), c.after) << c.what;
    }
}

// Whatever stands in the record's place, a marker is neither written
// through a link nor into a pipe (which must not block either), nor in
// place of a folder.
TEST_F(AchievementRecordFile, OnlyAPlainFileOfItsOwnIsWritten) {
    const fs::path outside = scratch_.path() / "theirs";
    writeFile(outside, First);
    fs::create_symlink(outside, AchievementRecordPath);
    EXPECT_EQ(unlocks(), (UnlockFlags{1, 0, 0, 0}));
    appendAchievementMarkers({2});
    EXPECT_FALSE(fs::is_symlink(AchievementRecordPath));
    EXPECT_EQ(readFile(AchievementRecordPath), First + Second);
    EXPECT_EQ(readFile(outside), First);

    fs::remove(AchievementRecordPath);
    ASSERT_EQ(mkfifo(AchievementRecordPath, 0600), 0);
    EXPECT_EQ(unlocks(), (UnlockFlags{0, 0, 0, 0}));
    EXPECT_FALSE(readAchievementRecord().readable);
    appendAchievementMarkers({1});
    EXPECT_TRUE(fs::is_fifo(AchievementRecordPath));

    fs::remove(AchievementRecordPath);
    fs::create_directory(AchievementRecordPath);
    appendAchievementMarkers({1});
    EXPECT_TRUE(fs::is_empty(AchievementRecordPath));
}

}  // namespace
