/*
 * Runs a board of sliding tiles that can be played with the cursor keys or the mouse. The
 * constructor loads the pictures, works out each cell's corner and fills the board; fill can then
 * lay out a new one. A move rewrites the kinds of two cells, while the Tile objects stay in their
 * places in the array. Keys act through cursor, and the mouse acts through the drag fields, which
 * mouseButton sets and mouseMove reads, so a press must come before a motion can drag anything.
 */
#include "grid/TileGrid.h"

#include "base/AssetList.h"
#include "base/Pointer.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "gfx/Picture.h"

namespace {

constexpr const char* TilePicturePaths[TilePictureCount] = {
    "sprites\\squares\\1.bmp", "sprites\\squares\\2.bmp", "sprites\\squares\\3.bmp", "sprites\\squares\\4.bmp",
    "sprites\\squares\\5.bmp", "sprites\\squares\\6.bmp", "sprites\\squares\\7.bmp", "sprites\\squares\\dead.bmp",
};
constexpr const char* GridPicturePath = "sprites\\grid.bmp";
constexpr const char* GridOverlayPath = "sprites\\grido.bmp";

constexpr int FirstEmptyCount = 6;
// The upper bound is not itself drawn: a new board gets 6, 7 or 8 empty picks, and fewer empty
// cells when picks repeat.
constexpr int PastLastEmptyCount = 9;
// Fills pick their empty and dead cells among 0..34: the bottom-right cell
// always keeps a path tile.
constexpr int PickableCells = CellCount - 1;
constexpr int CellPickRadius = 30;
constexpr int DragReachRadius = 80;
// The board's radius tests truncate the distance: below r is below r * r squared.
constexpr int CellPickRadiusSquared = CellPickRadius * CellPickRadius;
constexpr int DragReachRadiusSquared = DragReachRadius * DragReachRadius;

struct CursorStep {
    int step;
    bool valid;
};

CursorStep cursorStep(int direction) {
    switch (direction) {
        case DirectionUp: return {-GridColumns, true};
        case DirectionDown: return {GridColumns, true};
        case DirectionLeft: return {-1, true};
        case DirectionRight: return {1, true};
        default: return {0, false};
    }
}

// One bound is enough, as a step can only leave the board on the side it heads for: up from cell 3
// gives -3, down from 33 gives 39.
bool inRange(int direction, int cell) {
    return (direction == DirectionUp || direction == DirectionLeft) ? cell >= 0 : cell <= CellCount - 1;
}

}  // namespace

void addTileGridAssets(AssetPaths& paths) {
    paths.insert(paths.end(), std::begin(TilePicturePaths), std::end(TilePicturePaths));
    paths.insert(paths.end(), {GridPicturePath, GridOverlayPath});
}

TileGrid::TileGrid() {
    for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i].reset(loadKeyedPicture(TilePicturePaths[i]));
    gridPicture.reset(loadKeyedPicture(GridPicturePath));
    gridOverlay.reset(loadKeyedPicture(GridOverlayPath));
    for (int i = 0; i < CellCount; ++i) {
        tilePos[static_cast<std::size_t>(i)] = {CellSize * (i % GridColumns), CellSize * (i / GridColumns)};
    }
    fill(randomRange(FirstEmptyCount, PastLastEmptyCount), 0);
}

void TileGrid::fill(int emptyCount, int deadCount) {
    for (int i = 0; i < CellCount; ++i) {
        tile(i).setKind(randomRange(FirstPathKind, PathKindCount));
        tile(i).place(i, *this);
    }
    for (int n = 0; n < emptyCount; ++n) {
        const int j = randomRange(0, PickableCells);
        tile(j).setKind(EmptySlot);
        tile(j).place(j, *this);
    }
    // Dead tiles come last, so they may land on cells just made empty.
    for (int n = 0; n < deadCount; ++n) {
        const int j = randomRange(0, PickableCells);
        tile(j).setKind(DeadTile);
        tile(j).place(j, *this);
    }
}

TileGrid::Offset TileGrid::cellCorner(int index) const {
    const Offset& pos = tilePos[static_cast<std::size_t>(index)];
    return {originX + pos.x, originY + pos.y};
}

