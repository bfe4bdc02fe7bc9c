// The settings file kept between runs: where it lives, its text both ways,
// and its writing that never leaves half a file or stops the game.
#include "platform/Settings.h"

#include "TestSupport.h"
#include "app/KeptSettings.h"
#include "platform/BestGames.h"
#include "platform/LessonRecord.h"
#include "platform/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder of its own, since GoogleTest builds a new fixture object for
// every test. A test may therefore write, damage or lock its files without another one seeing it.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path the files below would land in the working directory. A fatal failure
        // in SetUp keeps the test's body from running.
        ASSERT_FALSE(scratch_.path().empty());
        folder_ = scratch_.path();
    }

    const ScratchFolder scratch_{"vorn-settings"};
    fs::path folder_;
};

// Reads every byte as it stands, line ends and spaces included, so texts can be compared exactly.
// A file that cannot be opened reads as an empty string.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A relative, empty or unset XDG folder is passed over and the path is built from the home
// folder's .config instead; "cfg" must not become a path relative to wherever the game was
// started.
TEST(Settings, FileLivesUnderXdgConfigHomeOnlyWhenAbsolute) {
    EXPECT_EQ(settingsFilePath("/cfg", "/home/ann"), "/cfg/vorn/settings.ini");
    EXPECT_EQ(settingsFilePath("cfg", "/home/ann"), "/home/ann/.config/vorn/settings.ini");
    EXPECT_EQ(settingsFilePath("", "/home/ann"), "/home/ann/.config/vorn/settings.ini");
    EXPECT_EQ(settingsFilePath(nullptr, "/home/ann"), "/home/ann/.config/vorn/settings.ini");
}

TEST(Settings, FormattedTextReadsBackTheSame) {
    // The values stand in the order difficulty, sound, scale, fullscreen. They touch both ends of
    // the difficulty, 0 and 5, and both kinds of scale, a number and the automatic one, which is
    // written as a word.
    const StoredSettings cases[] = {
        {},
        {5, false, 1, true},
        {3, true, LargestScale, false},
        {0, false, AutoScale, true},
    };
    for (const StoredSettings& settings : cases) {
        std::vector<std::string> warnings;
        EXPECT_EQ(parseSettings(formatSettings(settings), "settings.ini", warnings), settings)
            << formatSettings(settings);
        EXPECT_TRUE(warnings.empty()) << formatSettings(settings);
    }
}

TEST(Settings, TheWrittenTextIsOneLinePerSetting) {
    EXPECT_EQ(formatSettings({2, false, AutoScale, true}),
              "# Vorn's settings, kept between runs.\n"
              "difficulty = 2\n"
              "sound = false\n"
              "scale = auto\n"
              "fullscreen = true\n");
}

TEST(Settings, CommentsBlankLinesAndSpacingAreRead) {
    std::vector<std::string> warnings;
    // One text holds the spacings a player may leave: a comment line, a blank one, no space around
    // the sign, a tab, a carriage return before the line end and a comment after a value.
    // Fullscreen is not named, so it keeps its default, false.
    const StoredSettings read = parseSettings("# mine\n\n  difficulty=4  \r\n\tscale =  3 # my screen\nsound= false\n",
                                              "settings.ini", warnings);
    EXPECT_EQ(read, (StoredSettings{4, false, 3, false}));
    EXPECT_TRUE(warnings.empty());
}

