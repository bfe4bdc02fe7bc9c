#pragma once
// The one list of the game's state: every field the course of a game depends
// on, with its name and the values it may hold, in the fixed order of a
// snapshot. The replay's snapshot, the scenario runner's state tree and the
// monkey's range checks all walk this list, so a field added here reaches all
// three. Pictures and sounds are not part of it; they are the same in every run.
#include "achievements/AchievementScreen.h"
#include "app/FrameTimer.h"
#include "audio/SoundBank.h"
#include "balls/Ball.h"
#include "base/Focus.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "board/Direction.h"
#include "board/StoryPages.h"
#include "bonus/BonusBar.h"
#include "game/Game.h"
#include "grid/TileGrid.h"
#include "menu/Menu.h"
#include "release/BallRelease.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

// Where a field sits, named as the scenario runner's paths name it:
// "game.pace", "grid.kinds[3]", "release.balls[2][7].x". Plain pointers and
// numbers, so that walking the list costs nothing until a name is wanted.
struct FieldPath {
    const char* group = nullptr;  // nullptr: a field at the top
    const char* name = nullptr;
    std::array<int, 2> index{};
    int indexCount = 0;
    const char* leaf = nullptr;  // the member of an indexed record, or nullptr

    std::string text() const {
        std::string out = group ? std::string(group) + "." + name : std::string(name);
        for (int i = 0; i < indexCount; ++i) out += "[" + std::to_string(index[static_cast<std::size_t>(i)]) + "]";
        if (leaf) out += std::string(".") + leaf;
        return out;
    }
};

constexpr FieldPath fieldAt(const char* group, const char* name) { return FieldPath{group, name, {}, 0, nullptr}; }
constexpr FieldPath fieldAt(const char* group, const char* name, int i, const char* leaf = nullptr) {
    return FieldPath{group, name, {i, 0}, 1, leaf};
}
constexpr FieldPath fieldAt(const char* group, const char* name, int i, int j, const char* leaf) {
    return FieldPath{group, name, {i, j}, 2, leaf};
}

// The most a ball moves in one step, either way: a cell.
constexpr std::int64_t MostBallStep = CellSize;
// Every place on the board lies on the screen or a little off it; a saved
// game with one far beyond is damage, and its distance tests would overflow.
constexpr std::int64_t MostPosition = 4096;
// The counts a game only ever raises from small starts (rounds, pace, points,
// the flash's colour shifts, the balls' rates): far beyond what an endless
// game reaches, and low enough that no sum or product the rules make of
// them overflows.
constexpr std::int64_t MostCount = std::int64_t{1} << 28;
constexpr int CursorPictureCount = 2;

template <typename Field>
constexpr std::int64_t lowestOf() {
    return static_cast<std::int64_t>(std::numeric_limits<Field>::lowest());
}

template <typename Field>
constexpr std::int64_t highestOf() {
    return static_cast<std::int64_t>(std::numeric_limits<Field>::max());
}

