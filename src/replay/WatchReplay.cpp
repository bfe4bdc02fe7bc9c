#include "replay/WatchReplay.h"

#include "achievements/AchievementRecord.h"
#include "app/BuildSingletons.h"
#include "app/Display.h"
#include "app/IdleWait.h"
#include "app/KeptSettings.h"
#include "app/Shell.h"
#include "base/GameTap.h"
#include "base/ShellState.h"
#include "gfx/Present.h"
#include "input/InputStage.h"
#include "input/KeyBindings.h"
#include "overlay/OverlayStack.h"
#include "overlay/ReplayLabels.h"
#include "platform/GameFolder.h"
#include "platform/Messages.h"
#include "platform/QuitSignals.h"
#include "platform/Settings.h"
#include "platform/TextFiles.h"
#include "replay/ReplayPlayer.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int ExitDeparted = 1;
// Real time is multiplied by this: 100 ms on the clock move a fast replay on by 400 recorded ms.
constexpr int FastSpeed = 4;
// While paused or at the end, the window still answers its keys this often.
constexpr Uint32 HeldWaitMs = 100;

using Controls = ReplayViewing::Controls;

std::string playerSettingsPath() { return settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

// The player's settings, read and never written: the viewer is shown as the
// player chose (its window, its flashes) and answers the player's keys.
StoredSettings keptViewerSettings() {
    std::vector<std::string> warnings;
    const StoredSettings kept = readSettingsFile(playerSettingsPath(), warnings);
    for (const std::string& warning : warnings) printMessage(warning);
    return kept;
}

// SDL names its keys only once its video has started: after the window opens.
void takePlayerKeys(StoredSettings& kept) {
    for (const std::string& warning : bindKeysOf(playerKeyBindings(), kept, playerSettingsPath()))
        printMessage(warning);
}

// The viewer's commands steer the replay, on the player's keys; none of them
// reaches the game: the pause command pauses (Space too, while the player
// gave it to no command), Right switches the speed, the menu command ends. A
// pause or a change of speed shows in the labels at once.
void takeViewerInput(const Input& input, Controls& controls) {
    if (input.kind == InputKind::Quit) controls.ended = true;
    if (input.kind == InputKind::Window) redrawWhenExposed(input.event);
    if (takeFullscreenCommand(input) || (input.kind == InputKind::Window && input.event.type == SDL_VIDEOEXPOSE)) {
        showFrame();
        return;
    }
    if (input.kind != InputKind::CommandPressed) return;
    switch (input.command) {
        case Command::Pause: controls.paused = !controls.paused; break;
        case Command::Right: controls.speed = controls.speed == 1 ? FastSpeed : 1; break;
        case Command::Menu: controls.ended = true; break;
        default: break;
    }
}

void handleViewerEvent(const SDL_Event& event, Controls& controls) {
    const bool spaceIsFree = playerKeyBindings().commandOfKey(SDLK_SPACE) == Command::None;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE && spaceIsFree)
        controls.paused = !controls.paused;
    for (const Input& input : readEvent(event)) takeViewerInput(input, controls);
}

// The labels over the game: the time watched, never past the game's end.
ReplayView viewOf(const Replay& replay, const ReplayPlayer& player, double position, const Controls& controls) {
    ReplayView view;
    view.totalMs = replay.header.durationMs;
    view.watchedMs = position >= view.totalMs ? view.totalMs : static_cast<Ticks>(position);
    view.paused = controls.paused;
    view.speed = controls.speed;
    view.ended = player.state() != ReplayState::Playing;
    return view;
}

// Plays every pass whose recorded moment has come; position is the time
// watched so far, in recorded milliseconds since the first pass.
void playDuePasses(ReplayPlayer& player, double position) {
    // One call may play several passes: with passes at 0, 33, 66 and 99 ms and position 100, all
    // four run in order. A late turn therefore catches up without skipping a pass. The state is
    // tested first, so the next pass's time is asked for only while playing.
    while (player.state() == ReplayState::Playing &&
           ticksAfter(player.nextPassTicks(), player.firstPassTicks()) <= position) {
        player.playPass();
    }
}