// Each bad line is skipped with one warning naming the file and line; the
// lines around it are still read.
TEST(Settings, DamagedAndUnknownLinesAreSkippedWithOneWarningEach) {
    struct Case {
        std::string line;
        std::string warning;
    };
    // Numbers must be written plainly: "0002" is refused although it equals 2, and "2x" is not
    // read as 2. A line without an equals sign is not a setting at all, while one with nothing
    // before the sign is a setting with an empty name.
    const Case cases[] = {
        {"difficulty", "not a \"key = value\" line"},
        {"volume = 3", "unknown setting \"volume\""},
        {"= 3", "unknown setting \"\""},
        {"difficulty = 6", "difficulty takes 0 to 5, not \"6\""},
        {"difficulty = -1", "difficulty takes 0 to 5, not \"-1\""},
        {"difficulty = 2x", "difficulty takes 0 to 5, not \"2x\""},
        {"difficulty = 0002", "difficulty takes 0 to 5, not \"0002\""},
        {"sound = on", "sound takes true or false, not \"on\""},
        {"scale = 0", "scale takes auto or 1 to 6, not \"0\""},
        {"scale = 7", "scale takes auto or 1 to 6, not \"7\""},
        {"scale =", "scale takes auto or 1 to 6, not \"\""},
        {"fullscreen = 1", "fullscreen takes true or false, not \"1\""},
        {"guides = maybe", "guides takes on or off, not \"maybe\""},
        {"\x01\xff", "not a \"key = value\" line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const StoredSettings read =
            parseSettings("difficulty = 1\n" + c.line + "\nfullscreen = true\n", "/cfg/vorn/settings.ini", warnings);
        EXPECT_EQ(read, (StoredSettings{1, true, AutoScale, true})) << c.line;
        EXPECT_EQ(warnings, std::vector<std::string>{"/cfg/vorn/settings.ini:2: " + c.warning + ", line skipped"})
            << c.line;
    }
}

// Builds settings that differ from the defaults only in the volumes and the named keys. Keys sit
// in an array indexed by keyCommandIndex, and a command not listed keeps its empty string, which
// stands for its default key.
StoredSettings withVolumesAndKeys(int music, int effects, const std::vector<std::pair<KeyCommand, std::string>>& keys) {
    StoredSettings settings;
    settings.musicVolume = music;
    settings.effectsVolume = effects;
    for (const auto& [command, key] : keys) settings.keys[static_cast<std::size_t>(keyCommandIndex(command))] = key;
    return settings;
}

const std::string& keyOf(const StoredSettings& settings, KeyCommand command) {
    return settings.keys[static_cast<std::size_t>(keyCommandIndex(command))];
}

// The guides read as on and off, or true and false, and are written only
// once they are off: a file that never switched them stays as it was.
TEST(Settings, TheGuidesSwitchIsWrittenOnlyWhenOff) {
    const std::pair<const char*, bool> cases[] = {{"on", true}, {"off", false}, {"true", true}, {"false", false}};
    for (const auto& [word, on] : cases) {
        std::vector<std::string> warnings;
        const StoredSettings read = parseSettings(std::string("guides = ") + word + "\n", "settings.ini", warnings);
        EXPECT_EQ(read.guides, on) << word;
        EXPECT_TRUE(warnings.empty()) << word;
    }
    StoredSettings off;
    off.guides = false;
    // The line ends on both sides make the search match a whole line, not a part of some other
    // one.
    EXPECT_NE(formatSettings(off).find("\nguides = off\n"), std::string::npos);
    EXPECT_EQ(formatSettings(StoredSettings{}).find("guides"), std::string::npos);
    std::vector<std::string> warnings;
    EXPECT_EQ(parseSettings(formatSettings(off), "settings.ini", warnings), off);
}

TEST(Settings, VolumesAndKeysReadBackTheSame) {
    // The cases take each volume to both ends, 0 and 10, and use key names that are hard to read
    // back: "left ctrl" has a space inside, and "=" is also the sign between command and key, so
    // only the first one on the line may split it.
    const StoredSettings cases[] = {
        withVolumesAndKeys(0, 10, {}),
        withVolumesAndKeys(10, 0, {{KeyCommand::Release, "space"}}),
        withVolumesAndKeys(3, 7, {{KeyCommand::Up, "w"}, {KeyCommand::Scores, "left ctrl"}, {KeyCommand::Bonus6, "="}}),
    };
    for (const StoredSettings& settings : cases) {
        std::vector<std::string> warnings;
        // Reading also fills keyLines, which withVolumesAndKeys leaves alone, so this holds only
        // while the equality of two StoredSettings leaves the line numbers out.
        EXPECT_EQ(parseSettings(formatSettings(settings), "settings.ini", warnings), settings)
            << formatSettings(settings);
        EXPECT_TRUE(warnings.empty()) << formatSettings(settings);
    }
}

// Volumes at full loudness and keys left alone are not written: the file of
// a player who never touched them reads as it always did.
TEST(Settings, VolumesAndChosenKeysFollowTheOtherLines) {
    // The keys are given with scores first, yet the text has action first: the section follows the
    // commands' fixed order, not the order of choosing. Effects at 10 are at full loudness and so
    // get no line, while music at 4 does.
    StoredSettings settings = withVolumesAndKeys(4, 10, {{KeyCommand::Scores, "f9"}, {KeyCommand::Action, "space"}});
    settings.difficulty = 2;
    EXPECT_EQ(formatSettings(settings),
              "# Vorn's settings, kept between runs.\n"
              "difficulty = 2\n"
              "sound = true\n"
              "scale = auto\n"
              "fullscreen = false\n"
              "music_volume = 4\n"
              "\n"
              "[keys]\n"
              "action = space\n"
              "scores = f9\n");
}

TEST(Settings, TheKeysSectionKeepsEachNameAndItsLine) {
    std::vector<std::string> warnings;
    // A section may be opened twice and with spaces inside its brackets: "up" and "down" both
    // count though a second header stands between them.
    const StoredSettings read = parseSettings(
        "difficulty = 2\neffects_volume = 0\n[keys]\n\n  release =  left ctrl # mine\r\nup=w\n[ keys ]\ndown = s\n",
        "settings.ini", warnings);
    // The message is built only when the check fails, and then there is a first warning to show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(read.difficulty, 2);
    EXPECT_EQ(read.effectsVolume, 0);
    EXPECT_EQ(read.musicVolume, LoudestVolume);
    EXPECT_EQ(keyOf(read, KeyCommand::Release), "left ctrl");
    EXPECT_EQ(keyOf(read, KeyCommand::Up), "w");
    EXPECT_EQ(keyOf(read, KeyCommand::Down), "s");
    EXPECT_EQ(keyOf(read, KeyCommand::Action), "");
    EXPECT_EQ(read.keyLines[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Release))], 5);
    EXPECT_EQ(read.keyLines[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Down))], 8);
}

