#include "replay/WatchReplay.h"

#include "achievements/AchievementRecord.h"
#include "app/BuildSingletons.h"
#include "app/Display.h"
#include "app/IdleWait.h"
#include "app/KeptSettings.h"
#include "app/Shell.h"
#include "base/GameTap.h"
#include "gfx/Present.h"
#include "overlay/OverlayStack.h"
#include "overlay/ReplayLabels.h"
#include "platform/GameFolder.h"
#include "platform/QuitSignals.h"
#include "platform/Settings.h"
#include "platform/TextFiles.h"
#include "replay/ReplayPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int ExitDeparted = 1;
constexpr int ExitCannotPlay = 2;
constexpr int FastSpeed = 4;
// While paused or at the end, the window still answers its keys this often.
constexpr Uint32 HeldWaitMs = 100;

struct Controls {
    bool paused = false;
    int speed = 1;
    bool ended = false;
};

StoredSettings keptDisplaySettings() {
    std::vector<std::string> warnings;
    const StoredSettings kept =
        readSettingsFile(settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "vorn: %s\n", warning.c_str());
    return kept;
}

// The viewer's keys steer the replay; none of them reaches the game. A
// pause or a change of speed shows in the labels at once.
void handleViewerEvent(const SDL_Event& event, Controls& controls) {
    if (event.type == SDL_QUIT) controls.ended = true;
    redrawWhenExposed(event);
    if (takeDisplayKey(event) || event.type == SDL_VIDEOEXPOSE) {
        presentWithOverlays();
        return;
    }
    if (event.type != SDL_KEYDOWN) return;
    switch (event.key.keysym.sym) {
        case SDLK_SPACE: controls.paused = !controls.paused; break;
        case SDLK_RIGHT: controls.speed = controls.speed == 1 ? FastSpeed : 1; break;
        case SDLK_ESCAPE: controls.ended = true; break;
        default: break;
    }
}

// The labels over the game: the time watched, never past the game's end.
ReplayView viewOf(const Replay& replay, double position, const Controls& controls) {
    ReplayView view;
    view.totalMs = replay.header.durationMs;
    view.watchedMs = position >= view.totalMs ? view.totalMs : static_cast<Ticks>(position);
    view.paused = controls.paused;
    view.speed = controls.speed;
    return view;
}

// Plays every pass whose recorded moment has come; position is the time
// watched so far, in recorded milliseconds since the first pass.
void playDuePasses(ReplayPlayer& player, double position) {
    while (player.state() == ReplayState::Playing &&
           ticksAfter(player.nextPassTicks(), player.firstPassTicks()) <= position) {
        player.playPass();
    }
}

Uint32 millisecondsToNextPass(const ReplayPlayer& player, double position, const Controls& controls) {
    if (controls.paused || player.state() != ReplayState::Playing) return HeldWaitMs;
    const double ahead = ticksAfter(player.nextPassTicks(), player.firstPassTicks()) - position;
    return ahead <= 0 ? 0 : static_cast<Uint32>(ahead / controls.speed) + 1;
}

int reportEnd(const ReplayPlayer& player, const Replay& replay) {
    const std::string summary = describeReplayEnd(player, replay);
    const bool asRecorded = player.endedAsRecorded();
    std::fprintf(asRecorded ? stdout : stderr, "vorn: %s\n", summary.c_str());
    std::fflush(stdout);
    return asRecorded ? 0 : ExitDeparted;
}

int runReplayWindow(ReplayPlayer& player, const Replay& replay) {
    Controls controls;
    double position = 0;
    Uint32 lastReal = SDL_GetTicks();
    int exitCode = 0;
    bool reported = false;
    setGameTap(&player);
    while (!controls.ended && !quitSignalled()) {
        SDL_Event event;
        const Controls before = controls;
        while (SDL_PollEvent(&event)) handleViewerEvent(event, controls);
        const Uint32 now = SDL_GetTicks();
        if (!controls.paused) position += static_cast<double>(now - lastReal) * controls.speed;
        lastReal = now;
        replayLabels().show(viewOf(replay, position, controls));
        if (controls.paused != before.paused || controls.speed != before.speed) presentWithOverlays();
        playDuePasses(player, position);
        if (player.state() != ReplayState::Playing && !reported) {
            exitCode = reportEnd(player, replay);
            reported = true;
        }
        waitForInputOrTimeout(millisecondsToNextPass(player, position, controls));
    }
    setGameTap(nullptr);
    replayLabels().hide();
    return exitCode;
}

}  // namespace

std::string replayWindowTitle(const std::string& path) {
    return "Vorn - replay of " + escapedText(std::filesystem::path(path).filename().string());
}

int watchReplay(const LaunchOptions& options, const char* argv0) {
    std::error_code ignored;
    const std::string path = std::filesystem::absolute(options.replayFile, ignored).string();
    Replay replay;
    std::string problem;
    if (!loadReplay(path, replay, problem)) {
        std::fprintf(stderr, "vorn: cannot play %s: %s\n", options.replayFile.c_str(), problem.c_str());
        return ExitCannotPlay;
    }
    enterScratchGameFolder(options, argv0);
    installQuitSignals();
    constructSingletons();
    ReplayPlayer player(replay);
    if (!player.begin(problem)) {
        std::fprintf(stderr, "vorn: cannot play %s: %s\n", options.replayFile.c_str(), problem.c_str());
        return ExitCannotPlay;
    }
    replaceAchievementRecord(replay.achievementRecord);
    startShell(startingDisplayChoice(options, keptDisplaySettings()));
    SDL_WM_SetCaption(replayWindowTitle(options.replayFile).c_str(), nullptr);
    // Starting the window sets the frame timer going; the game goes on from
    // the moment it was recorded at.
    player.begin(problem);
    const int exitCode = runReplayWindow(player, replay);
    removeUnpackedFiles();
    return exitCode;
}
