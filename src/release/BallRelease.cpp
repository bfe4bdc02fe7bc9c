/*
 * Runs the queues of balls over the release columns and decides when the game is lost. addBall
 * fills free slots until a column is overfull and dies; startRelease and stopRelease only switch
 * falling flags, and the movement itself happens in draw, which steps the balls against a copy of
 * the board. Once no column is alive, draw ends the game through enterGameOver. Methods given a
 * column number convert it with columnIndexOf, while selectedColumn and the internal helpers work
 * with indexes from 0.
 */
#include "release/BallRelease.h"

#include "audio/SoundBank.h"
#include "base/AssetList.h"
#include "base/Clock.h"
#include "base/GameTap.h"
#include "base/Pointer.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "board/Layout.h"
#include "game/Game.h"
#include "game/HighScore.h"
#include "gfx/Picture.h"
#include "gfx/SurfaceCopy.h"
#include "menu/Menu.h"

// One gate for all columns together. resetColumns leaves it alone, so it carries over from round
// to round.
Ticks lastAddTick = 0;

namespace {

constexpr const char* BallPicturePaths[BallKindCount] = {
    "sprites\\balls\\m1.bmp", "sprites\\balls\\m2.bmp", "sprites\\balls\\m3.bmp", "sprites\\balls\\m4.bmp",
    "sprites\\balls\\p1.bmp", "sprites\\balls\\p2.bmp", "sprites\\balls\\p3.bmp", "sprites\\balls\\p4.bmp",
};
constexpr const char* DeadColumnPicturePath = "sprites/deadrelease.bmp";
constexpr const char* GameOverPicturePath = "sprites/gameover.bmp";
constexpr const char* HighlightPicturePath = "sprites/focus/br.bmp";

constexpr int ExitProbeY = 128;
constexpr int PlacedSlots = 5;
constexpr Ticks AddBallGateMs = 800;
constexpr int PaceRisePerDeadColumn = 10;
// Squared, so below 100 means within 9 whole pixels: two balls must all but overlap to destroy each other.
constexpr int HitRadiusSquared = 100;
// Squared, not 30 * 30: below 961 means within 30 whole pixels, half a cell, so every ball on the tile rides along.
constexpr int RideRadiusSquared = 961;

constexpr int OpenMarkerHeight = 15;
constexpr int ClosedBarHeight = 4;
constexpr Uint8 OpenMarkerRed = 226;
constexpr Uint8 OpenMarkerGreen = 92;
constexpr Uint8 OpenMarkerBlue = 92;
constexpr int HighlightOffsetX = 6;
constexpr int HighlightY = 5;

// The mouse areas of the columns, bounds included.
struct MouseArea {
    int left;
    int right;
};
// The areas do not touch: x 77 belongs to column 0 and x 83 to column 1, while 78 to 82 belong to
// none.
constexpr MouseArea ColumnAreas[ReleaseColumns] = {{25, 77}, {83, 138}, {144, 199}, {202, 257}, {261, 316}, {320, 375}};
constexpr int AreaTop = 1;
constexpr int AreaBottom = 88;

int areaUnder(PointerPosition p) {
    if (p.y < AreaTop || p.y > AreaBottom) return -1;
    for (int k = 0; k < ReleaseColumns; ++k) {
        if (p.x >= ColumnAreas[k].left && p.x <= ColumnAreas[k].right) return k;
    }
    return -1;
}

// A probe that hits no cell counts as an empty slot, so callers need no separate case for -1.
TileKind exitKind(int columnIndex) {
    const TileGrid& grid = game().tileGrid;
    const int cell = grid.tileIndexAt(columnBallX(columnIndex), ExitProbeY);
    return cell == -1 ? EmptySlot : grid.tile(cell).kind();
}

void fillRect(SDL_Surface* target, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    Rect area = makeRect(x, y, w, h);
    SDL_FillRect(target, asSdlRect(&area), SDL_MapRGB(target->format, r, g, b));
}

}  // namespace

