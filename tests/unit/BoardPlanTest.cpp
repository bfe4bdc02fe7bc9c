// The guided player's reading of the board must agree with the game's: the
// routes of the board art's table, and tile slides that are all legal moves.
#include "BoardPlan.h"
#include "TrackPlan.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using boardplan::Kinds;
using boardplan::Outcome;

constexpr int E = boardplan::EmptyKind;

// Gives each cell the same kind, as a base on which withCells then sets the few tiles a route
// needs.
Kinds filled(int kind) {
    Kinds kinds{};
    kinds.fill(kind);
    return kinds;
}

// A ball enters at the top of `column` and `outcome` is where its route through `kinds` must end;
// `name` shows up in the failure text.
struct RouteCase {
    const char* name;
    Kinds kinds;
    int column;
    Outcome outcome;
};

// Takes the grid by value, so the caller's base stays as it was and each case gets its own copy.
// Cells count row by row, six to a row: cell 8 is row 1, column 2. If a cell were listed twice,
// the later kind would win.
Kinds withCells(Kinds kinds, std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& [cell, kind] : cells) kinds[static_cast<std::size_t>(cell)] = kind;
    return kinds;
}

TEST(BoardPlan, RoutesOfTheBoardArtTable) {
    // In "left bin" the ball enters cell 2, is led through 1 to 0 and then falls down cells 6, 12,
    // 18, 24 and 30 into the bin. "right bin" mirrors this through 3, 4 and 5 down to 35. The
    // cases on cell 8 let the ball through cell 2 first, so they show what a closed, empty or dead
    // second cell does to it.
    const RouteCase cases[] = {
        {"left bin", withCells(filled(2), {{2, 4}, {1, 2}, {0, 6}, {6, 0}, {12, 0}, {18, 0}, {24, 0}, {30, 0}}), 2,
         Outcome::LeftBin},
        {"right bin", withCells(filled(2), {{3, 3}, {4, 2}, {5, 5}, {11, 1}, {17, 1}, {23, 1}, {29, 1}, {35, 1}}), 3,
         Outcome::RightBin},
        {"drain", filled(0), 2, Outcome::Drain},
        {"closed top", withCells(filled(0), {{8, 2}}), 2, Outcome::Stuck},
        {"empty cell", withCells(filled(0), {{8, E}}), 2, Outcome::Lost},
        {"dead tile", withCells(filled(0), {{8, boardplan::DeadKind}}), 2, Outcome::Lost},
        {"drain via column 1", withCells(filled(0), {{2, 4}, {1, 1}}), 2, Outcome::Drain},
        {"to the edge and back", withCells(filled(2), {{2, 3}, {3, 2}, {4, 2}, {5, 2}}), 2, Outcome::Stuck},
    };
    for (const RouteCase& c : cases) EXPECT_EQ(boardplan::traceRoute(c.kinds, c.column), c.outcome) << c.name;
}

// Each cell first gets a live kind from 0 to 6, then seven draws make holes. Draws may repeat, so
// a grid can have fewer than seven empty cells, and cell 35 keeps its live tile because the draws
// end at 34.
Kinds randomGrid(std::mt19937& dice) {
    Kinds kinds{};
    std::uniform_int_distribution<int> kind(0, 6);
    std::uniform_int_distribution<int> cell(0, 34);
    for (int& k : kinds) k = kind(dice);
    for (int i = 0; i < 7; ++i) kinds[static_cast<std::size_t>(cell(dice))] = E;
    // About one grid in three gets a dead tile. It may land on an empty cell and so take away a
    // hole.
    if (dice() % 3 == 0) kinds[static_cast<std::size_t>(cell(dice))] = boardplan::DeadKind;
    return kinds;
}

// The squared distance is 1 just for one step along a row or column. Cells 5 and 6 follow each
// other in number but lie at opposite edges: dr = -1 and dc = 5 give 26, so they are not adjacent.
bool adjacent(int a, int b) {
    const int dr = a / 6 - b / 6;
    const int dc = a % 6 - b % 6;
    return dr * dr + dc * dc == 1;
}

