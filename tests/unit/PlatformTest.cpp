// The program around the game: its command line, where it finds its data,
// and the player's folder that mirrors the installed data with links.
#include "TestSupport.h"
#include "platform/GameData.h"
#include "platform/KeyCommands.h"
#include "platform/LaunchOptions.h"
#include "platform/Messages.h"
#include "platform/PlayerFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Makes missing parent folders first and replaces an existing file's text. The temporary stream
// closes at the end of its statement, so the text can be read back at once. Opening a symlink
// would write to the file it points to.
void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Follows links, so reading a mirrored file gives the data file's text. A file that cannot be
// opened reads as an empty string.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds what main would receive: {"--data", "/opt/vorn"} becomes a count of 3 and four pointers,
// the last one null. The program name goes in before the pointers are taken, because inserting
// moves the strings and would leave earlier pointers stale.
ParsedLaunch parse(std::vector<std::string> words) {
    words.insert(words.begin(), "vorn");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseLaunchOptions(static_cast<int>(words.size()), argv.data());
}

TEST(LaunchOptions, ReadsTheCommandLine) {
    // All three results are compared for each row, so a refused line must also leave the data
    // folder empty, and an accepted one must leave no problem text.
    struct Case {
        std::vector<std::string> words;
        LaunchAction action;
        std::string dataFolder;
        std::string problem;
    };
    const Case cases[] = {
        {{}, LaunchAction::Play, "", ""},
        {{"--data", "/opt/vorn"}, LaunchAction::Play, "/opt/vorn", ""},
        {{"--data=/opt/vorn"}, LaunchAction::Play, "/opt/vorn", ""},
        {{"--help"}, LaunchAction::ShowHelp, "", ""},
        {{"-h"}, LaunchAction::ShowHelp, "", ""},
        {{"--version"}, LaunchAction::ShowVersion, "", ""},
        {{"-v"}, LaunchAction::ShowVersion, "", ""},
        {{"--data"}, LaunchAction::Refuse, "", "--data needs a value"},
        {{"--fly"}, LaunchAction::Refuse, "", "unknown option --fly"},
        {{"-x"}, LaunchAction::Refuse, "", "unknown option -x"},
        {{"level1"}, LaunchAction::Refuse, "", "unexpected argument level1"},
    };
    for (const Case& c : cases) {
        const ParsedLaunch parsed = parse(c.words);
        const std::string shown = c.words.empty() ? "(none)" : c.words.front();
        EXPECT_EQ(parsed.action, c.action) << shown;
        EXPECT_EQ(parsed.options.dataFolder, c.dataFolder) << shown;
        EXPECT_EQ(parsed.problem, c.problem) << shown;
    }
}

TEST(LaunchOptions, ReadsTheDisplayChoice) {
    struct Case {
        std::vector<std::string> words;
        LaunchAction action;
        int scale;
        DisplayMode mode;
        std::string problem;
    };
    // Scale 0 is the result for "auto" and for no option, which is why a typed 0 has to be refused
    // and not taken as a number. "22" makes sure the whole word is judged, not just its first
    // digit. When both display options are given, the later one wins.
    const Case cases[] = {
        {{}, LaunchAction::Play, 0, DisplayMode::Default, ""},
        {{"--scale", "auto"}, LaunchAction::Play, 0, DisplayMode::Default, ""},
        {{"--scale", "1"}, LaunchAction::Play, 1, DisplayMode::Default, ""},
        {{"--scale=6"}, LaunchAction::Play, 6, DisplayMode::Default, ""},
        {{"--fullscreen", "--scale", "3"}, LaunchAction::Play, 3, DisplayMode::FullScreen, ""},
        {{"--window"}, LaunchAction::Play, 0, DisplayMode::Window, ""},
        {{"--fullscreen", "--window"}, LaunchAction::Play, 0, DisplayMode::Window, ""},
        {{"--scale", "7"}, LaunchAction::Refuse, 0, DisplayMode::Default, "--scale takes auto or 1 to 6, not 7"},
        {{"--scale", "0"}, LaunchAction::Refuse, 0, DisplayMode::Default, "--scale takes auto or 1 to 6, not 0"},
        {{"--scale", "x"}, LaunchAction::Refuse, 0, DisplayMode::Default, "--scale takes auto or 1 to 6, not x"},
        {{"--scale", "22"}, LaunchAction::Refuse, 0, DisplayMode::Default, "--scale takes auto or 1 to 6, not 22"},
        {{"--scale"}, LaunchAction::Refuse, 0, DisplayMode::Default, "--scale needs a value"},
    };
    for (const Case& c : cases) {
        const ParsedLaunch parsed = parse(c.words);
        // Labelled by the last word, since many rows share the first one, --scale, and differ only
        // in the value.
        const std::string shown = c.words.empty() ? "(none)" : c.words.back();
        EXPECT_EQ(parsed.action, c.action) << shown;
        // For a refused line only the action and the problem text count; the scale and mode in
        // those rows are not compared.
        if (c.action == LaunchAction::Play) {
            EXPECT_EQ(parsed.options.scale, c.scale) << shown;
            EXPECT_EQ(parsed.options.displayMode, c.mode) << shown;
        }
        EXPECT_EQ(parsed.problem, c.problem) << shown;
    }
}