void addBallReleaseAssets(AssetPaths& paths) {
    paths.insert(paths.end(), std::begin(BallPicturePaths), std::end(BallPicturePaths));
    paths.insert(paths.end(), {DeadColumnPicturePath, GameOverPicturePath, HighlightPicturePath});
}

BallRelease::BallRelease() {
    collisionSurface.reset(SDL_CreateRGBSurface(SDL_HWSURFACE, ScreenWidth, ScreenHeight, ScreenDepth, 0, 0, 0, 0));
    columnAlive.fill(1);
    deadColumnPicture.reset(loadPicture(DeadColumnPicturePath));
    highlightPicture.reset(loadKeyedPicture(HighlightPicturePath));
    gameOverPicture.reset(loadKeyedPicture(GameOverPicturePath));
    for (std::size_t i = 0; i < ballSprites_.size(); ++i) ballSprites_[i].reset(loadKeyedPicture(BallPicturePaths[i]));
    // If the first picture did not load, the box keeps its initial BallSize by BallSize.
    if (ballSprites_[0] != nullptr) box_ = Box{ballSprites_[0]->w, ballSprites_[0]->h};
    // The balls themselves were built with the object, in column order.
    for (int k = 0; k < ReleaseColumns; ++k) {
        for (int i = 0; i < PlacedSlots; ++i) columns[k][i].setPosition(columnBallX(k), columnHomeY(i));
    }
}

// Leaves selectedColumn, the highlight and lastAddTick as they were; only the balls and the alive
// flags start afresh.
void BallRelease::resetColumns() {
    // Rebuilt in place: a round can end while a ball of the old set is in its step.
    for (BallColumn& column : columns) {
        for (Ball& ball : column) ball.reinitialise();
    }
    columnAlive.fill(1);
    for (int k = 0; k < ReleaseColumns; ++k) {
        for (int i = 0; i < BallsPerColumn; ++i) {
            columns[k][i].setPosition(columnBallX(k), columnHomeY(i));
            columns[k][i].active = 0;
        }
    }
    // Slot 0 is the lowest place, y 71, so the one waiting ball of each column sits nearest the
    // exit.
    for (BallColumn& column : columns) column[0].active = 1;
}

// A ball already falling still counts until its y reaches the release line. A number that names no
// column gives 0.
int BallRelease::queuedCount(int columnNumber) const {
    if (!isColumnNumber(columnNumber)) return 0;
    int count = 0;
    for (const Ball& ball : columns[columnIndexOf(columnNumber)]) {
        if (ball.active == 1 && ball.y < ReleaseLine) ++count;
    }
    return count;
}

void BallRelease::startRelease() {
    const int k = selectedColumn;
    if (!columnAlive[k]) return;
    // An empty slot does not close the exit: the balls fall into it and are lost.
    if (closesRelease(exitKind(k))) return;
    // Every slot is marked, empty ones included. addBall clears the mark when it fills a slot, so
    // a ball added during a release starts on hold.
    for (Ball& ball : columns[k]) ball.setFalling(true);
}

// Goes through all columns, because the selection may have moved to another one since the release
// began. Balls whose bottom edge has reached the hold line keep falling.
void BallRelease::stopRelease() {
    for (BallColumn& column : columns) {
        for (Ball& ball : column) {
            if (ball.y + BallSize < HoldLine) ball.setFalling(false);
        }
    }
}

