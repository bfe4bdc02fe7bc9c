#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "base/Clock.h"
#include "board/Direction.h"
#include "board/Geometry.h"
#include "gfx/SurfaceHandle.h"

class Tile;

constexpr int BallKindCount = 8;
// Kinds 0..3 are minus balls of value 1..4, kinds 4..7 plus balls of value 1..4.
constexpr int FirstPlusKind = 4;
constexpr int BallBaseRate = 43;
constexpr int BallStartX = columnBallX(0);
constexpr int BallStartY = 72;

// One set of ball pictures shared by every ball, in kind order: m1..m4, p1..p4.
using BallPictures = SurfaceHandles<BallKindCount>;

class Ball {
public:
    // A new ball: random kind, held, not settled, at (43, 72).
    Ball();
    // Puts the ball back in the state of a newly built one, in place.
    void reinitialise();

    void setFalling(bool flag) { falling = flag ? 1 : 0; }
    void setPosition(int newX, int newY) {
        x = newX;
        y = newY;
    }
    bool isMinus() const { return minus != 0; }
    void setMinus(bool flag);
    void setSlowMode(bool flag);
    int value() const { return minus ? kind + 1 : kind - 3; }

    // Steps the ball when in play (a waiting ball settles, a falling one
    // moves and may land, collide or be lost), then draws it.
    void draw(SDL_Surface* target, const BallPictures& pictures);

    std::int32_t active = 1;
    std::int32_t x = BallStartX;
    std::int32_t y = BallStartY;
    std::int32_t kind = 0;
    std::int32_t rate = BallBaseRate;
    std::int32_t savedRate = BallBaseRate;
    std::uint8_t minus = 0;
    std::uint8_t falling = 0;
    std::int32_t direction = DirectionDown;
    std::int32_t stepSize = 1;
    std::int32_t lastDirection = DirectionNone;
    std::int32_t baseRate = BallBaseRate;
    std::uint8_t slowMode = 0;
    std::uint8_t settled = 0;
    Ticks lastMove = 0;

private:
    // The release column number 1..6 of x, or x itself off the columns.
    int column() const;
    // One motion step; true when the ball landed in a bin and scored, after
    // which the ball may have been rebuilt by the end of the round.
    bool step();
    void steer();
    void checkOppositeHit();
    std::int32_t tileKindUnder() const;
    Tile* tileUnder() const;
    void stepHeld();
    bool stepFalling();
    // Lands in a bin when at the bottom; true when the ball scored and must
    // not be touched again (the score may have rebuilt every ball).
    bool landInBin();
    void slowDown();
    void move();
};