// Each bad line of the volumes or of [keys] is one warning naming its line;
// the lines around it are read. Whether SDL knows a key's name is for the
// game to tell (KeyBindingsTest).
TEST(Settings, BadVolumeAndKeyLinesAreSkippedWithOneWarningEach) {
    struct Case {
        std::string lines;
        int line;
        std::string warning;
    };
    const Case cases[] = {
        {"music_volume = 11", 2, "music_volume takes 0 to 10, not \"11\""},
        {"effects_volume = -1", 2, "effects_volume takes 0 to 10, not \"-1\""},
        {"music_volume = loud", 2, "music_volume takes 0 to 10, not \"loud\""},
        {"effects_volume = 5.5", 2, "effects_volume takes 0 to 10, not \"5.5\""},
        {"[keys]\njump = space", 3, "unknown command \"jump\""},
        {"[keys]\ndifficulty = 3", 3, "unknown command \"difficulty\""},
        {"[keys]\nup", 3, "not a \"command = key\" line"},
        {"[keys]\nup =", 3, "up takes a key name as SDL spells it"},
        {"[keys]\nup = \x1b[2J", 3, "up takes a key name as SDL spells it"},
        {"[keys]\nup = \xc3\xa9", 3, "up takes a key name as SDL spells it"},
        {"[keys]\nup = w\nup = x", 4, "up has its key on line 3 already"},
        {"[sound]\nloud = yes", 2, "unknown section \"sound\" (its lines are skipped too)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // Opening [keys] again after the case proves that an unknown section ends at the next
        // header: focus is still read after [sound], whose own line "loud = yes" adds no second
        // warning.
        const StoredSettings read =
            parseSettings("difficulty = 1\n" + c.lines + "\n[keys]\nfocus = f\n", "/cfg/vorn/settings.ini", warnings);
        EXPECT_EQ(read.difficulty, 1) << c.lines;
        EXPECT_EQ(read.musicVolume, LoudestVolume) << c.lines;
        EXPECT_EQ(read.effectsVolume, LoudestVolume) << c.lines;
        EXPECT_EQ(keyOf(read, KeyCommand::Focus), "f") << c.lines;
        EXPECT_EQ(warnings, std::vector<std::string>{"/cfg/vorn/settings.ini:" + std::to_string(c.line) + ": " +
                                                     c.warning + ", line skipped"})
            << c.lines;
    }
}

// As for every other setting, the last of two volume lines holds; a key
// given twice keeps the first (the second is a warning, above).
TEST(Settings, TheLastOfTwoVolumeLinesHolds) {
    std::vector<std::string> warnings;
    const StoredSettings read = parseSettings("music_volume = 2\nmusic_volume = 6\n", "settings.ini", warnings);
    EXPECT_EQ(read.musicVolume, 6);
    EXPECT_TRUE(warnings.empty());
}

// The [pad] section: a button number per command, read back as written.
TEST(Settings, PadButtonsReadBackAndBadOnesAreOneWarningEach) {
    StoredSettings chosen;
    // Pause is set before release, but the text expected below has release first, as the commands'
    // order wants. Release takes the highest button, 31, and the first refused number in the cases
    // is 32.
    chosen.buttons[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Pause))] = 4;
    chosen.buttons[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Release))] = LargestPadButton;
    std::vector<std::string> warnings;
    EXPECT_NE(formatSettings(chosen).find("\n[pad]\nrelease = 31\npause = 4\n"), std::string::npos)
        << formatSettings(chosen);
    EXPECT_EQ(parseSettings(formatSettings(chosen), "settings.ini", warnings), chosen);
    EXPECT_TRUE(warnings.empty());

    const std::pair<std::string, std::string> cases[] = {
        {"pause = 32", "pause takes a button number, 0 to 31"}, {"pause = x", "pause takes a button number, 0 to 31"},
        {"pause = -1", "pause takes a button number, 0 to 31"}, {"jump = 3", "unknown command \"jump\""},
        {"pause", "not a \"command = button\" line"},           {"focus = 5", "focus has its button on line 2 already"},
    };
    for (const auto& [line, warning] : cases) {
        std::vector<std::string> found;
        const StoredSettings read = parseSettings("[pad]\nfocus = 9\n" + line + "\n", "settings.ini", found);
        EXPECT_EQ(read.buttons[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Focus))], 9) << line;
        EXPECT_EQ(read.buttons[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Pause))], DefaultPadButton) << line;
        EXPECT_EQ(found, std::vector<std::string>{"settings.ini:3: " + warning + ", line skipped"}) << line;
    }
}

