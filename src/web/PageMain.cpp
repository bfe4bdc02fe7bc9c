// Vorn in the browser: the same start-up as the desktop's program, on the
// data the page preloads, with the browser driving the main loop's passes.
#include "app/BuildSingletons.h"
#include "app/KeptSettings.h"
#include "app/Shell.h"
#include "base/GameTap.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "input/InputStage.h"
#include "input/RulesDoor.h"
#include "menu/Menu.h"
#include "overlay/BestGamesSource.h"
#include "platform/GameFolder.h"
#include "platform/LaunchOptions.h"
#include "platform/LessonRecord.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/WatchReplay.h"
#include "tutorial/FirstStepsStart.h"
#include "tutorial/Tutorial.h"
#include "web/Page.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Where the page's preloaded data sits in the program's file system.
constexpr const char* PageDataFolder = "/vorn";
// The game draws at its own size; the page enlarges the canvas.
constexpr int PageScale = 1;

ReplayRecorder* pageRecorder = nullptr;

// The best games are shown, but a page has no second window to watch their
// replays in.
void showBestGamesOf(ReplayRecorder& recorder) {
    setBestGamesSource(BestGamesSource{[&recorder] { return recorder.bestGames(); },
                                       [&recorder](const BestGame& entry) { return recorder.replayPath(entry); },
                                       [](const std::string&) { return WatchStart::Failed; },
                                       [] { return std::string(); }});
}

// clang-format off
EM_JS(void, tellPageGameEnded, (), {
    if (window.vornPage) window.vornPage.ended();
});
// clang-format on

// A frame's cost for the page's benchmark (tests/bench/web-bench.js), which
// sets window.vornPage.frameTimes to collect them: the pass that composed the
// frame, and the pass with the copy to the canvas.
// clang-format off
EM_JS(void, noteFrameTimes, (double passMs, double shownMs), {
    if (window.vornPage && window.vornPage.frameTimes) window.vornPage.frameTimes.push([passMs, shownMs]);
});
// clang-format on

// A page has no program to quit, and a frozen page would be no way to end:
// the menu's Quit leaves the game in progress (kept as left) for the title,
// as a new visit finds it, its music included. On the title it is already there.
void returnToTitle() {
    quitRequested = 0;
    if (menu().titleMode != 0 && tutorial().state() == TutorialState::Off) return;
    pageRecorder->finishGame();
    tutorial().leave();
    introMusicStarted = 0;
}

// One pass of the main loop for each of the browser's animation frames;
// the frame timer decides, as on the desktop, when a frame is due.
void runPagePass() {
    const double start = emscripten_get_now();
    const PassResult pass = runMainLoopPass();
    const double composed = emscripten_get_now();
    presentToCanvas(screen);
    if (pass.composedFrame) noteFrameTimes(composed - start, emscripten_get_now() - start);
    if (quitRequested == 1) returnToTitle();
}

// A recorded game the page was asked to show (page.js passes --replay FILE).
ReplayViewing viewing;

// clang-format off
EM_JS(void, tellPageReplayRefused, (const char* problem), {
    if (window.vornPage) window.vornPage.refused(UTF8ToString(problem));
});
// clang-format on

void runViewerLook() {
    const bool goesOn = viewing.look();
    presentToCanvas(screen);
    if (goesOn) return;
    emscripten_cancel_main_loop();
    viewing.finish();
    tellPageGameEnded();
}

void watchInPage(const LaunchOptions& options) {
    std::string problem;
    if (!viewing.start(options, nullptr, problem)) {
        printMessage(problem);
        tellPageReplayRefused(problem.c_str());
        return;
    }
    runPageLoop(runViewerLook);
}

}  // namespace

extern "C" {

// For the page's benchmark (tests/bench/web-bench.js): the recorded game
// at path in the page's file system played through back to back, as the
// desktop's benchmark ReplayOn32BitDisplay plays the same file; the
// milliseconds of the whole divided by its frames, or -1 when it cannot be
// played or does not end as recorded. The page's own game stops for good:
// a page is thrown away once it has been timed.
EMSCRIPTEN_KEEPALIVE double vornPageReplayInARow(const char* path) {
    emscripten_cancel_main_loop();
    Replay replay;
    std::string problem;
    if (!loadReplay(path, replay, problem)) return -1;
    ReplayPlayer player(replay);
    const double start = emscripten_get_now();
    if (!playReplayThrough(player, replay, problem) || !player.endedAsRecorded()) return -1;
    return (emscripten_get_now() - start) / player.framesPlayed();
}
}

int main(int argc, char** argv) {
    // SDL draws into memory only; presentToCanvas() shows it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    connectCanvas();
    LaunchOptions options;
    options.dataFolder = PageDataFolder;
    options.scale = PageScale;
    options.scaleChosen = true;
    if (argc == 3 && std::strcmp(argv[1], "--replay") == 0) {
        options.replayFile = argv[2];
        watchInPage(options);
        return 0;
    }
    enterGameFolder(options, nullptr);
    constructSingletons();
    const StoredSettings kept =
        connectSettingsFile(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    connectLessonRecord(LessonRecordFileName);
    setGamepadEnabled(options.gamepad);
    startShell(startingDisplayChoice(options, kept));
    bindChosenKeys();
    static ReplayRecorder recorder(ReplayFolder, VORN_VERSION, BestGamesFileName);
    pageRecorder = &recorder;
    setGameTap(&recorder);
    showBestGamesOf(recorder);
    // The browser calls the pass; main returns and the program lives on.
    runPageLoop(runPagePass);
    return 0;
}
