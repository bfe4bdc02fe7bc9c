// Vorn: balls fall from six release columns through a board of sliding tiles.
#include "app/Display.h"
#include "app/GameTap.h"
#include "app/InputRouter.h"
#include "app/KeptSettings.h"
#include "app/Shell.h"
#include "app/Singletons.h"
#include "platform/FolderLock.h"
#include "platform/GameFolder.h"
#include "platform/LaunchOptions.h"
#include "platform/QuitSignals.h"
#include "platform/Settings.h"
#include "replay/ReplayRecorder.h"
#include "replay/WatchReplay.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int ExitBadCommandLine = 2;

void saveDisplayChoice(const DisplayChoice& choice) { saveFullscreenSetting(choice.fullscreen); }
}  // namespace

int main(int argc, char** argv) {
    const ParsedLaunch launch = parseLaunchOptions(argc, argv);
    switch (launch.action) {
        case LaunchAction::ShowHelp: std::fputs(helpText().c_str(), stdout); return 0;
        case LaunchAction::ShowVersion: std::printf("vorn %s\n", VORN_VERSION); return 0;
        case LaunchAction::Refuse:
            std::fprintf(stderr, "vorn: %s\n%s\n", launch.problem.c_str(), UsageLine);
            return ExitBadCommandLine;
        case LaunchAction::Play: break;
    }
    if (!launch.options.replayFile.empty()) return watchReplay(launch.options, argc > 0 ? argv[0] : nullptr);
    const GameFolder folder = enterGameFolder(launch.options, argc > 0 ? argv[0] : nullptr);
    // Before anything is unpacked or written, and before the window opens.
    static const FolderLock folderLock(".");
    if (folderLock.state() == FolderLockState::InUse) {
        std::fprintf(stderr, "vorn: Vorn is already running in %s\n", folder.path.c_str());
        return ExitFolderInUse;
    }
    installQuitSignals();
    constructSingletons();
    // Before the first frame, so the title shows the kept difficulty and sound.
    const StoredSettings kept =
        connectSettingsFile(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    setGamepadEnabled(launch.options.gamepad);
    // The player's own switches of the display are kept for the next run.
    setDisplayChangedHook(saveDisplayChoice);
    startShell(startingDisplayChoice(launch.options, kept));
    static ReplayRecorder recorder(ReplayFolder, VORN_VERSION);
    // A display lost in play keeps the game as its last whole pass left it.
    setDisplayLostHook([] { recorder.finishGame(); });
    setGameTap(&recorder);
    runMainLoop();
    setDisplayLostHook(nullptr);
    recorder.finishGame();
    setGameTap(nullptr);
    removeUnpackedFiles();
    return 0;
}