// Gives the string inside the settings themselves, so a change below can assign to it or clear it,
// clearing being the way back to the default key.
std::string& keyIn(StoredSettings& settings, KeyCommand command) {
    return settings.keys[static_cast<std::size_t>(keyCommandIndex(command))];
}

// The same for a pad button, where DefaultPadButton and not an empty value means that nothing was
// chosen.
int& buttonIn(StoredSettings& settings, KeyCommand command) {
    return settings.buttons[static_cast<std::size_t>(keyCommandIndex(command))];
}

// A change is written into the file as it stands: only the changed lines
// change, and everything the game could not read or does not know stays.
TEST(Settings, AnUpdateChangesOnlyTheLinesOfWhatChanged) {
    // The change is a plain function pointer, so its lambda can capture nothing and works only on
    // the settings it is handed.
    struct Case {
        const char* what;
        std::string text;
        void (*change)(StoredSettings&);
        std::string expected;
    };
    // What decides is whether a value differs between before and after, not whether its line is
    // sound. In the first case "scale = 9" is unreadable but the scale did not change, so the line
    // stays; in the second the scale goes from its default to 2, and the same line is written
    // over.
    const Case cases[] = {
        {"a setting takes its line's place, its comment kept",
         "# mine\ndifficulty = 1 # easy\nscale = 9\nvolume = 11\n[mine]\nx = y\n",
         [](StoredSettings& s) { s.difficulty = 3; },
         "# mine\ndifficulty = 3 # easy\nscale = 9\nvolume = 11\n[mine]\nx = y\n"},
        {"a damaged line of the setting is the one written over", "scale = 9\nsound = true\n",
         [](StoredSettings& s) { s.scale = 2; }, "scale = 2\nsound = true\n"},
        {"of two lines the last, which holds, changes", "scale = 2\nscale = 3\n",
         [](StoredSettings& s) { s.scale = 4; }, "scale = 2\nscale = 4\n"},
        {"a new setting joins the end of the settings, before any section",
         "# mine\ndifficulty = 1\n\n[keys]\nup = w\n", [](StoredSettings& s) { s.musicVolume = 4; },
         "# mine\ndifficulty = 1\nmusic_volume = 4\n\n[keys]\nup = w\n"},
        {"back at a default that is not written, every line of it goes",
         "music_volume = 2\nmusic_volume = 6\ndifficulty = 1\n",
         [](StoredSettings& s) { s.musicVolume = LoudestVolume; }, "difficulty = 1\n"},
        {"a key changes in place; one SDL does not know stays", "[keys]\nup = w # left hand\nmenu = nonsense\n",
         [](StoredSettings& s) { keyIn(s, KeyCommand::Up) = "i"; }, "[keys]\nup = i # left hand\nmenu = nonsense\n"},
        {"a new key joins its section; a new section comes at the end",
         "difficulty = 1\n[keys]\nup = w\n[mine]\nx = y\n",
         [](StoredSettings& s) {
             // Two places are tried at once: [keys] exists, so down goes after its last line and
             // not into [mine] that follows, while [pad] does not, so it is made at the end after
             // a blank line.
             keyIn(s, KeyCommand::Down) = "s";
             buttonIn(s, KeyCommand::Pause) = 5;
         },
         "difficulty = 1\n[keys]\nup = w\ndown = s\n[mine]\nx = y\n\n[pad]\npause = 5\n"},
        {"a key or a button back at its default leaves its section", "[keys]\nup = w\ndown = s\n[pad]\nfocus = 4\n",
         [](StoredSettings& s) {
             // Only the lines go. The [pad] header stays in the expected text although nothing is
             // left under it.
             keyIn(s, KeyCommand::Up).clear();
             buttonIn(s, KeyCommand::Focus) = DefaultPadButton;
         },
         "[keys]\ndown = s\n[pad]\n"},
        {"nothing changed, nothing moves", "# mine\r\nscale=3\n\nodd line\n", [](StoredSettings&) {},
         "# mine\r\nscale=3\n\nodd line\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // The warnings are gathered because parseSettings wants a list, but not checked: several
        // texts hold damaged lines on purpose.
        StoredSettings before = parseSettings(c.text, "settings.ini", warnings);
        // A key SDL does not know is on its default as far as the game knows.
        keyIn(before, KeyCommand::Menu).clear();
        // Copied only after the menu key was cleared, so both sides agree on it. Otherwise the two
        // would differ there and "menu = nonsense" would count as a change.
        StoredSettings after = before;
        c.change(after);
        EXPECT_EQ(updatedSettingsText(c.text, before, after), c.expected) << c.what;
    }
    StoredSettings chosen;
    chosen.difficulty = 2;
    // With no text to keep, the update gives the same as writing the settings whole, heading
    // included.
    EXPECT_EQ(updatedSettingsText("", StoredSettings{}, chosen), formatSettings(chosen));
}

TEST_F(SettingsFolder, AnUpdateWritesIntoTheFileAsItStandsNow) {
    const fs::path file = folder_ / "settings.ini";
    StoredSettings chosen;
    chosen.difficulty = 2;
    std::string problem;
    // Missing: written whole.
    ASSERT_TRUE(updateSettingsFile(file.string(), StoredSettings{}, chosen, problem)) << problem;
    EXPECT_EQ(readText(file), formatSettings(chosen));
    // The player's own line, added while the game ran, stays.
    std::ofstream(file, std::ios::app) << "# my note\n";
    // The next update is told the settings before and after, and these differ only in the effects
    // volume. The file is read again for the rest, so the note added above survives and the new
    // line comes after it.
    StoredSettings louder = chosen;
    louder.effectsVolume = 3;
    ASSERT_TRUE(updateSettingsFile(file.string(), chosen, louder, problem)) << problem;
    EXPECT_EQ(readText(file), formatSettings(chosen) + "# my note\neffects_volume = 3\n");
}

TEST_F(SettingsFolder, AMissingFileGivesTheDefaultsSilently) {
    std::vector<std::string> warnings;
    // Neither the file nor its folder exists here; both are ordinary and deserve no warning.
    EXPECT_EQ(readSettingsFile((folder_ / "vorn" / "settings.ini").string(), warnings), StoredSettings{});
    EXPECT_TRUE(warnings.empty());
}

// What the player's editor, or anything else, may have left there: read
// within a bound, warnings escaped and counted rather than repeated.
TEST_F(SettingsFolder, HostileFilesGiveTheDefaultsOrFewEscapedWarnings) {
    const fs::path file = folder_ / "settings.ini";
    const std::string path = file.string();
    // Every line in it is valid and asks for difficulty 3, so the expected 0 shows that a file
    // over the limit is refused whole and not read up to it. The loop stops at the first line that
    // passes the limit.
    std::string huge;
    while (huge.size() <= LargestTextFile) huge += "difficulty = 3\n";
    struct Case {
        const char* what;
        std::string text;
        int difficulty;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"over 64 KiB", huge, 0, {path + ": larger than 64 KiB, defaults used"}},
        {"control bytes",
         "difficulty = 3\nvol\x1b[2Jume\xff = 2\n",
         3,
         {path + ":2: unknown setting \"vol\\x1b[2Jume\\xff\", line skipped"}},
        {"eight bad lines",
         "difficulty = 4\nx\nx\nx\nx\nx\nx\nx\nx\n",
         4,
         {path + ":2: not a \"key = value\" line, line skipped", path + ":3: not a \"key = value\" line, line skipped",
          path + ":4: not a \"key = value\" line, line skipped", path + ":5: not a \"key = value\" line, line skipped",
          path + ":6: not a \"key = value\" line, line skipped", path + ": ... and 3 more warnings"}},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the text is on its
        // way to the file before it is read. Truncating removes the case before.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        std::vector<std::string> warnings;
        EXPECT_EQ(readSettingsFile(path, warnings).difficulty, c.difficulty) << c.what;
        EXPECT_EQ(warnings, c.warnings) << c.what;
    }
}

