#include "balls/Ball.h"

#include "audio/SoundBank.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "gfx/Picture.h"
#include "gfx/Pixels.h"
#include "grid/TileGrid.h"
#include "release/BallRelease.h"

#include <algorithm>

namespace {

// A timed falling move that starts this low clears `settled`.
constexpr int SettlingClearanceLine = 71;
constexpr int SettlingPixels = 3;
constexpr Ticks SettlingIntervalMs = 10;
constexpr int LostCellRadiusSquared = LostCellRadius * LostCellRadius;
// The wider 30 finds the tile a hit kills even when the two balls meet near a cell's edge.
constexpr int DestroyedTileRadiusSquared = 30 * 30;
constexpr int MillisecondsPerSecond = 1000;
// Any value that is no tile kind.
constexpr std::int32_t NoTileKind = -1;

// The first cell whose centre lies within the radius of (x, y), or -1.
int firstCellWithin(int x, int y, int radiusSquared) {
    const TileGrid& grid = game().tileGrid;
    for (int i = 0; i < CellCount; ++i) {
        const TileGrid::Offset corner = grid.cellCorner(i);
        if (squaredDistanceToCellCentre(x, y, corner.x, corner.y) < radiusSquared) return i;
    }
    return -1;
}

// A probe outside the board surface counts as a wall.
bool isWall(int px, int py) {
    const SDL_Surface* surface = game().ballRelease.collisionSurface.get();
    if (surface == nullptr || px < 0 || py < 0 || px >= surface->w || py >= surface->h) return true;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(getPixel(surface, px, py), surface->format, &r, &g, &b);
    return r == 0 && g == 0 && b == 0;
}

}  // namespace

Ball::Ball() { reinitialise(); }

void Ball::reinitialise() {
    kind = randomRange(0, BallKindCount);
    x = BallStartX;
    y = BallStartY;
    rate = BallBaseRate;
    baseRate = BallBaseRate;
    savedRate = BallBaseRate;
    minus = kind < FirstPlusKind ? 1 : 0;
    falling = 0;
    settled = 0;
    slowMode = 0;
    stepSize = 1;
    lastDirection = DirectionNone;
    lastMove = 0;
    direction = DirectionDown;
    active = 1;
}

void Ball::setMinus(bool flag) {
    if (flag == isMinus()) return;
    kind += minus ? FirstPlusKind : -FirstPlusKind;
    minus = flag ? 1 : 0;
}

void Ball::setSlowMode(bool flag) {
    // A second slow motion while one runs must not save the lowered rate as the
    // one to go back to: the ball would stay slow for good once it ends.
    if (flag && !slowMode) savedRate = rate;
    if (!flag) rate = savedRate;
    slowMode = flag ? 1 : 0;
}

int Ball::column() const {
    for (int k = 0; k < ReleaseColumns; ++k) {
        if (x == columnBallX(k)) return columnNumberOf(k);
    }
    return x;
}

void Ball::draw(SDL_Surface* target, const BallPictures& pictures) {
    if (active == 0) return;
    // A landing is scored before the ball moves, so it lands where it stood.
    const int standingX = x;
    const int standingY = y;
    const std::int32_t standingKind = kind;
    const bool landed = step();
    // A ball that left play in this step is still drawn once, where it ended;
    // a landing that ended the round has rebuilt this ball in place, so the
    // ball is drawn as it landed, not as the new ball in its slot.
    const std::int32_t shownKind = landed ? standingKind : kind;
    if (shownKind < 0 || shownKind >= BallKindCount) return;
    SDL_Surface* const picture = pictures[static_cast<std::size_t>(shownKind)].get();
    drawPicture(picture, target, landed ? standingX : x, landed ? standingY : y);
}

bool Ball::step() {
    if (falling) return stepFalling();
    stepHeld();
    return false;
}

