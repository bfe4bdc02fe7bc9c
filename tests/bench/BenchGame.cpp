/*
 * Puts the one headless game into the states to be timed by writing straight to its menu, board
 * and virtual clock. startBenchGame must succeed first. Each state sets just the fields it needs,
 * so the rest carries over from the state before. startPlayWithBalls also saves its balls, which
 * restoreBalls copies back.
 */
#include "BenchGame.h"

#include "HeadlessSession.h"

#include "achievements/AchievementScreen.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "menu/Menu.h"

#include <array>
#include <string>

#ifndef VORN_DATA_DIR
#define VORN_DATA_DIR "data"
#endif

namespace {

constexpr Ticks FrameMs = 33;
constexpr Ticks TitleMs = 1000;
constexpr Ticks DiscMs = 9000;
// At 33 ms a frame the clock would need some 60 million frames to get here.
constexpr Ticks Never = 2000000000u;
constexpr unsigned BoardSeed = 3;
constexpr int FallingPerColumn = 3;
constexpr int FirstFallingY = 110;
constexpr int FallingSpacing = 95;
constexpr int ColumnStagger = 7;

struct SavedBall {
    std::int32_t active, x, y, kind, direction;
    std::uint8_t minus, falling, settled;
};

std::array<std::array<SavedBall, BallsPerColumn>, ReleaseColumns> startingBalls;

void saveBalls() {
    for (int k = 0; k < ReleaseColumns; ++k) {
        for (int i = 0; i < BallsPerColumn; ++i) {
            const Ball& ball = game().ballRelease.columns[k][i];
            startingBalls[k][i] = SavedBall{ball.active,    ball.x,     ball.y,       ball.kind,
                                            ball.direction, ball.minus, ball.falling, ball.settled};
        }
    }
}

}  // namespace

bool startBenchGame() {
    SessionOptions options;
    options.dataDirectory = VORN_DATA_DIR;
    std::string error;
    return startHeadlessSession(options, "vorn-benchmarks", error);
}

void advanceOneFrame() { sessionHarness().clock.now += FrameMs; }

void showTitle(bool withDisc) {
    menu().titleMode = 1;
    menu().open = 1;
    menu().gameOverMode = 0;
    achievementScreen().visible = 0;
    sessionHarness().clock.now = withDisc ? DiscMs : TitleMs;
    // With the disc the effect began at 8000 and the clock reads 9000, so it is 1000 ms in;
    // without it the start lies far ahead.
    titleEffectStart = withDisc ? 8000 : Never;
    game().flashState = OverlayOff;
}

// A board of straight shafts; in each column one ball waits and three fall,
// 24 balls in play.
void startPlayWithBalls() {
    Menu& theMenu = menu();
    theMenu.titleMode = 0;
    theMenu.y = MenuPlayY;
    theMenu.setOpen(false);
    // Seeded before newGame, so that whatever it draws repeats from run to run.
    seedGameRand(BoardSeed);
    game().newGame();
    game().flashState = OverlayOff;
    nextBallTick = Never;
    for (int cell = 0; cell < CellCount; ++cell) game().tileGrid.tile(cell).setKind(ShaftKind);
    for (int k = 0; k < ReleaseColumns; ++k) {
        // Slot 0 stays as newGame left it.
        for (int i = 1; i <= FallingPerColumn; ++i) {
            Ball& ball = game().ballRelease.columns[k][i];
            ball.active = 1;
            // Ball 3 of column 2 starts at 110 + 95 * 2 + 7 * 2 = 314.
            ball.setPosition(columnBallX(k), FirstFallingY + FallingSpacing * (i - 1) + ColumnStagger * k);
            ball.setFalling(true);
            ball.direction = DirectionDown;
        }
    }
    saveBalls();
}

void restoreBalls() {
    for (int k = 0; k < ReleaseColumns; ++k) {
        for (int i = 0; i < BallsPerColumn; ++i) {
            Ball& ball = game().ballRelease.columns[k][i];
            const SavedBall& saved = startingBalls[k][i];
            ball.active = saved.active;
            ball.setPosition(saved.x, saved.y);
            ball.kind = saved.kind;
            ball.minus = saved.minus;
            ball.falling = saved.falling;
            ball.direction = saved.direction;
            ball.settled = saved.settled;
            // Set to the present time, not a saved one, because the clock has run on since the
            // save.
            ball.lastMove = sessionHarness().clock.now;
        }
    }
    game().roundPoints = 0;
}

void showFlash() {
    game().flashState = OverlayShowing;
    // Keeps the flash's end out of reach, however many frames are timed.
    flashEnd = Never;
}

void openMenuOverBoard() {
    game().flashState = OverlayOff;
    menu().setOpen(true);
}

void showStoryPage() {
    menu().setOpen(true);
    // Of the functions here, only showTitle itself sets this back to 0, so the order of states
    // matters.
    achievementScreen().visible = 1;
    achievementScreen().page = 1;
    achievementScreen().frame = 0;
}
