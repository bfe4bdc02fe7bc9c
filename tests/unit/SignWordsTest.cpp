// The words of the signs over the game: the volume level, the replay
// viewer's labels and title, the awards page's lines, the game-over note,
// the credits' facts and the keys' names.
#include "TestSupport.h"
#include "board/FontSheet.h"
#include "overlay/AwardsPageWords.h"
#include "overlay/CreditsWords.h"
#include "overlay/GameOverWords.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayFont.h"
#include "overlay/ReplayLabels.h"
#include "overlay/VolumeLevel.h"
#include "replay/WatchReplay.h"

#include <gtest/gtest.h>

#include <string>

// Checks the exact text that the overlay word functions return, by calling each with fixed input
// and comparing the whole string. Most tests are plain calls with no shared state, several of them
// walking a table of cases, so a change of spacing, capitals or punctuation in a sign shows up
// here. Only the test of the home line needs a data file, because it measures widths in a loaded
// font.
TEST(SignWords, VolumeLevelNamesTheLevelOrTheMute) {
    struct Case {
        VolumeKind kind;
        int level;
        bool muted;
        const char* text;
    };
    // Level 0 without the mute still reads 0/10; the mute replaces the number, so the 4 in the
    // last case must not appear.
    const Case cases[] = {
        {VolumeKind::Music, 7, false, "MUSIC 7/10"}, {VolumeKind::Effects, 3, false, "EFFECTS 3/10"},
        {VolumeKind::Music, 0, false, "MUSIC 0/10"}, {VolumeKind::Effects, 10, false, "EFFECTS 10/10"},
        {VolumeKind::Music, 4, true, "MUSIC MUTED"},
    };
    for (const Case& c : cases) EXPECT_EQ(volumeLevelText(c.kind, c.level, c.muted), c.text);
}

TEST(SignWords, TimesAreMinutesAndWholeSeconds) {
    // Part seconds are dropped, not rounded: 59999 ms stays 0:59. 754321 ms is 754 whole seconds,
    // 12 * 60 + 34, hence 12:34.
    const std::pair<Ticks, const char*> cases[] = {
        {0, "0:00"}, {999, "0:00"}, {1000, "0:01"}, {59999, "0:59"}, {60000, "1:00"}, {754321, "12:34"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(minutesAndSeconds(ms), text) << ms;
}

TEST(SignWords, ReplayLabelsSayPausedTheSpeedAndTheEnd) {
    // Speed 1 adds no mark, and PAUSED comes before the speed. In the last case the fifth value
    // marks the end, and ENDED then stands in place of both PAUSED and x4, though the view still
    // carries them.
    const struct {
        ReplayView view;
        const char* text;
    } cases[] = {
        {{42000, 190000, false, 1}, "REPLAY 0:42 / 3:10"},
        {{42000, 190000, true, 1}, "REPLAY 0:42 / 3:10  PAUSED"},
        {{42000, 190000, false, 4}, "REPLAY 0:42 / 3:10  x4"},
        {{0, 5000, true, 4}, "REPLAY 0:00 / 0:05  PAUSED  x4"},
        {{190000, 190000, true, 4, true}, "REPLAY 3:10 / 3:10  ENDED"},
    };
    for (const auto& c : cases) EXPECT_EQ(replayLabelText(c.view), c.text);
}

TEST(SignWords, ReplayTitleNamesTheFileAloneWithOddBytesEscaped) {
    EXPECT_EQ(replayWindowTitle("/home/a/replays/best.vrnreplay"), "Vorn - replay of best.vrnreplay");
    EXPECT_EQ(replayWindowTitle("game.vrnreplay"), "Vorn - replay of game.vrnreplay");
    // Each odd byte becomes a backslash, an x and two hex digits, so the tab reads \x09 with its
    // leading zero.
    EXPECT_EQ(replayWindowTitle("dir/a\tb\x1b\xff.vrnreplay"), "Vorn - replay of a\\x09b\\x1b\\xff.vrnreplay");
}

TEST(SignWords, AwardsAskToReachTheTotal) {
    EXPECT_EQ(awardsEntryFirstLine(), "Reach a total score");
    EXPECT_EQ(awardsEntrySecondLine(192), "of 192 points.");
    EXPECT_EQ(awardsEntrySecondLine(768), "of 768 points.");
}

TEST(SignWords, GameOverSaysTheReleaseColumnsAreDead) {
    EXPECT_EQ(gameOverNoteText(), "All six release columns are dead.");
}

TEST(SignWords, CreditsNameTheBuildsVersionLicenceAndHome) {
    const CreditsFacts facts = creditsFacts();
    // The two literals are joined at compile time, so VORN_VERSION must be a string literal.
    EXPECT_EQ(facts.version, "Version " VORN_VERSION);
    EXPECT_EQ(facts.licence, "MIT licence");
    EXPECT_EQ(facts.home, VORN_HOMEPAGE);
}

// A home too wide for its place loses its scheme first, then its end.
TEST(SignWords, TheCreditsHomeFitsItsPlace) {
    const OverlayFont font = OverlayFont::load(dataPath(fontSheetPath(FontStyle::Regular)).c_str());
    ASSERT_TRUE(font.hasLetters());
    // Exactly the width of the address without its scheme, so the next checks also prove that a
    // text just as wide as its place is left uncut.
    const int place = font.width("vorn.example.org");
    EXPECT_EQ(shownHome("https://vorn.example.org", 1000, font), "https://vorn.example.org");
    EXPECT_EQ(shownHome("https://vorn.example.org", place, font), "vorn.example.org");
    EXPECT_EQ(shownHome("http://vorn.example.org", place, font), "vorn.example.org");
    // Still too wide without its scheme, so the end is cut too; the width checked includes the
    // three dots.
    const std::string cut = shownHome("https://games.example.org/vorn/home", place, font);
    EXPECT_LE(font.width(cut), place) << cut;
    EXPECT_EQ(cut.substr(0, 6), "games.");
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

TEST(SignWords, KeyNamesInCapitals) {
    // Titling raises the first letter alone, as in "Right shift". A sign without capitals and an
    // empty name come back unchanged.
    const struct {
        const char* name;
        const char* capitals;
        const char* titled;
    } cases[] = {
        {"h", "H", "H"}, {"escape", "ESCAPE", "Escape"}, {"right shift", "RIGHT SHIFT", "Right shift"}, {"[", "[", "["},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capitalKeyName(c.name), c.capitals);
        EXPECT_EQ(titledKeyName(c.name), c.titled);
    }
}
