// The monkey's reading of the game's two small files must accept exactly what
// the game writes: a best score as "%i" prints it, and marker bytes appended.
#include "FileChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes are a string with its own length, so a case can hold a zero byte.
struct FileCase {
    const char* name;
    std::string bytes;
    bool wellFormed;
};

TEST(MonkeyFileChecks, BestScoreIsPlainPositiveDecimal) {
    // 2147483647 and 2147483648 both have ten digits, so counting digits is not enough to tell the
    // largest int from the first number past it.
    const FileCase cases[] = {
        {"one digit", "5", true},
        {"written total", "1000", true},
        {"largest int", "2147483647", true},
        {"empty", "", false},
        {"zero is never written", "0", false},
        {"leading zero", "0192", false},
        {"sign", "+12", false},
        {"negative", "-12", false},
        {"line end", "12\n", false},
        {"past int", "2147483648", false},
        {"eleven digits", "12345678901", false},
        {"letters", "12a", false},
    };
    for (const FileCase& c : cases) EXPECT_EQ(filechecks::wellFormedHighScore(c.bytes), c.wellFormed) << c.name;
}

TEST(MonkeyFileChecks, AchievementRecordHoldsMarkersOnly) {
    // Markers may repeat and an empty record is valid. The zero-byte case gives its length of 2,
    // since a plain literal would end at the zero and leave a lone valid marker.
    const FileCase cases[] = {
        {"empty", "", true},
        {"first marker", "\xac", true},
        {"all four", "\xac\x60\x23\x7e", true},
        {"reached again in a later game", "\xac\x60\xac", true},
        {"zero byte", std::string("\xac\0", 2), false},
        {"other byte", "\xac\x61", false},
    };
    for (const FileCase& c : cases) {
        EXPECT_EQ(filechecks::wellFormedAchievementRecord(c.bytes), c.wellFormed) << c.name;
    }
}

// The largest int must come back whole, the upper end of what the check above accepts.
TEST(MonkeyFileChecks, BestScoreValue) { EXPECT_EQ(filechecks::highScoreValue("2147483647"), 2147483647); }

}  // namespace