// A visitor has these calls, each with the field's path:
//   number(path, field, least, most)  a whole number from least to most
//   tileKind(path, field or tile)     a tile kind: a path kind, DeadTile or EmptySlot
//   real(path, field)                 the one float
//   generator(path)                   the random generator's own state
template <typename Visitor>
void visitGameFields(Visitor& v) {
    Game& g = game();
    const auto whole = [&v](FieldPath path, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        v.number(path, field, lowestOf<Field>(), highestOf<Field>());
    };
    const auto position = [&v](FieldPath path, auto& field) { v.number(path, field, -MostPosition, MostPosition); };
    const auto count = [&v](FieldPath path, auto& field) { v.number(path, field, 0, MostCount); };
    const auto flag = [&v](FieldPath path, auto& field) { v.number(path, field, 0, 1); };
    whole(fieldAt("game", "difficulty"), g.difficulty);
    count(fieldAt("game", "roundsPlayed"), g.roundsPlayed);
    v.number(fieldAt("game", "flashState"), g.flashState, OverlayOff, OverlayShowing);
    count(fieldAt("game", "pace"), g.pace);
    count(fieldAt("game", "roundPoints"), g.roundPoints);
    count(fieldAt("game", "roundTarget"), g.roundTarget);
    count(fieldAt("game", "totalScore"), g.totalScore);
    v.real(fieldAt("game", "scoreBarHeight"), g.scoreBarHeight);
    whole(fieldAt("game", "nextBallTick"), nextBallTick);
    v.number(fieldAt("game", "focusHighlightState"), focusHighlightState, OverlayOff, OverlayShowing);
    whole(fieldAt("game", "focusHighlightEnd"), focusHighlightEnd);
    whole(fieldAt("game", "flashEnd"), flashEnd);
    count(fieldAt("game", "noiseRed"), noiseRed);
    count(fieldAt("game", "noiseGreen"), noiseGreen);
    count(fieldAt("game", "noiseBlue"), noiseBlue);
    whole(fieldAt("game", "titleEffectStart"), titleEffectStart);
    flag(fieldAt("game", "introMusicStarted"), introMusicStarted);

    TileGrid& grid = g.tileGrid;
    v.number(fieldAt("grid", "cursor"), grid.cursor, 0, CellCount - 1);
    for (int i = 0; i < CellCount; ++i) {
        TileGrid::Offset& offset = grid.tilePos[static_cast<std::size_t>(i)];
        position(fieldAt("grid", "tilePos", i, "x"), offset.x);
        position(fieldAt("grid", "tilePos", i, "y"), offset.y);
    }
    for (int i = 0; i < CellCount; ++i) {
        Tile& tile = grid.tile(i);
        v.tileKind(fieldAt("grid", "kinds", i), tile);
        v.number(fieldAt("grid", "tiles", i, "index"), tile.index, 0, CellCount - 1);
        position(fieldAt("grid", "tiles", i, "x"), tile.x);
        position(fieldAt("grid", "tiles", i, "y"), tile.y);
    }
    flag(fieldAt("grid", "dragging"), grid.dragging);
    v.tileKind(fieldAt("grid", "dragKind"), grid.dragKind);
    v.number(fieldAt("grid", "dragSource"), grid.dragSource, 0, CellCount - 1);

    BallRelease& release = g.ballRelease;
    v.number(fieldAt("release", "selectedColumn"), release.selectedColumn, 0, ReleaseColumns - 1);
    for (int c = 0; c < ReleaseColumns; ++c)
        flag(fieldAt("release", "columnAlive", c), release.columnAlive[static_cast<std::size_t>(c)]);
    position(fieldAt("release", "highlightX"), release.highlightX);
    flag(fieldAt("release", "highlightShown"), release.highlightShown);
    whole(fieldAt("release", "lastAddTick"), lastAddTick);
    for (int c = 0; c < ReleaseColumns; ++c) {
        for (int s = 0; s < BallsPerColumn; ++s) {
            Ball& ball = release.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
            const auto at = [c, s](const char* member) { return fieldAt("release", "balls", c, s, member); };
            v.number(at("active"), ball.active, 0, 1);
            position(at("x"), ball.x);
            position(at("y"), ball.y);
            v.number(at("kind"), ball.kind, 0, BallKindCount - 1);
            count(at("rate"), ball.rate);
            count(at("savedRate"), ball.savedRate);
            flag(at("minus"), ball.minus);
            flag(at("falling"), ball.falling);
            v.number(at("direction"), ball.direction, DirectionNone, DirectionRight);
            v.number(at("stepSize"), ball.stepSize, -MostBallStep, MostBallStep);
            v.number(at("lastDirection"), ball.lastDirection, DirectionNone, DirectionRight);
            count(at("baseRate"), ball.baseRate);
            flag(at("slowMode"), ball.slowMode);
            flag(at("settled"), ball.settled);
            whole(at("lastMove"), ball.lastMove);
        }
    }

    BonusBar& bonus = g.bonusBar;
    v.number(fieldAt("bonus", "selected"), bonus.selected, NoSelection, BonusSlots - 1);
    for (int s = 0; s < BonusSlots; ++s)
        v.number(fieldAt("bonus", "slots", s), bonus.slots[static_cast<std::size_t>(s)], NoBonus, BonusKindCount);
    whole(fieldAt("bonus", "slowMotionEnd"), bonus.slowMotionEnd);

    Menu& m = menu();
    flag(fieldAt("menu", "titleMode"), m.titleMode);
    flag(fieldAt("menu", "gameOverMode"), m.gameOverMode);
    position(fieldAt("menu", "x"), m.x);
    position(fieldAt("menu", "y"), m.y);
    flag(fieldAt("menu", "open"), m.open);
    v.number(fieldAt("menu", "selected"), m.selected, 0, MenuItemCount);
    flag(fieldAt("menu", "creditsOpen"), m.creditsOpen);
    flag(fieldAt("menu", "settingsOpen"), m.settingsOpen);

    AchievementScreen& screenOverlay = achievementScreen();
    flag(fieldAt("achievements", "visible"), screenOverlay.visible);
    v.number(fieldAt("achievements", "page"), screenOverlay.page, 0, StoryCount);
    v.number(fieldAt("achievements", "frame"), screenOverlay.frame, 0, MostStoryPages - 1);
    for (int i = 0; i < AchievementCount; ++i)
        flag(fieldAt("achievements", "unlocked", i), screenOverlay.unlocked[static_cast<std::size_t>(i)]);
    v.number(fieldAt("achievements", "cursorIndex"), screenOverlay.cursorIndex, 0, CursorPictureCount - 1);

    v.number(fieldAt(nullptr, "focus"), focus, FocusTileGrid, FocusBonusBar);
    flag(fieldAt(nullptr, "actionKeyHeld"), actionKeyHeld);
    flag(fieldAt("sound", "soundOn"), soundBank().soundOn);
    v.number(fieldAt("frameTimer", "interval"), frameTimer.interval, 1, std::numeric_limits<int>::max());
    whole(fieldAt("frameTimer", "next"), frameTimer.next);

    for (int i = 0; i < EntropyTableSize; ++i)
        whole(fieldAt("random", "entropyTable", i), randomState.entropyTable[static_cast<std::size_t>(i)]);
    v.number(fieldAt("random", "emptyIndex"), randomState.emptyIndex, 0, EntropyTableSize - 1);
    whole(fieldAt("random", "reseedPeriod"), randomState.reseedPeriod);
    whole(fieldAt("random", "lastReseed"), randomState.lastReseed);
    v.generator(fieldAt("random", "generator"));
}