TEST_F(SettingsFolder, WritingMakesTheFolderAndReplacesTheFileWhole) {
    const fs::path file = folder_ / "vorn" / "settings.ini";
    std::string problem;
    // The folder "vorn" does not exist yet, so the first write has to make it; the second meets a
    // file already there and must leave nothing of the first text behind.
    ASSERT_TRUE(writeSettingsFile(file.string(), {1, true, 2, false}, problem)) << problem;
    ASSERT_TRUE(writeSettingsFile(file.string(), {4, false, AutoScale, true}, problem)) << problem;
    EXPECT_EQ(readText(file), formatSettings({4, false, AutoScale, true}));
    std::vector<std::string> warnings;
    EXPECT_EQ(readSettingsFile(file.string(), warnings), (StoredSettings{4, false, AutoScale, true}));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFolder, AFolderThatCannotBeMadeIsReported) {
    // A file where the folder should be stops even the superuser.
    std::ofstream(folder_ / "vorn") << "in the way";
    std::string problem;
    // The path needs "vorn" to be a folder, but it is a file. The failure must come back as false
    // with a reason, not as an exception.
    EXPECT_FALSE(writeSettingsFile((folder_ / "vorn" / "settings.ini").string(), {}, problem));
    EXPECT_NE(problem.find("cannot create"), std::string::npos) << problem;
}

