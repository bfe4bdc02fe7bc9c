// Vorn: balls fall from six release columns through a board of sliding tiles.
#include "achievements/AchievementRecord.h"
#include "app/BuildSingletons.h"
#include "app/Display.h"
#include "app/KeptSettings.h"
#include "app/ReplayWindow.h"
#include "app/Shell.h"
#include "base/GameTap.h"
#include "game/HighScore.h"
#include "input/InputStage.h"
#include "input/RulesDoor.h"
#include "online/OnlinePlay.h"
#include "overlay/BestGamesSource.h"
#include "platform/BestGames.h"
#include "platform/GameFolder.h"
#include "platform/LaunchOptions.h"
#include "platform/LessonRecord.h"
#include "platform/Messages.h"
#include "platform/PlayerFolder.h"
#include "platform/QuitSignals.h"
#include "platform/Settings.h"
#include "platform/TextFiles.h"
#include "replay/ReplayRecorder.h"
#include "replay/WatchReplay.h"
#include "tutorial/FirstStepsStart.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr int ExitBadCommandLine = 2;

void saveDisplayChoice(const DisplayChoice& choice) { saveFullscreenSetting(choice.fullscreen); }

// The table of the best games is the recorder's; its replays are watched in
// a window of their own, from the same data.
void showBestGamesOf(ReplayRecorder& recorder, const std::string& dataFolder) {
    setBestGamesSource(BestGamesSource{
        [&recorder] { return recorder.bestGames(); },
        [&recorder](const BestGame& entry) { return recorder.replayPath(entry); },
        [dataFolder](const std::string& path) { return startReplayWindow(path, dataFolder); }, replayWindowEnded});
}

// A replay read from a player's folder this large is no game Vorn recorded
// (ten hours of play pack into about a megabyte).
constexpr std::size_t MostReplayBytesRead = 16u << 20;

// A player's folder that cannot be written is read all the same: its best
// score, awards, lessons and best games, and the replays these name, are
// copied into the scratch folder the game plays in, where nothing is kept.
void readPlayerFiles(const std::string& from) {
    for (const char* name : {HighScorePath, AchievementRecordPath, BestGamesFileName, LessonRecordFileName})
        copyPlayerFile(from, name, LargestTextFile);
    std::vector<std::string> warnings;
    const BestGamesRead table = readBestGamesFile(BestGamesFileName, warnings);
    for (const std::string& replay : replaysNamed(table.games))
        copyPlayerFile(from, std::string(ReplayFolder) + "/" + replay, MostReplayBytesRead);
}

// The version, and the SDL 1.2 the game runs on: classic SDL (1.2.15) or
// sdl12-compat (1.2.50 on), which a bug report needs to know.
void printVersion() {
    const SDL_version* sdl = SDL_Linked_Version();
    std::printf("vorn %s (SDL %d.%d.%d)\n", VORN_VERSION, sdl->major, sdl->minor, sdl->patch);
}
}  // namespace

int main(int argc, char** argv) {
    // First of all: a quit asked for during the start still ends cleanly.
    installQuitSignals();
    const ParsedLaunch launch = parseLaunchOptions(argc, argv);
    switch (launch.action) {
        case LaunchAction::ShowHelp: std::fputs(helpText().c_str(), stdout); return 0;
        case LaunchAction::ShowVersion: printVersion(); return 0;
        case LaunchAction::Refuse:
            printMessage(launch.problem);
            printMessage(UsageLine);
            return ExitBadCommandLine;
        case LaunchAction::Play: break;
    }
    if (!launch.options.replayFile.empty()) return watchReplay(launch.options, argc > 0 ? argv[0] : nullptr);
    // Held by enterGameFolder before anything in the folder changes.
    const GameFolder folder = enterGameFolder(launch.options, argc > 0 ? argv[0] : nullptr);
    if (!folder.readFrom.empty()) readPlayerFiles(folder.readFrom);
    const std::string settingsPath = settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // What a game killed mid-write left goes before this one writes anything.
    sweepTemporaryFilesLeft({ReplayFolder, std::filesystem::path(settingsPath).parent_path().string()});
    constructSingletons();
    // Before the first frame, so the title shows the kept difficulty and sound.
    const StoredSettings kept = connectSettingsFile(settingsPath);
    // The lessons done, and whether the title offers them to a new player.
    connectLessonRecord(LessonRecordFileName);
    setGamepadEnabled(launch.options.gamepad);
    // The player's own switches of the display are kept for the next run.
    setDisplayChangedHook(saveDisplayChoice);
    startShell(startingDisplayChoice(launch.options, kept));
    bindChosenKeys();
    static ReplayRecorder recorder(ReplayFolder, VORN_VERSION, BestGamesFileName);
    // A display lost in play keeps the game as its last whole pass left it.
    setDisplayLostHook([] { recorder.finishGame(); });
    setGameTap(&recorder);
    showBestGamesOf(recorder, folder.dataFolder);
    sendGamesKeptBy(recorder);
    startOnlinePlay(kept.server);
    runMainLoop();
    stopOnlinePlay();
    closeReplayWindow();
    setDisplayLostHook(nullptr);
    recorder.finishGame();
    setGameTap(nullptr);
    removeUnpackedFiles();
    return 0;
}