// Every slide moves a live tile into an empty neighbour, replaying the slides
// gives the arrangement's grid, and a path met in full leads to its bin.
TEST(BoardPlan, ArrangementsAreLegalSlidesAndMetPathsReachTheirBins) {
    // The seed fixes the engine's sequence, but the standard lets each library map it to ranges in
    // its own way, so the grids can differ between toolchains.
    std::mt19937 dice(20261216);
    int pathsMet = 0;
    for (int round = 0; round < 200; ++round) {
        const Kinds start = randomGrid(dice);
        // Even rounds aim down the left edge and odd rounds down the right, which gives 100 rounds
        // for each bin.
        const int column = round % 2 == 0 ? 0 : 5;
        const auto paths = boardplan::pathsDown(start, column, column, 10);
        ASSERT_FALSE(paths.empty());
        const boardplan::Arrangement arrangement = boardplan::arrange(start, paths.front());
        Kinds replay = start;
        for (const boardplan::Slide& slide : arrangement.slides) {
            ASSERT_TRUE(adjacent(slide.from, slide.to));
            ASSERT_EQ(replay[static_cast<std::size_t>(slide.to)], E);
            // The two bounds leave only live kinds, so a slide that starts from a dead tile fails
            // here.
            ASSERT_GE(replay[static_cast<std::size_t>(slide.from)], 0);
            ASSERT_LT(replay[static_cast<std::size_t>(slide.from)], boardplan::DeadKind);
            // Copy first, then empty the source. Each slide is checked against the grid the
            // earlier slides left, so their order matters.
            replay[static_cast<std::size_t>(slide.to)] = replay[static_cast<std::size_t>(slide.from)];
            replay[static_cast<std::size_t>(slide.from)] = E;
        }
        EXPECT_EQ(replay, arrangement.after);
        // With cells unmet the path has gaps and no bin is promised, but the slides and the
        // resulting grid have been checked by then.
        if (!arrangement.unmetCells.empty()) continue;
        ++pathsMet;
        EXPECT_EQ(boardplan::traceRoute(arrangement.after, column), column == 0 ? Outcome::LeftBin : Outcome::RightBin);
    }
    // Without this floor, an arranger that met no path at all would pass, as the bin check above
    // would never run.
    EXPECT_GT(pathsMet, 150);
}

}  // namespace

namespace {

// The guided player's layout for a round: on random boards with random
// column signs it finds tracks that score the balls of about two columns each,
// by legal slides.
TEST(TrackPlan, LaysTracksForTheColumnsOfEachSign) {
    std::mt19937 dice(7);
    int gold = 0;
    constexpr int Boards = 3;
    for (int board = 0; board < Boards; ++board) {
        const Kinds start = randomGrid(dice);
        boardplan::ColumnSigns minus{};
        for (bool& sign : minus) sign = dice() % 2 == 0;
        const boardplan::TrackPlan plan = boardplan::planTracks(start, minus);
        Kinds replay = start;
        for (const boardplan::Slide& slide : plan.arrangement.slides) {
            ASSERT_EQ(replay[static_cast<std::size_t>(slide.to)], E);
            // The target is known to be empty here, so the swap moves the tile and leaves the hole
            // behind it.
            std::swap(replay[static_cast<std::size_t>(slide.to)], replay[static_cast<std::size_t>(slide.from)]);
        }
        ASSERT_EQ(replay, plan.arrangement.after);
        for (int column = 0; column < boardplan::Columns; ++column)
            gold += boardplan::goldColumn(replay, minus, column);
    }
    // The floor is for all boards together: with three boards the sum must be at least 5, so one
    // board may fall short if another makes up for it.
    EXPECT_GE(gold, 2 * Boards - 1);
}

}  // namespace