void Ball::stepHeld() {
    if (settled) return;
    const Ticks now = currentTicks();
    if (!tickReached(now, lastMove + SettlingIntervalMs)) return;
    const int columnNumber = column();
    // Off the six column positions column() hands back x itself, so an x of
    // 1 to 6 is no column number: only a result other than x is one.
    if (columnNumber != x) {
        const int queued = game().ballRelease.queuedCount(columnNumber);
        if (y < ReleaseLine - RestingStep * queued) y += SettlingPixels;
        else settled = 1;
    } else {
        settled = 1;
    }
    steer();
    lastMove = currentTicks();
}

bool Ball::stepFalling() {
    const Ticks due = lastMove + static_cast<Ticks>(MillisecondsPerSecond / std::max(rate, 1));
    if (!tickReached(currentTicks(), due)) return false;
    if (y >= SettlingClearanceLine) settled = 0;
    steer();
    // A ball lost here (a hit, a hole, a dead tile) is not stopped: it goes
    // through the rest of the step and makes its move, and is drawn once there.
    checkOppositeHit();
    if (tileKindUnder() == EmptySlot) {
        falling = 0;
        active = 0;
    }
    if (tileKindUnder() == DeadTile) {
        falling = 0;
        active = 0;
    }
    if (landInBin()) return true;
    if (y >= BinLine) active = 0;
    if (direction == DirectionNone) return false;  // steered again next frame, lastMove kept
    if (slowMode) slowDown();
    move();
    lastMove = currentTicks();
    return false;
}

bool Ball::landInBin() {
    if (y < BinLine) return false;
    const bool leftBin = inLeftBin(x);
    const bool rightBin = inRightBin(x);
    if (!leftBin && !rightBin) return false;
    // Plus balls belong in the left bin, minus balls in the right one.
    const bool right = leftBin ? !isMinus() : isMinus();
    soundBank().play(right ? SfxRight : SfxWrong);
    falling = 0;
    active = 0;
    Game& g = game();
    // The call may end the round and rebuild every ball: this one is not touched after it.
    g.setRoundPoints(g.roundPoints + (right ? value() : -value()));
    return true;
}

void Ball::slowDown() {
    if (direction != lastDirection) {
        lastDirection = direction;
        rate = baseRate;
        return;
    }
    if (--rate <= 0) rate = baseRate;
}

void Ball::move() {
    switch (direction) {
        case DirectionUp: y -= stepSize; break;
        case DirectionDown: y += stepSize; break;
        case DirectionLeft: x -= stepSize; break;
        case DirectionRight: x += stepSize; break;
        default: break;
    }
}

void Ball::steer() {
    const BallRelease::Box box = game().ballRelease.ballBox();
    const bool bottomLeftWall = isWall(x, y + box.h);
    const bool bottomRightWall = isWall(x + box.w - 1, y + box.h);
    if (!bottomLeftWall && !bottomRightWall) {
        direction = DirectionDown;
        return;
    }
    const bool leftWall = isWall(x - 1, y);
    const bool rightWall = isWall(x + box.w, y);
    if (leftWall && rightWall) direction = DirectionNone;
    else if (leftWall) direction = DirectionRight;
    else if (rightWall) direction = DirectionLeft;
    // Track on both sides: the ball keeps its direction.
}

void Ball::checkOppositeHit() {
    // Hits between balls count only inside the grid.
    if (y < GridOriginY) return;
    if (!game().ballRelease.destroyTouching(!isMinus(), x, y)) return;
    soundBank().play(SfxTileDestroyed);
    active = 0;
    if (Tile* tile = tileUnder()) tile->setKind(DeadTile);
}

std::int32_t Ball::tileKindUnder() const {
    const int cell = firstCellWithin(x, y, LostCellRadiusSquared);
    return cell == -1 ? NoTileKind : game().tileGrid.tile(cell).kind();
}

Tile* Ball::tileUnder() const {
    const int cell = firstCellWithin(x, y, DestroyedTileRadiusSquared);
    return cell == -1 ? nullptr : &game().tileGrid.tile(cell);
}
