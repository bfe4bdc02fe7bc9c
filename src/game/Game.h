#pragma once
#include "app/Clock.h"
#include "board/Geometry.h"
#include "bonus/BonusBar.h"
#include "grid/TileGrid.h"
#include "release/BallRelease.h"

#include <SDL.h>

#include <array>
#include <cstdint>

constexpr int ScreenDepth = 16;
constexpr int FocusCount = 3;

// The game singleton: the back buffer every frame is drawn into, the score,
// round and difficulty of the game in progress, and the three board panels.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void newGame();
    void refillGrid();
    void startFocusHighlight();

    void composeFrame();
    void drawScoreBars();
    void setRoundPoints(int points);

    SDL_Surface* backBuffer = nullptr;
    int difficulty = 0;
    int roundsPlayed = 0;
    int flashState = 0;
    int pace = 10;
    int roundPoints = 0;
    int roundTarget = 16;
    int totalScore = 0;
    float scoreBarHeight = 0.0f;
    SDL_Surface* backdropPicture = nullptr;
    SDL_Surface* backPicture = nullptr;
    std::array<SDL_Surface*, FocusCount> focusPictures{};
    TileGrid tileGrid;
    BallRelease ballRelease;
    BonusBar bonusBar;
    SDL_Surface* cursorPicture = nullptr;

private:
    void drawGridCursor();
    void drawProgressBar();
    void startTimedOverlays();
    void runTitleScreen();
    void drawFocusPicture();
    void drawFlash();
    void drawMouseCursor();
    void presentFrame();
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

// Overlay states: 0 off, 1 asked for, 2 showing.
constexpr int OverlayOff = 0;
constexpr int OverlayAsked = 1;
constexpr int OverlayShowing = 2;