int TileGrid::tileIndexAt(int x, int y) const {
    for (int i = 0; i < CellCount; ++i) {
        const Offset corner = cellCorner(i);
        // The test is on squares: 29 pixels off gives 841, under 900, and 30 gives 900, which
        // misses. A cell's corners lie outside its circle, so a point inside the board can still
        // give -1.
        if (squaredDistanceToCellCentre(x, y, corner.x, corner.y) < CellPickRadiusSquared) return i;
    }
    return -1;
}

void TileGrid::moveCursor(int direction) {
    const CursorStep s = cursorStep(direction);
    if (!s.valid) return;
    // Jumps over dead tiles and empty slots; may end on one next to the edge.
    for (int next = cursor + s.step; inRange(direction, next); next += s.step) {
        cursor = next;
        if (isPathKind(tile(next).kind())) return;
    }
}

void TileGrid::slideTile(int direction) {
    const CursorStep s = cursorStep(direction);
    if (!s.valid) return;
    const int next = cursor + s.step;
    // The range test must come first, since it keeps tile from being indexed outside the array.
    if (inRange(direction, next) && tile(next).kind() == EmptySlot) {
        tile(next).setKind(tile(cursor).kind());
        tile(cursor).setKind(EmptySlot);
    }
    // Runs whether or not a tile slid. After a slide the next cell holds the moved kind, so for a
    // path tile the cursor stops there and follows it; otherwise this is a plain cursor move.
    moveCursor(direction);
}

void TileGrid::mouseButton(ButtonAction action) {
    if (action == ButtonAction::Released) {
        // Cell 0 is a real cell, so dragging alone tells whether dragKind and dragSource mean
        // anything.
        dragging = 0;
        dragKind = 0;
        dragSource = 0;
        return;
    }
    const PointerPosition pointer = currentPointer();
    const int cell = tileIndexAt(pointer.x, pointer.y);
    if (cell == -1 || !isPathKind(tile(cell).kind())) return;
    // A second press during a drag keeps the kind and cell of the first.
    if (!dragging) {
        dragKind = tile(cell).kind();
        dragSource = cell;
    }
    dragging = 1;
}

void TileGrid::mouseMove() {
    const PointerPosition pointer = currentPointer();
    if (dragging) dragHeldTile(pointer.x, pointer.y);
    else hoverCursor(pointer.x, pointer.y);
}

void TileGrid::dragHeldTile(int mx, int my) {
    const int target = tileIndexAt(mx, my);
    if (target == -1 || target == dragSource) return;
    if (tile(target).kind() != EmptySlot) return;
    const Tile::Position source = tile(dragSource).position();
    // Squared, a neighbour is 59 * 59 = 3481, under 6400; a diagonal is 6962 and is refused.
    const Tile::Position destination = tile(target).position();
    // Only the four orthogonal neighbours, 59 pixels away; diagonals are about 83.
    if (squaredDistance(source.x, source.y, destination.x, destination.y) >= DragReachRadiusSquared) return;
    // Balls ride along on sideways moves only.
    if (destination.x < source.x) game().ballRelease.shiftBallsWithTile(source.x, source.y, DirectionLeft);
    if (destination.x > source.x) game().ballRelease.shiftBallsWithTile(source.x, source.y, DirectionRight);
    tile(dragSource).setKind(EmptySlot);
    // The kind recorded at the press: a tile killed while held arrives alive.
    tile(target).setKind(dragKind);
    // The drag goes on from the new cell, so one hold can take a tile through several empty cells,
    // one for each motion.
    dragSource = target;
}

void TileGrid::hoverCursor(int mx, int my) {
    for (int i = 0; i < CellCount; ++i) {
        const Offset corner = cellCorner(i);
        // Without a path tile under the pointer the cursor stays where it was, so keys carry on
        // from the last tile.
        if (squaredDistanceToCellCentre(mx, my, corner.x, corner.y) < CellPickRadiusSquared &&
            isPathKind(tile(i).kind())) {
            cursor = i;
            return;
        }
    }
}

void TileGrid::draw(SDL_Surface* target) const {
    drawPicture(gridPicture.get(), target, originX, originY);
    for (const Tile& t : tiles) t.draw(pictures, target, originX, originY);
    drawPicture(gridOverlay.get(), target, originX, originY);
}
