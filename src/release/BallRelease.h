#pragma once
#include "balls/Ball.h"
#include "base/PanelInput.h"
#include "board/Geometry.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <array>
#include <cstdint>

constexpr int BallsPerColumn = 15;
constexpr int MostQueuedBalls = 5;

// Where slot i of a column is placed at a reset, one ball above the other:
// 71, 54, 37, 20, 3, then off the screen's top.
constexpr int ColumnHomeY = 71;
constexpr int columnHomeY(int slot) { return ColumnHomeY - RestingStep * slot; }
// A ball whose bottom edge is above this row is put back on hold when a
// release stops.
constexpr int HoldLine = 104;

using BallColumn = std::array<Ball, BallsPerColumn>;

// The six release columns above the grid. They own every ball of the game.
class BallRelease {
public:
    BallRelease();
    BallRelease(const BallRelease&) = delete;
    BallRelease& operator=(const BallRelease&) = delete;

    // Every ball back to a new one, in place, and every column alive with one
    // waiting ball. Safe while a ball of the old set is being stepped.
    void resetColumns();
    // Active balls of the numbered column whose y is above the release line.
    int queuedCount(int columnNumber) const;

    void startRelease();
    void stopRelease();
    void addBall(int columnNumber);
    bool destroyTouching(bool minusFlag, int x, int y);
    void shiftBallsWithTile(int tileX, int tileY, int direction);
    void clearSelectedColumn();
    void setQueuedMinus(bool minusFlag);
    void setSlowMode(bool on);

    void moveSelection(SelectionStep step);
    void mouseButton(ButtonAction action);

    // For what is shown around the game: whether the exit of a column
    // (index 0..5) lets its balls go, and whether the column is being let go
    // now, its balls above the hold line falling.
    bool exitOpen(int columnIndex) const;
    bool heldOpen(int columnIndex) const;

    // Also steps the game: every ball in play moves (and may land, collide
    // or be lost, ending the round), and once no column is alive it ends the game.
    void draw(SDL_Surface* target);

    struct Box {
        int w;
        int h;
    };
    // The box of every ball: the size of the first ball picture.
    Box ballBox() const { return box_; }
    // The ball pictures, for what is shown around the game (the help).
    const BallPictures& ballPictures() const { return ballSprites_; }

    // The copy of the board the balls steer by; read with collisionSurface.get().
    SurfaceHandle collisionSurface;
    std::array<BallColumn, ReleaseColumns> columns;
    int selectedColumn = 0;
    std::array<std::uint8_t, ReleaseColumns> columnAlive{};
    SurfaceHandle deadColumnPicture;
    SurfaceHandle gameOverPicture;
    SurfaceHandle highlightPicture;
    int highlightX = 0;
    std::uint8_t highlightShown = 0;

private:
    bool exitClosedForDrawing() const;
    bool anyColumnAlive() const;
    void enterGameOver(SDL_Surface* target);

    BallPictures ballSprites_;
    Box box_{BallSize, BallSize};
};

// The moment of the last addBall that passed the 800 ms gate, for the whole run.
extern Ticks lastAddTick;
