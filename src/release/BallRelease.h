#pragma once
#include "balls/Ball.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <array>
#include <cstdint>

constexpr int ReleaseColumns = 6;
constexpr int BallsPerColumn = 15;
// The top edge of the grid: a ball above it is still queued in its column.
constexpr int ReleaseLine = 88;
constexpr int MostQueuedBalls = 5;

using BallColumn = std::array<Ball, BallsPerColumn>;

// The x of the balls of column index k (0..5).
constexpr int columnBallX(int columnIndex) { return 43 + 59 * columnIndex; }

// The six release columns above the grid. They own every ball of the game.
class BallRelease {
public:
    BallRelease();
    BallRelease(const BallRelease&) = delete;
    BallRelease& operator=(const BallRelease&) = delete;

    // Every ball back to a new one, in place, and every column alive with one
    // waiting ball. Safe while a ball of the old set is being stepped.
    void resetColumns();
    // Active balls of column number 1..6 whose y is above the release line.
    int queuedCount(int columnNumber) const;

    void startRelease();
    void stopRelease();
    void addBall(int columnNumber);
    bool destroyTouching(bool minusFlag, int x, int y);
    void shiftBallsWithTile(int tileX, int tileY, int direction);
    void clearSelectedColumn();
    void setQueuedMinus(bool minusFlag);
    void setSlowMode(bool on);

    void moveSelection(int direction);
    void mouseButton(int released);

    void draw(SDL_Surface* target);

    struct Box {
        int w;
        int h;
    };
    // The box of every ball: the size of the first ball picture.
    Box ballBox() const { return box; }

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

    BallPictures ballSprites;
    Box box{17, 17};
};

// The moment of the last addBall that passed the 800 ms gate, for the whole run.
extern Ticks lastAddTick;
