#pragma once
#include "base/Clock.h"
#include "base/Focus.h"
#include "board/Geometry.h"
#include "bonus/BonusBar.h"
#include "gfx/SurfaceHandle.h"
#include "grid/TileGrid.h"
#include "release/BallRelease.h"

#include <SDL.h>

#include <array>
#include <cstdint>

// The game singleton: the back buffer every frame is drawn into, the score,
// round and difficulty of the game in progress, and the three board panels.
class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void newGame();
    void startFocusHighlight();

    void composeFrame();
    void setRoundPoints(int points);
    // The level chosen on the settings page or kept in the settings file.
    void setDifficulty(int level) { difficulty = level; }
    // A column died: balls come faster from now on.
    void raisePace(int step) { pace += step; }
    // The title's flash stops when a game starts from the title.
    void endTitleFlash();

    // Read by the frame checks and the benchmarks through backBuffer.get().
    SurfaceHandle backBuffer;
    int difficulty = 0;
    // The score fields below start as every new game starts them (resetScore).
    int roundsPlayed;
    int flashState = 0;
    int pace;
    int roundPoints;
    int roundTarget;
    int totalScore;
    float scoreBarHeight;
    SurfaceHandle backdropPicture;
    SurfaceHandle backPicture;
    SurfaceHandles<FocusCount> focusPictures;
    TileGrid tileGrid;
    BallRelease ballRelease;
    BonusBar bonusBar;
    SurfaceHandle cursorPicture;

private:
    void resetScore();
    void refillGrid();
    void drawScoreBars();
    void drawGridCursor();
    void drawProgressBar();
    void startTimedOverlays();
    void runTitleScreen();
    void drawFocusPicture();
    void drawFlash();
    void drawMouseCursor();
    void addTimedBall();
    void recordAchievementsCrossed(int totalBefore, int totalAfter);
};

// State kept beside the game for the frame's timed pieces.
extern Ticks nextBallTick;
extern int focusHighlightState;
extern Ticks focusHighlightEnd;
extern Ticks flashEnd;
extern int noiseRed;
extern int noiseGreen;
extern int noiseBlue;
extern Ticks titleEffectStart;
extern std::uint8_t introMusicStarted;

// The round's flash lasts this long from its first frame (its last frame,
// the first at or past the end, still draws it).
constexpr Ticks FlashLengthMs = 1300;

// Overlay states: 0 off, 1 asked for, 2 showing.
constexpr int OverlayOff = 0;
constexpr int OverlayAsked = 1;
constexpr int OverlayShowing = 2;