void BallRelease::addBall(int columnNumber) {
    const Ticks now = currentTicks();
    if (!tickPassed(now, lastAddTick + AddBallGateMs)) return;
    // The moment is taken before the column is checked, so a call for a dead or unknown column
    // also uses up the gate. After a call at 1000 passes, one at 1500 is dropped whichever column
    // it names.
    lastAddTick = now;
    if (!isColumnNumber(columnNumber)) return;
    const int k = columnIndexOf(columnNumber);
    if (!columnAlive[k]) return;
    // With five balls waiting, the next one kills the column instead of joining it: 5 >= 5. The
    // balls already in it are left as they are.
    if (queuedCount(columnNumber) >= MostQueuedBalls) {
        soundBank().play(SfxReleaseDestroyed);
        columnAlive[k] = 0;
        game().raisePace(PaceRisePerDeadColumn);
        return;
    }
    // Takes the first inactive slot, so slot order says nothing about height once slots are
    // reused. If all fifteen are in play, no ball is added.
    for (Ball& ball : columns[k]) {
        if (ball.active) continue;
        ball.setPosition(columnBallX(k), 0);
        ball.active = 1;
        ball.setFalling(false);
        ball.settled = 0;
        soundBank().play(SfxNewBall);
        return;
    }
}

// minusFlag is the sign of the balls to destroy, not of the one asking: an active ball that passed
// its own sign and place would match itself. All balls in reach go, not just the nearest.
bool BallRelease::destroyTouching(bool minusFlag, int x, int y) {
    bool destroyed = false;
    for (BallColumn& column : columns) {
        for (Ball& ball : column) {
            if (ball.active && ball.isMinus() == minusFlag &&
                squaredDistance(x, y, ball.x, ball.y) < HitRadiusSquared) {
                ball.active = 0;
                destroyed = true;
            }
        }
    }
    return destroyed;
}

// tileX and tileY are relative to the grid's origin and must give the cell the balls are still on,
// before the move. Each call shifts the riders a whole cell at once, so it belongs to one tile
// move only.
void BallRelease::shiftBallsWithTile(int tileX, int tileY, int direction) {
    const TileGrid& grid = game().tileGrid;
    const int cellLeft = grid.originX + tileX;
    const int cellTop = grid.originY + tileY;
    for (BallColumn& column : columns) {
        for (Ball& ball : column) {
            if (!ball.active) continue;
            if (squaredDistanceToCellCentre(ball.x, ball.y, cellLeft, cellTop, RideCentreInset) >= RideRadiusSquared) {
                continue;
            }
            switch (direction) {
                case DirectionUp: ball.y -= CellSize; break;
                case DirectionDown: ball.y += CellSize; break;
                case DirectionLeft: ball.x -= CellSize; break;
                case DirectionRight: ball.x += CellSize; break;
                default: break;
            }
        }
    }
}

void BallRelease::clearSelectedColumn() {
    const int k = selectedColumn;
    for (int i = 0; i < BallsPerColumn; ++i) {
        Ball& ball = columns[k][i];
        // A ball whose bottom edge is past the release line is already on its way and stays in
        // play. The rest return to their home places, empty slots too; a dead column stays dead.
        if (ball.y + BallSize > ReleaseLine) continue;
        ball.setPosition(columnBallX(k), columnHomeY(i));
        ball.active = 0;
    }
}

void BallRelease::setQueuedMinus(bool minusFlag) {
    for (Ball& ball : columns[selectedColumn]) {
        // Balls past the release line keep their sign.
        if (ball.active && ball.y < ReleaseLine) ball.setMinus(minusFlag);
    }
}

void BallRelease::setSlowMode(bool on) {
    for (BallColumn& column : columns) {
        // Empty slots get the mode as well, since addBall does not set it when it fills one.
        for (Ball& ball : column) ball.setSlowMode(on);
    }
}

// Stops at both ends without wrapping. Dead columns can be selected; startRelease refuses them.
void BallRelease::moveSelection(SelectionStep step) {
    if (step == SelectionStep::Previous && selectedColumn > 0) --selectedColumn;
    else if (step == SelectionStep::Next && selectedColumn < ReleaseColumns - 1) ++selectedColumn;
}