Uint32 millisecondsToNextPass(const ReplayPlayer& player, double position, const Controls& controls) {
    if (controls.paused || player.state() != ReplayState::Playing) return HeldWaitMs;
    const double ahead = ticksAfter(player.nextPassTicks(), player.firstPassTicks()) - position;
    // The wait is in real milliseconds, so the recorded distance is divided by the speed. The
    // extra 1 makes up for the fraction cut off: 50 ms ahead at speed 4 gives 12 + 1 = 13 ms,
    // which covers 52 recorded ms, while 12 would wake too early.
    return ahead <= 0 ? 0 : static_cast<Uint32>(ahead / controls.speed) + 1;
}

int reportEnd(const ReplayPlayer& player, const Replay& replay) {
    const std::string summary = describeReplayEnd(player, replay);
    const bool asRecorded = player.endedAsRecorded();
    printMessage(summary, asRecorded ? MessageStream::Output : MessageStream::Error);
    return asRecorded ? 0 : ExitDeparted;
}

}  // namespace

bool ReplayViewing::start(const LaunchOptions& options, const char* argv0, std::string& problem) {
    std::error_code ignored;
    const std::string path = std::filesystem::absolute(options.replayFile, ignored).string();
    std::string why;
    if (!loadReplay(path, replay_, why)) {
        problem = cannotPlayProblem(options.replayFile, why);
        return false;
    }
    enterScratchGameFolder(options, argv0);
    installQuitSignals();
    constructSingletons();
    player_ = std::make_unique<ReplayPlayer>(replay_);
    if (!player_->begin(why)) {
        problem = cannotPlayProblem(options.replayFile, why);
        return false;
    }
    replaceAchievementRecord(replay_.achievementRecord);
    StoredSettings kept = keptViewerSettings();
    startShell(startingDisplayChoice(options, kept));
    takePlayerKeys(kept);
    setFlashesReduced(kept.reduceFlashes);
    SDL_WM_SetCaption(replayWindowTitle(options.replayFile).c_str(), nullptr);
    // Starting the window sets the frame timer going; the game goes on from
    // the moment it was recorded at.
    player_->begin(why);
    lastReal_ = SDL_GetTicks();
    setGameTap(player_.get());
    return true;
}

bool ReplayViewing::look() {
    if (controls_.ended || quitSignalled()) return false;
    SDL_Event event;
    const Controls before = controls_;
    while (SDL_PollEvent(&event)) handleViewerEvent(event, controls_);
    const Uint32 now = SDL_GetTicks();
    if (!controls_.paused) position_ += static_cast<double>(now - lastReal_) * controls_.speed;
    lastReal_ = now;
    replayLabels().show(viewOf(replay_, *player_, position_, controls_));
    if (controls_.paused != before.paused || controls_.speed != before.speed) showFrame();
    playDuePasses(*player_, position_);
    if (player_->state() != ReplayState::Playing && !reported_) {
        exitCode_ = reportEnd(*player_, replay_);
        reported_ = true;
        // No frame comes after the last: the end's sign is shown at once.
        replayLabels().show(viewOf(replay_, *player_, position_, controls_));
        showFrame();
    }
    return true;
}

Uint32 ReplayViewing::untilNextLook() const { return millisecondsToNextPass(*player_, position_, controls_); }

int ReplayViewing::finish() {
    setGameTap(nullptr);
    replayLabels().hide();
    removeUnpackedFiles();
    return exitCode_;
}

int watchReplay(const LaunchOptions& options, const char* argv0) {
    ReplayViewing viewing;
    std::string problem;
    if (!viewing.start(options, argv0, problem)) {
        printMessage(problem);
        return ExitCannotPlay;
    }
    while (viewing.look()) waitForInputOrTimeout(viewing.untilNextLook());
    return viewing.finish();
}
