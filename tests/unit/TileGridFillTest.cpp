// The random fill of the grid: counts are picks with repetition over cells
// 0..34, dead tiles last.
#include "base/Random.h"
#include "grid/TileGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Census {
    int empty = 0;
    int dead = 0;
    int path = 0;
};

Census countKinds(const TileGrid& grid) {
    Census c;
    for (int i = 0; i < CellCount; ++i) {
        const TileKind kind = grid.tile(i).kind();
        if (kind == EmptySlot) ++c.empty;
        else if (kind == DeadTile) ++c.dead;
        else if (isPathKind(kind)) ++c.path;
    }
    return c;
}

TEST(TileGridFill, CountsAreUpperBoundsAndTheLastCellAlwaysKeepsAPathTile) {
    seedGameRand(7);
    TileGrid grid;  // pictures are missing here: the grid works without them
    bool sawFewerEmptyThanAsked = false;
    for (int run = 0; run < 2000; ++run) {
        grid.fill(6, 0);
        const Census six = countKinds(grid);
        EXPECT_GE(six.empty, 1);
        EXPECT_LE(six.empty, 6);
        EXPECT_EQ(six.dead, 0);
        EXPECT_EQ(six.path, CellCount - six.empty);
        EXPECT_TRUE(isPathKind(grid.tile(CellCount - 1).kind()));

        grid.fill(3, 10);
        const Census mixed = countKinds(grid);
        EXPECT_LE(mixed.empty, 3);
        EXPECT_LE(mixed.dead, 10);
        EXPECT_GE(mixed.dead, 1);
        EXPECT_TRUE(isPathKind(grid.tile(CellCount - 1).kind()));
        sawFewerEmptyThanAsked |= mixed.empty < 3;
    }
    // Dead tiles are placed last and may land on cells just made empty.
    EXPECT_TRUE(sawFewerEmptyThanAsked);
}

TEST(TileGridFill, EveryTileKeepsItsCellPlace) {
    TileGrid grid;
    grid.fill(8, 5);
    for (int i = 0; i < CellCount; ++i) {
        EXPECT_EQ(grid.tile(i).index, i);
        EXPECT_EQ(grid.tile(i).position().x, CellSize * (i % GridColumns));
        EXPECT_EQ(grid.tile(i).position().y, CellSize * (i / GridColumns));
    }
}

TEST(TileGridFill, CountsOfZeroOrLessPickNothing) {
    TileGrid grid;
    grid.fill(0, -3);
    const Census c = countKinds(grid);
    EXPECT_EQ(c.path, CellCount);
}

TEST(TileIndexAt, PicksTheLowestCellWithinTwentyNinePixels) {
    TileGrid grid;
    EXPECT_EQ(grid.tileIndexAt(50, 118), 0);
    EXPECT_EQ(grid.tileIndexAt(79, 118), 0);
    EXPECT_EQ(grid.tileIndexAt(80, 118), 1);
    EXPECT_EQ(grid.tileIndexAt(GridOriginX, GridOriginY), -1);  // a cell's corner is about 42 px from its centre
    EXPECT_EQ(grid.tileIndexAt(5, 300), -1);
    for (int c = 0; c < GridColumns; ++c) EXPECT_EQ(grid.tileIndexAt(columnBallX(c), 128), c);
}

}  // namespace
