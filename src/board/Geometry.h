#pragma once
// Where the board lies on the 398 x 558 screen: the grid, the release
// columns above it, the balls and the fall zone below it. The game, the
// asset generator and the tests all read these numbers from here.
#include <cstdint>

constexpr int ScreenWidth = 398;
constexpr int ScreenHeight = 558;
// The bits of each pixel of the game's frame (RGB 565), whatever the window's.
constexpr int ScreenDepth = 16;

// The tile grid: six by six cells of 59 pixels from (20, 88).
constexpr int GridColumns = 6;
constexpr int GridRows = 6;
constexpr int CellCount = GridColumns * GridRows;
constexpr int CellSize = 59;
constexpr int GridOriginX = 20;
constexpr int GridOriginY = 88;
constexpr int GridRight = GridOriginX + CellSize * GridColumns - 1;  // 373
constexpr int GridBottom = GridOriginY + CellSize * GridRows - 1;    // 441

// The top edge of the grid: a ball above it is still queued in its column.
constexpr int ReleaseLine = GridOriginY;

// Every ball is 17 x 17; queued balls rest one ball high above each other.
constexpr int BallSize = 17;
constexpr int RestingStep = BallSize;

// Release column k (0..5) holds its balls at x = 43 + 59k, the middle of the
// cell below; its chute is a ball wide and runs from the screen's top to the grid.
constexpr int ReleaseColumns = 6;
constexpr int FirstColumnX = 43;
constexpr int columnBallX(int columnIndex) { return FirstColumnX + CellSize * columnIndex; }

// Where the game names a release column by number (a ball called into it, the
// balls queued in it) it counts 1..6; the column arrays count from index 0.
constexpr int FirstColumnNumber = 1;
constexpr int LastColumnNumber = FirstColumnNumber + ReleaseColumns - 1;
// One past the last number: the high end of a half-open random range.
constexpr int PastLastColumnNumber = LastColumnNumber + 1;
constexpr bool isColumnNumber(int number) { return number >= FirstColumnNumber && number <= LastColumnNumber; }
constexpr int columnIndexOf(int number) { return number - FirstColumnNumber; }
constexpr int columnNumberOf(int columnIndex) { return columnIndex + FirstColumnNumber; }

// Below the grid the balls fall on into the bins or the drain; a ball leaves
// play at y 463, and its probes reach 17 rows further down. The generator
// keeps everything down to this row track.
constexpr int FallZoneBottom = 492;

// A falling ball leaves play once its top reaches the bin line: left of x 80
// it has landed in the left bin, right of x 330 in the right one, and in
// between it is in the drain, where it scores nothing.
constexpr int BinLine = 463;
constexpr int LeftBinRightEdge = 80;
constexpr int RightBinLeftEdge = 330;
constexpr bool inLeftBin(int x) { return x < LeftBinRightEdge; }
constexpr bool inRightBin(int x) { return x > RightBinLeftEdge; }

// 28, not the 30 of half a cell: measured from the ball's corner, a ball
// drops out only once it is well over an empty slot or a dead tile.
constexpr int LostCellRadius = 28;

// Distance tests measure from a cell's centre: its corner plus this much.
constexpr int CellCentreOffset = 30;

// Balls ride along with a dragged tile when near a point one pixel up and
// left of the centre that the other radius tests use: the game's own rule.
constexpr int RideCentreInset = CellCentreOffset - 1;

// The squared distance between two points of the screen.
constexpr std::int32_t squaredDistance(int ax, int ay, int bx, int by) {
    const std::int32_t dx = ax - bx;
    const std::int32_t dy = ay - by;
    return dx * dx + dy * dy;
}

// The squared distance from (x, y) to the centre of the cell whose top-left
// corner is on screen at (cellLeft, cellTop). "Truncated distance below r" is
// exactly "squared distance below r * r", so every radius test of the board
// compares this with a squared radius.
constexpr std::int32_t squaredDistanceToCellCentre(int x, int y, int cellLeft, int cellTop,
                                                   int centreInset = CellCentreOffset) {
    return squaredDistance(x, y, cellLeft + centreInset, cellTop + centreInset);
}
