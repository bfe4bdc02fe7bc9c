#include "replay/GameSnapshot.h"

#include "achievements/AchievementScreen.h"
#include "app/FrameTimer.h"
#include "app/InputRouter.h"
#include "app/Random.h"
#include "app/Singletons.h"
#include "audio/SoundBank.h"
#include "balls/Ball.h"
#include "board/Direction.h"
#include "board/StoryPages.h"
#include "bonus/BonusBar.h"
#include "game/Game.h"
#include "grid/TileGrid.h"
#include "menu/Menu.h"
#include "release/BallRelease.h"

#include <cstring>
#include <limits>

namespace {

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

// One list of the fields, walked by the three visitors below: one takes the
// values, one checks a snapshot against the fields' ranges, one puts it back.
template <typename Visitor>
void visitGameState(Visitor& v) {
    Game& g = game();
    v.number("game.difficulty", g.difficulty);
    v.number("game.roundsPlayed", g.roundsPlayed, 0, MostCount);
    v.number("game.flashState", g.flashState, OverlayOff, OverlayShowing);
    v.number("game.pace", g.pace, 0, MostCount);
    v.number("game.roundPoints", g.roundPoints, 0, MostCount);
    v.number("game.roundTarget", g.roundTarget, 0, MostCount);
    v.number("game.totalScore", g.totalScore, 0, MostCount);
    v.real("game.scoreBarHeight", g.scoreBarHeight);
    v.number("game.nextBallTick", nextBallTick);
    v.number("game.focusHighlightState", focusHighlightState, OverlayOff, OverlayShowing);
    v.number("game.focusHighlightEnd", focusHighlightEnd);
    v.number("game.flashEnd", flashEnd);
    v.number("game.noiseRed", noiseRed, 0, MostCount);
    v.number("game.noiseGreen", noiseGreen, 0, MostCount);
    v.number("game.noiseBlue", noiseBlue, 0, MostCount);
    v.number("game.titleEffectStart", titleEffectStart);
    v.flag("game.introMusicStarted", introMusicStarted);

    TileGrid& grid = g.tileGrid;
    v.number("grid.cursor", grid.cursor, 0, CellCount - 1);
    for (TileGrid::Offset& offset : grid.tilePos) {
        v.number("grid.tilePos", offset.x, -MostPosition, MostPosition);
        v.number("grid.tilePos", offset.y, -MostPosition, MostPosition);
    }
    for (int i = 0; i < CellCount; ++i) {
        Tile& tile = grid.tile(i);
        TileKind kind = tile.kind();
        v.tileKind("grid.kinds", kind);
        tile.setKind(kind);
        v.number("grid.tiles.index", tile.index, 0, CellCount - 1);
        v.number("grid.tiles.x", tile.x, -MostPosition, MostPosition);
        v.number("grid.tiles.y", tile.y, -MostPosition, MostPosition);
    }
    v.flag("grid.dragging", grid.dragging);
    v.tileKind("grid.dragKind", grid.dragKind);
    v.number("grid.dragSource", grid.dragSource, 0, CellCount - 1);

    BallRelease& release = g.ballRelease;
    v.number("release.selectedColumn", release.selectedColumn, 0, ReleaseColumns - 1);
    for (std::uint8_t& alive : release.columnAlive) v.flag("release.columnAlive", alive);
    v.number("release.highlightX", release.highlightX, -MostPosition, MostPosition);
    v.flag("release.highlightShown", release.highlightShown);
    v.number("release.lastAddTick", lastAddTick);
    for (BallColumn& column : release.columns) {
        for (Ball& ball : column) {
            v.number("ball.active", ball.active, 0, 1);
            v.number("ball.x", ball.x, -MostPosition, MostPosition);
            v.number("ball.y", ball.y, -MostPosition, MostPosition);
            v.number("ball.kind", ball.kind, 0, BallKindCount - 1);
            v.number("ball.rate", ball.rate, 0, MostCount);
            v.number("ball.savedRate", ball.savedRate, 0, MostCount);
            v.flag("ball.minus", ball.minus);
            v.flag("ball.falling", ball.falling);
            v.number("ball.direction", ball.direction, DirectionNone, DirectionRight);
            v.number("ball.stepSize", ball.stepSize, -MostBallStep, MostBallStep);
            v.number("ball.lastDirection", ball.lastDirection, DirectionNone, DirectionRight);
            v.number("ball.baseRate", ball.baseRate, 0, MostCount);
            v.flag("ball.slowMode", ball.slowMode);
            v.flag("ball.settled", ball.settled);
            v.number("ball.lastMove", ball.lastMove);
        }
    }

    BonusBar& bonus = g.bonusBar;
    v.number("bonus.selected", bonus.selected, NoSelection, BonusSlots - 1);
    for (BonusKind& slot : bonus.slots) v.number("bonus.slots", slot, NoBonus, BonusKindCount);
    v.number("bonus.slowMotionEnd", bonus.slowMotionEnd);

    Menu& m = menu();
    v.flag("menu.titleMode", m.titleMode);
    v.flag("menu.gameOverMode", m.gameOverMode);
    v.number("menu.x", m.x, -MostPosition, MostPosition);
    v.number("menu.y", m.y, -MostPosition, MostPosition);
    v.flag("menu.open", m.open);
    v.number("menu.selected", m.selected, 0, MenuItemCount);
    v.flag("menu.creditsOpen", m.creditsOpen);
    v.flag("menu.settingsOpen", m.settingsOpen);

    AchievementScreen& screenOverlay = achievementScreen();
    v.flag("achievements.visible", screenOverlay.visible);
    v.number("achievements.page", screenOverlay.page, 0, StoryCount);
    v.number("achievements.frame", screenOverlay.frame, 0, MostStoryPages - 1);
    for (std::uint8_t& unlocked : screenOverlay.unlocked) v.flag("achievements.unlocked", unlocked);
    v.number("achievements.cursorIndex", screenOverlay.cursorIndex, 0, CursorPictureCount - 1);

    v.number("focus", focus, FocusTileGrid, FocusBonusBar);
    v.flag("actionKeyHeld", actionKeyHeld);
    v.flag("sound.soundOn", soundBank().soundOn);
    v.number("frameTimer.interval", frameTimer.interval, 1, std::numeric_limits<int>::max());
    v.number("frameTimer.next", frameTimer.next);

    for (int& entry : randomState.entropyTable) v.number("random.entropyTable", entry);
    v.number("random.emptyIndex", randomState.emptyIndex, 0, EntropyTableSize - 1);
    v.number("random.reseedPeriod", randomState.reseedPeriod);
    v.number("random.lastReseed", randomState.lastReseed);
    v.generator("random.generator");
}

template <typename Field>
constexpr std::int64_t lowest() {
    return static_cast<std::int64_t>(std::numeric_limits<Field>::lowest());
}

template <typename Field>
constexpr std::int64_t highest() {
    return static_cast<std::int64_t>(std::numeric_limits<Field>::max());
}

std::int64_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsToFloat(std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    float result = 0;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

class Taker {
public:
    template <typename Field>
    void number(const char*, Field& field, std::int64_t = 0, std::int64_t = 0) {
        values.push_back(static_cast<std::int64_t>(field));
    }
    template <typename Field>
    void flag(const char* name, Field& field) {
        number(name, field);
    }
    void tileKind(const char* name, TileKind& kind) { number(name, kind); }
    void real(const char*, float& field) { values.push_back(floatBits(field)); }
    void generator(const char*) {
        const GeneratorState state = saveGeneratorState();
        values.insert(values.end(), state.words.begin(), state.words.end());
        values.push_back(state.front);
        values.push_back(state.rear);
    }

    SnapshotValues values;
};

// Walks the snapshot in step with the fields; the two visitors below differ
// only in what they do with each value.
class Walker {
public:
    explicit Walker(const SnapshotValues& values) : values_(values) {}

    bool take(const char* name, std::int64_t least, std::int64_t most, std::int64_t& value) {
        if (!problem.empty()) return false;
        if (at_ >= values_.size()) {
            problem = "the saved game ends early, at " + std::string(name);
            return false;
        }
        value = values_[at_++];
        if (value >= least && value <= most) return true;
        problem = std::string(name) + " holds " + std::to_string(value);
        return false;
    }
    bool finishedExactly() {
        if (problem.empty() && at_ != values_.size()) problem = "the saved game holds more than this game keeps";
        return problem.empty();
    }

    std::string problem;

private:
    const SnapshotValues& values_;
    std::size_t at_ = 0;
};

// With put false it only checks; with put true it writes every field.
class Visitor {
public:
    Visitor(const SnapshotValues& values, bool put) : walker(values), put_(put) {}

    template <typename Field>
    void number(const char* name, Field& field, std::int64_t least = lowest<Field>(),
                std::int64_t most = highest<Field>()) {
        std::int64_t value = 0;
        if (walker.take(name, least, most, value) && put_) field = static_cast<Field>(value);
    }
    template <typename Field>
    void flag(const char* name, Field& field) {
        number(name, field, 0, 1);
    }
    void tileKind(const char* name, TileKind& kind) {
        std::int64_t value = 0;
        if (!walker.take(name, lowest<TileKind>(), highest<TileKind>(), value)) return;
        if (value != EmptySlot && (value < FirstPathKind || value > DeadTile)) {
            walker.problem = std::string(name) + " holds " + std::to_string(value);
            return;
        }
        if (put_) kind = static_cast<TileKind>(value);
    }
    void real(const char* name, float& field) {
        std::int64_t value = 0;
        if (walker.take(name, 0, highest<std::uint32_t>(), value) && put_) field = bitsToFloat(value);
    }
    void generator(const char* name) {
        GeneratorState state;
        std::int64_t value = 0;
        for (std::int32_t& word : state.words) {
            if (walker.take(name, lowest<std::int32_t>(), highest<std::int32_t>(), value))
                word = static_cast<std::int32_t>(value);
        }
        // The pointers run over the words after the first.
        if (walker.take(name, 0, GeneratorStateWords - 2, value)) state.front = static_cast<std::int32_t>(value);
        if (walker.take(name, 0, GeneratorStateWords - 2, value)) state.rear = static_cast<std::int32_t>(value);
        if (put_ && walker.problem.empty() && !restoreGeneratorState(state))
            walker.problem = std::string(name) + " is not a generator's state";
    }

    Walker walker;

private:
    bool put_;
};

}  // namespace

SnapshotValues takeSnapshot() {
    Taker taker;
    visitGameState(taker);
    return taker.values;
}

bool restoreSnapshot(const SnapshotValues& values, std::string& problem) {
    Visitor checker(values, false);
    visitGameState(checker);
    if (!checker.walker.finishedExactly()) {
        problem = checker.walker.problem;
        return false;
    }
    Visitor putter(values, true);
    visitGameState(putter);
    return true;
}