void BallRelease::mouseButton(ButtonAction action) {
    const int k = areaUnder(currentPointer());
    if (k != -1) {
        if (!columnAlive[k]) return;
        selectedColumn = k;
        highlightX = ColumnAreas[k].left;
    } else {
        // Off the areas, a press and a release of the button do the same: both stop the balls and
        // hide the highlight.
        stopRelease();
        highlightShown = 0;
        return;
    }
    if (action == ButtonAction::Pressed) {
        startRelease();
        // Shown even when startRelease refused because the exit is closed.
        highlightShown = 1;
    } else {
        stopRelease();
        highlightShown = 0;
    }
}

bool BallRelease::exitOpen(int columnIndex) const { return !closesRelease(exitKind(columnIndex)); }

bool BallRelease::heldOpen(int columnIndex) const {
    if (columnIndex < 0 || columnIndex >= ReleaseColumns) return false;
    for (const Ball& ball : columns[static_cast<std::size_t>(columnIndex)]) {
        // Does not ask whether the ball is active: startRelease marks empty slots too, and one
        // parked above the hold line is enough to make the column count as held open.
        if (ball.falling && ball.y + BallSize < HoldLine) return true;
    }
    return false;
}

// Stricter than exitOpen: over an empty slot the exit is drawn closed, although startRelease would
// let the balls go and be lost there.
bool BallRelease::exitClosedForDrawing() const {
    const TileKind kind = exitKind(selectedColumn);
    return closesRelease(kind) || kind == EmptySlot;
}

bool BallRelease::anyColumnAlive() const {
    for (const std::uint8_t alive : columnAlive) {
        if (alive) return true;
    }
    return false;
}

void BallRelease::draw(SDL_Surface* target) {
    Menu& theMenu = menu();
    // While the game over menu is open nothing below runs, so the balls stand still.
    if (theMenu.isOpen() && theMenu.gameOverMode) {
        drawPicture(gameOverPicture.get(), target, screenRect.x, screenRect.y);
        return;
    }
    // Has to come before the marker, the balls and the bar are drawn, or they would be in the
    // picture the balls steer by.
    copyWholeSurface(target, collisionSurface.get());
    const int k = selectedColumn;
    // Read once, before the balls move, so that exactly one of the marker and the bar is drawn
    // even if a step changes the board.
    const bool exitClosed = exitClosedForDrawing();
    if (!exitClosed) {
        fillRect(target, columnBallX(k), ReleaseLine, BallSize, OpenMarkerHeight, OpenMarkerRed, OpenMarkerGreen,
                 OpenMarkerBlue);
    }
    // A round that ends in this loop resets the columns in place; the loop
    // then goes on with the new balls from the next slot.
    for (BallColumn& column : columns) {
        for (Ball& ball : column) ball.draw(target, ballSprites_);
    }
    // Drawn after the balls, so the picture covers those left at the top of a dead column.
    for (int c = 0; c < ReleaseColumns; ++c) {
        if (!columnAlive[c]) drawPicture(deadColumnPicture.get(), target, DeadColumnFirstX + CellSize * c, 0);
    }
    if (highlightShown) drawPicture(highlightPicture.get(), target, highlightX + HighlightOffsetX, HighlightY);
    if (exitClosed) fillRect(target, columnBallX(k), ReleaseLine, BallSize, ClosedBarHeight, 0, 0, 0);
    if (anyColumnAlive()) return;
    enterGameOver(target);
}

void BallRelease::enterGameOver(SDL_Surface* target) {
    Menu& theMenu = menu();
    // With a menu already open only the picture is drawn, which keeps the score and the sound to
    // one time per game over.
    if (!theMenu.isOpen()) {
        tapGameOverReached();
        // A lesson of "First steps" keeps no score.
        if (!lessonGameInProgress()) recordHighScore(game().totalScore);
        // Opening the menu is what makes the test above fail on the next call.
        theMenu.openAtGameOver();
        soundBank().play(SfxBang);
    }
    drawPicture(gameOverPicture.get(), target, screenRect.x, screenRect.y);
}
