#include "base/Random.h"
#include "board/Geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The game names release columns 1..6; index k of the arrays is column k + 1,
// whose balls stand at x = 43 + 59k.
TEST(ColumnNumber, NamesTheSixColumnsFromOne) {
    struct Case {
        int number;
        bool isColumn;
        int index;
        int ballX;
    };
    const Case cases[] = {
        {0, false, -1, 0}, {1, true, 0, 43}, {2, true, 1, 102}, {6, true, 5, 338}, {7, false, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(isColumnNumber(c.number), c.isColumn);
        EXPECT_EQ(columnIndexOf(c.number), c.index);
        EXPECT_EQ(columnNumberOf(c.index), c.number);
        if (c.isColumn) {
            EXPECT_EQ(columnBallX(columnIndexOf(c.number)), c.ballX);
        }
    }
}

// A ball called into a random column draws from the half-open range of
// column numbers: every draw names a column, and every column is drawn.
TEST(ColumnNumber, ARandomColumnIsEachOfTheSixAndNothingElse) {
    seedGameRand(42);
    std::array<int, ReleaseColumns> drawn{};
    for (int i = 0; i < 6000; ++i) {
        const int number = randomRange(FirstColumnNumber, PastLastColumnNumber);
        ASSERT_TRUE(isColumnNumber(number)) << number;
        ++drawn[static_cast<std::size_t>(columnIndexOf(number))];
    }
    for (int k = 0; k < ReleaseColumns; ++k) EXPECT_GT(drawn[static_cast<std::size_t>(k)], 0) << "column index " << k;
}

}  // namespace