TEST_F(SettingsFolder, AReadOnlyFolderIsReportedAndTheOldFileKept) {
    // File permissions do not hold root back, so the write below would succeed and the test would
    // fail for no reason.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes in read-only folders";
    const fs::path file = folder_ / "settings.ini";
    std::string problem;
    ASSERT_TRUE(writeSettingsFile(file.string(), {3, true, AutoScale, false}, problem)) << problem;
    // Without write permission no new file can be made in the folder; the execute permission stays
    // because the old file must still be reached and read at the end.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(writeSettingsFile(file.string(), {5, true, AutoScale, false}, problem));
    EXPECT_NE(problem.find("cannot create"), std::string::npos) << problem;
    std::vector<std::string> warnings;
    EXPECT_EQ(readSettingsFile(file.string(), warnings).difficulty, 3);
}

}  // namespace

namespace {

// The display a run starts with: each command-line choice wins over the
// file's, and what the command line leaves open comes from the file.
TEST(StartingDisplay, CommandLineWinsOverTheFile) {
    StoredSettings kept;
    kept.scale = 2;
    kept.fullscreen = true;
    struct Case {
        bool scaleChosen;
        int scale;
        DisplayMode mode;
        int expectedScale;
        bool expectedFullscreen;
    };
    // The second case is why scaleChosen exists: AutoScale alone cannot tell a scale left out from
    // an automatic one asked for. With the flag off the kept 2 is used, with it on the automatic
    // scale wins. Window overrides the kept full screen in the same way, and Default leaves it to
    // the file.
    const Case cases[] = {
        {false, AutoScale, DisplayMode::Default, 2, true},
        {true, AutoScale, DisplayMode::Default, AutoScale, true},
        {true, 4, DisplayMode::Window, 4, false},
        {false, AutoScale, DisplayMode::Window, 2, false},
        {false, AutoScale, DisplayMode::FullScreen, 2, true},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        options.scaleChosen = c.scaleChosen;
        options.scale = c.scale;
        options.displayMode = c.mode;
        const DisplayChoice choice = startingDisplayChoice(options, kept);
        EXPECT_EQ(choice.scale, c.expectedScale) << c.scale << " chosen " << c.scaleChosen;
        EXPECT_EQ(choice.fullscreen, c.expectedFullscreen) << static_cast<int>(c.mode);
    }
}

}  // namespace