TEST(LaunchOptions, HelpListsTheDisplayOptionsAndKeys) {
    const std::string help = helpText();
    for (const char* word :
         {"--scale N|auto", "--fullscreen", "--window", "-h, --help", "-v, --version", "F11 or Alt+Return",
          "p or Pause", "today's game", "server = https://", "player.key", "unsent/"}) {
        // Only the presence of each text is checked, so the help's order and layout may change
        // freely.
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// Every command of settings.ini's [keys] with its default key, and the
// volume keys, which are no command's.
TEST(LaunchOptions, HelpListsEveryCommandWithItsDefaultKeyAndTheVolumeKeys) {
    const std::string help = helpText();
    for (const KeyCommandName& command : KeyCommandNames) {
        // The line break and two spaces tie the match to the start of a line, and the space after
        // the name keeps a command from matching a longer name that begins the same way.
        const std::size_t line = help.find("\n  " + std::string(command.name) + " ");
        // Has to stop the test: substr throws when it is given npos as its start.
        ASSERT_NE(line, std::string::npos) << command.name;
        // The match starts on a line break, so the search for the line's end begins one character
        // later; from the same place it would find that break again and cut out nothing.
        std::istringstream words(help.substr(line, help.find('\n', line + 1) - line));
        std::string name;
        std::string key;
        // Splitting on white space takes the second word as the key, however wide the padding
        // between the columns is.
        words >> name >> key;
        EXPECT_EQ(key, command.defaultKey) << command.name;
    }
    for (const char* word : {"[keys]", "- and =", "[ and ]", "\n  m "})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

// Every line the game prints opens with its name; only a report of what
// went as asked goes to standard output.
TEST(Messages, EachLineAfterTheGamesNameOnItsStream) {
    // Both streams are captured before anything is printed, and each is compared whole, so a line
    // sent to the wrong stream fails both checks. Without a stream argument a message goes to
    // standard error.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    printMessage("the replay was not kept: no space left");
    printMessage("replay ended as recorded", MessageStream::Output);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorn: the replay was not kept: no space left\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vorn: replay ended as recorded\n");
}

TEST(PlayerFolder, FollowsXdgDataHomeOnlyWhenAbsolute) {
    // An absolute first path is used with the program's name added. A relative, empty or null one
    // falls back to .local/share under the home folder.
    EXPECT_EQ(playerFolderPath("/data/home", "/home/ann"), "/data/home/vorn");
    EXPECT_EQ(playerFolderPath("relative/path", "/home/ann"), "/home/ann/.local/share/vorn");
    EXPECT_EQ(playerFolderPath("", "/home/ann"), "/home/ann/.local/share/vorn");
    EXPECT_EQ(playerFolderPath(nullptr, "/home/ann"), "/home/ann/.local/share/vorn");
}

TEST(GameData, InstalledPlaceBeforeBuildTreeAndExplicitFolderAlone) {
    ScratchFolder scratch;
    // The program's folder is prefix/games, which puts the installed data at ../share/games/vorn
    // and the build tree's at data beside the program.
    const fs::path program = scratch.path() / "prefix" / "games";
    fs::create_directories(program / "data" / "sprites");
    fs::create_directories(program / "data" / "sound");
    DataSearch search = findGameData("", program.string());
    // Results are compared as text, so the expected path is made canonical too, in case the
    // scratch folder is reached through a link. That call needs the folder to exist.
    EXPECT_EQ(search.found, fs::canonical(program / "data").string());
    // The installed place was tried first and missed, so two places are listed although the search
    // succeeded.
    ASSERT_EQ(search.searched.size(), 2u);

    // Both places now hold the data, and the same call must switch to the installed one; this
    // shows the order of the search.
    const fs::path installed = scratch.path() / "prefix" / "share" / "games" / "vorn";
    fs::create_directories(installed / "sprites");
    fs::create_directories(installed / "sound");
    search = findGameData("", program.string());
    EXPECT_EQ(search.found, fs::canonical(installed).string());

    // An explicit folder without the data is not made up for by the others.
    search = findGameData((scratch.path() / "nowhere").string(), program.string());
    EXPECT_TRUE(search.found.empty());
    EXPECT_EQ(search.searched, std::vector<std::string>{(scratch.path() / "nowhere").string()});
}

// Gives each test a scratch folder of its own with three data files, one of them several folders
// deep. The player's folder is only named here and not created, so the code under test has to make
// it.
class MirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = scratch.path() / "data";
        player = scratch.path() / "player";
        writeText(data / "sprites" / "back.bmp", "back");
        writeText(data / "sprites" / "ach" / "p1" / "1.vrn", "story");
        writeText(data / "sound" / "bang.wav", "bang");
    }

    ScratchFolder scratch;
    fs::path data;
    fs::path player;
};

TEST_F(MirrorTest, LinksEveryAssetInRealFolders) {
    const MirrorReport report = mirrorGameData(data.string(), player.string());
    EXPECT_TRUE(report.complete) << report.problem;
    // One link for each file written in SetUp; the folders made on the way are not counted.
    EXPECT_EQ(report.linked, 3);
    EXPECT_TRUE(fs::is_symlink(player / "sprites" / "back.bmp"));
    // Both checks are needed, because is_directory follows links and would accept a linked folder
    // as well.
    EXPECT_FALSE(fs::is_symlink(player / "sprites" / "ach" / "p1"));
    EXPECT_TRUE(fs::is_directory(player / "sprites" / "ach" / "p1"));
    EXPECT_EQ(readText(player / "sprites" / "ach" / "p1" / "1.vrn"), "story");
    EXPECT_EQ(readText(player / "sound" / "bang.wav"), "bang");
    // A second run finds nothing to do.
    const MirrorReport again = mirrorGameData(data.string(), player.string());
    EXPECT_EQ(again.linked + again.relinked + again.removed, 0);
}

TEST_F(MirrorTest, FollowsAnUpgradeAndLeavesThePlayersFilesAlone) {
    mirrorGameData(data.string(), player.string());
    // None of these three names belongs to a link, so the writes stay in the player's folder
    // instead of going through to the data. The .un file sits right beside a link whose name it
    // extends.
    writeText(player / "highscore.vrn", "1000");
    writeText(player / "sprites" / "ach" / "p1" / "1.vrn.un", "unpacked");
    writeText(player / "sprites" / "mine.bmp", "my own picture");

    // The upgrade changes a picture, adds one and drops a sound; the data
    // also moves to a new place.
    const fs::path upgraded = scratch.path() / "data2";
    // A copy, so the first data folder stays whole and the old links still lead to real files.
    // They have to be replaced because they point to the old place, not because they are broken.
    fs::copy(data, upgraded, fs::copy_options::recursive);
    writeText(upgraded / "sprites" / "back.bmp", "new back");
    writeText(upgraded / "sprites" / "gameover.bmp", "game over");
    fs::remove(upgraded / "sound" / "bang.wav");

    const MirrorReport report = mirrorGameData(upgraded.string(), player.string());
    EXPECT_TRUE(report.complete) << report.problem;
    // gameover.bmp is the one new link. back.bmp and 1.vrn are relinked, the latter with unchanged
    // text but a new place, and bang.wav is the one removed.
    EXPECT_EQ(report.linked, 1);
    EXPECT_EQ(report.relinked, 2);
    EXPECT_EQ(report.removed, 1);
    EXPECT_EQ(readText(player / "sprites" / "back.bmp"), "new back");
    EXPECT_EQ(readText(player / "sprites" / "gameover.bmp"), "game over");
    // symlink_status looks at the link itself; a plain exists follows it and would report a link
    // left dangling as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(player / "sound" / "bang.wav")));
    EXPECT_EQ(readText(player / "highscore.vrn"), "1000");
    EXPECT_EQ(readText(player / "sprites" / "ach" / "p1" / "1.vrn.un"), "unpacked");
    EXPECT_EQ(readText(player / "sprites" / "mine.bmp"), "my own picture");
}

// A plain file where a parent folder should be stops even root.
TEST_F(MirrorTest, AFolderThatCannotBeMadeIsReported) {
    writeText(scratch.path() / "blocked", "not a folder");
    std::string problem;
    // The folder asked for lies under a plain file, so it cannot be created whatever the
    // permissions are.
    EXPECT_FALSE(makeWritableFolder((scratch.path() / "blocked" / "vorn").string(), problem));
    EXPECT_FALSE(problem.empty());
    // The string still holds the first call's text, so success is judged by the return value
    // alone.
    EXPECT_TRUE(makeWritableFolder(player.string(), problem)) << problem;
    EXPECT_TRUE(fs::is_directory(player));
}

}  // namespace
