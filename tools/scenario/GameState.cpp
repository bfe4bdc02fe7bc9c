#include "GameState.h"

#include "achievements/AchievementScreen.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/InputRouter.h"
#include "app/KeyBindings.h"
#include "app/Pause.h"
#include "app/Shell.h"
#include "app/VolumeKeys.h"
#include "audio/SoundBank.h"
#include "balls/Ball.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "bonus/BonusBar.h"
#include "game/Game.h"
#include "grid/TileGrid.h"
#include "menu/Menu.h"
#include "overlay/AwardsPageWords.h"
#include "overlay/BestGamesOverlay.h"
#include "overlay/GameOverCard.h"
#include "overlay/HelpOverlay.h"
#include "overlay/OverlayStack.h"
#include "overlay/PausedSign.h"
#include "overlay/ReplayLabels.h"
#include "overlay/ScoreOverlay.h"
#include "overlay/TitleHint.h"
#include "overlay/VolumeLevel.h"
#include "release/BallRelease.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The one float of the state is shown with the fewest digits that read back
// as the same float, so that a script can write the number it saw in a dump.
double shortestFloat(float value) {
    constexpr int MostFloatDigits = 9;
    char text[32];
    for (int digits = 1; digits <= MostFloatDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

// What the storage of a field can hold. Byte fields are the game's flags,
// which are only ever 0 or 1.
template <typename Field>
NumberCheck storageRange() {
    if constexpr (std::is_same_v<Field, std::uint8_t>) {
        return wholeNumberFrom(0, 1);
    } else {
        return wholeNumberFrom(static_cast<double>(std::numeric_limits<Field>::lowest()),
                               static_cast<double>(std::numeric_limits<Field>::max()));
    }
}

template <typename Field>
StateNode field(Field& target, NumberCheck check = storageRange<Field>()) {
    static_assert(std::is_integral_v<Field>, "whole-number fields only; floats go through floatField");
    return StateNode::number([&target] { return static_cast<double>(target); },
                             [&target](double value) { target = static_cast<Field>(value); }, std::move(check));
}

StateNode floatField(float& target) {
    return StateNode::number([&target] { return shortestFloat(target); },
                             [&target](double value) { target = static_cast<float>(value); }, anyNumber());
}

template <typename Element, std::size_t Count>
StateNode arrayField(std::array<Element, Count>& target, const NumberCheck& check = storageRange<Element>()) {
    std::vector<StateNode> elements;
    for (Element& element : target) elements.push_back(field(element, check));
    return StateNode::list(std::move(elements));
}

// Fields that index the game's own tables take only values inside them, so
// that a script cannot make the game read past an array.
NumberCheck indexBelow(int count) { return wholeNumberFrom(0, count - 1); }

NumberCheck tileKindCheck() {
    return [](double value) -> std::string {
        const bool tileKind = value >= FirstPathKind && value <= DeadTile && value == static_cast<int>(value);
        if (tileKind || value == EmptySlot) return "";
        return "a tile kind (0 to 7, or 1337 for an empty slot) is expected";
    };
}

// A whole number inside the window as it is now, which `scale` may enlarge.
NumberCheck insideWindow(bool horizontal) {
    return [horizontal](double value) {
        const int size = horizontal ? screen->w : screen->h;
        return wholeNumberFrom(0, size - 1)(value);
    };
}

StateNode pointerField(VirtualPointer& pointer) {
    // A real mouse never reports a position outside the window; the position
    // is the window's, before the game maps it back to its own pixels.
    std::vector<StateNode> coordinates;
    coordinates.push_back(field(pointer.where.x, insideWindow(true)));
    coordinates.push_back(field(pointer.where.y, insideWindow(false)));
    return StateNode::list(std::move(coordinates));
}

// 0 plays as `vorn --no-gamepad` does: the joystick's events change nothing.
StateNode gamepadField() {
    return StateNode::number([] { return gamepadEnabled() ? 1.0 : 0.0; },
                             [](double value) { setGamepadEnabled(value != 0); }, wholeNumberFrom(0, 1));
}

// How the frame is shown: its factor in the window or full screen, and which.
StateNode displayState() {
    StateNode node = StateNode::record();
    node.addMember("scale", StateNode::readOnly([] { return JsonValue::number(currentPlacement().scale); }));
    node.addMember("fullscreen",
                   StateNode::readOnly([] { return JsonValue::number(currentDisplayChoice().fullscreen ? 1 : 0); }));
    return node;
}

StateNode randomFields() {
    StateNode node = StateNode::record();
    node.addMember("emptyIndex", field(randomState.emptyIndex));
    node.addMember("reseedPeriod", field(randomState.reseedPeriod));
    node.addMember("lastReseed", field(randomState.lastReseed));
    return node;
}

StateNode gameState(Game& g) {
    StateNode node = StateNode::record();
    node.addMember("difficulty", field(g.difficulty));
    node.addMember("roundsPlayed", field(g.roundsPlayed));
    node.addMember("flashState", field(g.flashState));
    node.addMember("pace", field(g.pace));
    node.addMember("roundPoints", field(g.roundPoints));
    node.addMember("roundTarget", field(g.roundTarget));
    node.addMember("totalScore", field(g.totalScore));
    node.addMember("scoreBarHeight", floatField(g.scoreBarHeight));
    node.addMember("nextBallTick", field(nextBallTick));
    node.addMember("focusHighlightState", field(focusHighlightState));
    node.addMember("focusHighlightEnd", field(focusHighlightEnd));
    node.addMember("flashEnd", field(flashEnd));
    node.addMember("noiseRed", field(noiseRed));
    node.addMember("noiseGreen", field(noiseGreen));
    node.addMember("noiseBlue", field(noiseBlue));
    node.addMember("titleEffectStart", field(titleEffectStart));
    node.addMember("introMusicStarted", field(introMusicStarted));
    return node;
}

StateNode tileKinds(TileGrid& grid) {
    std::vector<StateNode> kinds;
    for (int i = 0; i < CellCount; ++i) {
        kinds.push_back(StateNode::number(
            [&grid, i] { return static_cast<double>(grid.tile(i).kind()); },
            [&grid, i](double value) { grid.tile(i).setKind(static_cast<TileKind>(value)); }, tileKindCheck()));
    }
    return StateNode::list(std::move(kinds));
}

StateNode gridState(TileGrid& grid) {
    StateNode node = StateNode::record();
    node.addMember("cursor", field(grid.cursor, indexBelow(CellCount)));
    node.addMember("kinds", tileKinds(grid));
    node.addMember("dragging", field(grid.dragging));
    node.addMember("dragKind", field(grid.dragKind, tileKindCheck()));
    node.addMember("dragSource", field(grid.dragSource, indexBelow(CellCount)));
    return node;
}

StateNode ballState(Ball& ball) {
    StateNode node = StateNode::record();
    node.addMember("active", field(ball.active));
    node.addMember("x", field(ball.x));
    node.addMember("y", field(ball.y));
    node.addMember("kind", field(ball.kind, indexBelow(BallKindCount)));
    node.addMember("rate", field(ball.rate));
    node.addMember("savedRate", field(ball.savedRate));
    node.addMember("minus", field(ball.minus));
    node.addMember("falling", field(ball.falling));
    node.addMember("direction", field(ball.direction, wholeNumberFrom(DirectionNone, DirectionRight)));
    node.addMember("slowMode", field(ball.slowMode));
    node.addMember("settled", field(ball.settled));
    node.addMember("lastMove", field(ball.lastMove));
    node.addMember("lastDirection", field(ball.lastDirection, wholeNumberFrom(DirectionNone, DirectionRight)));
    return node;
}

StateNode ballColumns(BallRelease& release) {
    std::vector<StateNode> columns;
    for (BallColumn& column : release.columns) {
        std::vector<StateNode> balls;
        for (Ball& ball : column) balls.push_back(ballState(ball));
        columns.push_back(StateNode::list(std::move(balls)));
    }
    return StateNode::list(std::move(columns));
}

StateNode releaseState(BallRelease& release) {
    StateNode node = StateNode::record();
    node.addMember("selectedColumn", field(release.selectedColumn, indexBelow(ReleaseColumns)));
    node.addMember("columnAlive", arrayField(release.columnAlive));
    node.addMember("highlightX", field(release.highlightX));
    node.addMember("highlightShown", field(release.highlightShown));
    node.addMember("lastAddTick", field(lastAddTick));
    node.addMember("balls", ballColumns(release));
    return node;
}

StateNode bonusState(BonusBar& bar) {
    StateNode node = StateNode::record();
    node.addMember("selected", field(bar.selected, wholeNumberFrom(NoSelection, BonusSlots - 1)));
    node.addMember("slots", arrayField(bar.slots, wholeNumberFrom(NoBonus, BonusKindCount)));
    node.addMember("slowMotionEnd", field(bar.slowMotionEnd));
    return node;
}

JsonValue soundLog(const std::vector<int>& played) {
    JsonValue log = JsonValue::array();
    for (const int id : played) log.append(JsonValue::number(id));
    return log;
}

JsonValue fileLog(const std::vector<std::string>& files) {
    JsonValue log = JsonValue::array();
    for (const std::string& path : files) log.append(JsonValue::string(path));
    return log;
}

StateNode soundState(SoundBank& bank, SoundRecorder& recorder) {
    StateNode node = StateNode::record();
    node.addMember("soundOn", field(bank.soundOn));
    node.addMember("played", StateNode::readOnly([&recorder] { return soundLog(recorder.played); }));
    node.addMember("files", StateNode::readOnly([&recorder] { return fileLog(recorder.files); }));
    node.addMember("music", StateNode::readOnly([&bank] { return JsonValue::string(bank.playingMusic()); }));
    node.addMember("musicHalts", field(recorder.musicHalts, wholeNumberFrom(0, std::numeric_limits<int>::max())));
    node.addMember("channelHalts", field(recorder.channelHalts, wholeNumberFrom(0, std::numeric_limits<int>::max())));
    // The mixer's own volumes (0 to 128), read back from it; -1 without a device.
    node.addMember("mixerMusic", StateNode::readOnly([&bank] { return JsonValue::number(bank.mixerMusicVolume()); }));
    node.addMember("mixerEffects",
                   StateNode::readOnly([&bank] { return JsonValue::number(bank.mixerEffectsVolume()); }));
    node.addMember("paused", StateNode::readOnly([&bank] { return JsonValue::number(bank.allPaused() ? 1 : 0); }));
    return node;
}

const char* volumeKindName(VolumeKind kind) { return kind == VolumeKind::Music ? "music" : "effects"; }

// The player's levels, and the latest volume key for the level overlay
// ("" and 0 before the first).
StateNode volumeState(SoundBank& bank) {
    StateNode node = StateNode::record();
    node.addMember("music", StateNode::number([&bank] { return static_cast<double>(bank.musicLevel()); },
                                              [&bank](double value) { bank.setMusicLevel(static_cast<int>(value)); },
                                              wholeNumberFrom(0, LoudestSoundLevel)));
    node.addMember("effects",
                   StateNode::number([&bank] { return static_cast<double>(bank.effectsLevel()); },
                                     [&bank](double value) { bank.setEffectsLevel(static_cast<int>(value)); },
                                     wholeNumberFrom(0, LoudestSoundLevel)));
    node.addMember("musicMuted",
                   StateNode::number([&bank] { return bank.musicMuted() ? 1.0 : 0.0; },
                                     [&bank](double value) { bank.setMusicMuted(value != 0); }, wholeNumberFrom(0, 1)));
    node.addMember("lastKind", StateNode::readOnly([] {
                       const std::optional<VolumeNotice> notice = lastVolumeNotice();
                       return JsonValue::string(notice ? volumeKindName(notice->kind) : "");
                   }));
    node.addMember("lastAt", StateNode::readOnly([] {
                       const std::optional<VolumeNotice> notice = lastVolumeNotice();
                       return JsonValue::number(notice ? notice->at : 0);
                   }));
    return node;
}

// The key the player presses for each command, as SDL names it.
StateNode keysState() {
    StateNode node = StateNode::record();
    for (const KeyCommandName& command : KeyCommandNames) {
        const KeyCommand which = command.command;
        node.addMember(command.name,
                       StateNode::readOnly([which] { return JsonValue::string(nameOfKey(keyFor(which))); }));
    }
    return node;
}

StateNode menuState(Menu& m) {
    StateNode node = StateNode::record();
    node.addMember("open", field(m.open));
    node.addMember("titleMode", field(m.titleMode));
    node.addMember("gameOverMode", field(m.gameOverMode));
    node.addMember("x", field(m.x));
    node.addMember("y", field(m.y));
    node.addMember("selected", field(m.selected, wholeNumberFrom(0, MenuItemCount)));
    node.addMember("creditsOpen", field(m.creditsOpen));
    node.addMember("settingsOpen", field(m.settingsOpen));
    return node;
}

StateNode achievementState(AchievementScreen& screenOverlay) {
    StateNode node = StateNode::record();
    node.addMember("visible", field(screenOverlay.visible));
    node.addMember("page", field(screenOverlay.page, wholeNumberFrom(0, StoryCount)));
    node.addMember("frame", field(screenOverlay.frame, indexBelow(MostStoryPages)));
    node.addMember("unlocked", arrayField(screenOverlay.unlocked));
    return node;
}

// The help's page (0 = first) and whether it is open.
StateNode helpState() {
    StateNode node = StateNode::record();
    node.addMember("open", StateNode::readOnly([] { return JsonValue::number(helpOverlay().shown() ? 1 : 0); }));
    node.addMember("page", StateNode::readOnly([] { return JsonValue::number(helpOverlay().page()); }));
    return node;
}

// 1 while the overlay is shown, read only.
StateNode shownFlag(bool (*shown)()) {
    return StateNode::readOnly([shown] { return JsonValue::number(shown() ? 1 : 0); });
}

const char* tableNoticeName(TableNotice notice) {
    switch (notice) {
        case TableNotice::None: return "";
        case TableNotice::ReplayGone: return "replay gone";
        case TableNotice::Watching: return "watching";
        case TableNotice::CannotWatch: return "cannot watch";
    }
    return "";
}

StateNode bestGamesState(const Harness& harness) {
    StateNode node = StateNode::record();
    const BestGamesOverlay& table = bestGamesOverlay();
    node.addMember("open", StateNode::readOnly([&table] { return JsonValue::number(table.shown() ? 1 : 0); }));
    node.addMember("chosen", StateNode::readOnly([&table] { return JsonValue::number(table.chosen()); }));
    node.addMember("totals", StateNode::readOnly([&table] {
                       JsonValue totals = JsonValue::array();
                       for (const BestGame& entry : table.games()) totals.append(JsonValue::number(entry.total));
                       return totals;
                   }));
    node.addMember("notice",
                   StateNode::readOnly([&table] { return JsonValue::string(tableNoticeName(table.notice())); }));
    node.addMember("watched", StateNode::readOnly([&harness] { return fileLog(harness.watchRequests); }));
    return node;
}

StateNode gameOverCardState() {
    StateNode node = StateNode::record();
    node.addMember("open", shownFlag([] { return gameOverCard().shown(); }));
    node.addMember("newBest", StateNode::readOnly([] { return JsonValue::number(gameOverCard().newBest() ? 1 : 0); }));
    return node;
}

// What is shown over the game, never part of it: read only.
StateNode overlayState(const Harness& harness) {
    StateNode node = StateNode::record();
    node.addMember("shown", StateNode::readOnly([] { return JsonValue::number(overlayStack().shown() ? 1 : 0); }));
    node.addMember("wantPause", StateNode::readOnly([] { return JsonValue::number(overlaysWantPause() ? 1 : 0); }));
    node.addMember("help", helpState());
    node.addMember("pausedSign", shownFlag([] { return pausedSign().shown(); }));
    node.addMember("pausedHint", StateNode::readOnly([] { return JsonValue::string(pausedSignHint()); }));
    node.addMember("titleHint", StateNode::readOnly([] { return JsonValue::string(titleHintText()); }));
    node.addMember("volumeLevel", shownFlag([] { return volumeLevel().shown(); }));
    node.addMember("awardsPage", shownFlag([] { return awardsPageWords().shown(); }));
    node.addMember("replayLabels", shownFlag([] { return replayLabels().shown(); }));
    node.addMember("scores", shownFlag([] { return scoreOverlay().shown(); }));
    node.addMember("gameOver", gameOverCardState());
    node.addMember("bestGames", bestGamesState(harness));
    return node;
}

// The frame timer's next moment (0: stopped), so that a script that moves the
// clock far can set the timer as a game running at that time would have it.
StateNode frameTimerState() {
    StateNode node = StateNode::record();
    node.addMember("interval", field(frameTimer.interval, wholeNumberFrom(1, std::numeric_limits<int>::max())));
    node.addMember("next", field(frameTimer.next));
    return node;
}

}  // namespace

StateNode buildGameState(Harness& harness) {
    StateNode root = StateNode::record();
    // Setting the clock only moves the virtual time; nothing runs.
    root.addMember("clock", field(harness.clock.now));
    root.addMember("frames", field(harness.frames, wholeNumberFrom(0, std::numeric_limits<int>::max())));
    root.addMember("focus", field(focus, indexBelow(FocusCount)));
    root.addMember("actionKeyHeld", field(actionKeyHeld));
    root.addMember("quitRequested", field(quitRequested, wholeNumberFrom(0, 1)));
    root.addMember("mouse", pointerField(harness.pointer));
    root.addMember("gamepad", gamepadField());
    root.addMember("random", randomFields());
    root.addMember("game", gameState(game()));
    root.addMember("grid", gridState(game().tileGrid));
    root.addMember("release", releaseState(game().ballRelease));
    root.addMember("bonus", bonusState(game().bonusBar));
    root.addMember("sound", soundState(soundBank(), harness.sounds));
    root.addMember("volume", volumeState(soundBank()));
    root.addMember("keys", keysState());
    root.addMember("menu", menuState(menu()));
    root.addMember("achievements", achievementState(achievementScreen()));
    root.addMember("display", displayState());
    root.addMember("frameTimer", frameTimerState());
    root.addMember("overlays", overlayState(harness));
    // The pause keys, the window and the overlays pause the game; a script
    // uses the keys and the window, as a player does.
    root.addMember("paused", StateNode::readOnly([] { return JsonValue::number(gamePaused() ? 1 : 0); }));
    root.addMember("pausedTime",
                   StateNode::readOnly([] { return JsonValue::number(static_cast<double>(stoppedMilliseconds())); }));
    return root;
}