// A file the player made read-only is left as it is by each writer of the
// player's text files, which says so; root, who could write it, too.
TEST(PlayerTextFiles, AReadOnlyFileIsLeftAsItIs) {
    const ScratchFolder scratch("vorn-read-only");
    // Each row pairs a file name with a writer wrapped to one common signature; the lambdas
    // capture nothing, so they convert to plain function pointers.
    const struct {
        const char* name;
        bool (*write)(const std::string& path, std::string& problem);
    } writers[] = {
        {"settings.ini", [](const std::string& path,
                            std::string& problem) { return writeSettingsFile(path, StoredSettings{}, problem); }},
        {"best-games.txt",
         [](const std::string& path, std::string& problem) {
             return writeBestGamesFile(path, BestGames{BestGame{900, 5, 2, 0, ""}}, problem);
         }},
        {"lessons.txt",
         [](const std::string& path, std::string& problem) {
             return writeLessonRecord(path, LessonRecord{{1, 2}, true}, problem);
         }},
    };
    for (const auto& writer : writers) {
        const std::string path = scratch.file(writer.name);
        // The file is written first and locked after, since an ordinary user could not open it for
        // writing once it is read-only.
        std::ofstream(path) << "the player's own\n";
        std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0444));
        std::string problem;
        // The system alone would not stop this: root may write to such a file, and putting a new
        // file in its place by renaming needs only write permission on the folder. Each writer
        // therefore has to look at the file's permissions itself, and this test needs no skip for
        // root.
        EXPECT_FALSE(writer.write(path, problem)) << writer.name;
        EXPECT_EQ(problem, path + " is read-only");
        // Read back from the disk, because a false result alone would not show that the player's
        // text is still there.
        std::ifstream in(path);
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "the player's own") << writer.name;
    }
}
