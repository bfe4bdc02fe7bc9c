// The frame enlarged by a whole factor: which factor a desktop gets, where
// the frame sits in a full screen, and how the pointer maps back to the game.
#include "base/Pointer.h"
#include "board/Geometry.h"
#include "gfx/FramePlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(FramePlacement, TheWindowTakesTheLargestFactorThatLeavesRoomOnTheDesktop) {
    struct Case {
        int width, height, scale;
    };
    const Case cases[] = {
        {1366, 768, 1}, {1920, 1080, 1}, {2560, 1440, 2}, {3840, 2160, 3},
        {800, 600, 1},  {0, 0, 1},       {640, 480, 1},   {7680, 4320, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fittingScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

TEST(FramePlacement, AFullScreenShowsTheLargestFactorCentred) {
    struct Case {
        int width, height;
        FramePlacement placement;
    };
    const Case cases[] = {
        {ScreenWidth, ScreenHeight, {1, 0, 0}},
        {ScreenWidth * 3, ScreenHeight * 3, {3, 0, 0}},
        {1920, 1080, {1, 761, 261}},
        {2560, 1440, {2, 882, 162}},
        {3840, 2160, {3, 1323, 243}},
        {7680, 4320, {7, 2447, 207}},
        {300, 260, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const FramePlacement placement = placeFrame(c.width, c.height);
        EXPECT_EQ(placement.scale, c.placement.scale) << c.width << " x " << c.height;
        EXPECT_EQ(placement.offsetX, c.placement.offsetX) << c.width << " x " << c.height;
        EXPECT_EQ(placement.offsetY, c.placement.offsetY) << c.width << " x " << c.height;
    }
}

// At every factor: the first and last window pixel of each game pixel map to
// it, the window's last pixel is the frame's last, and the border outside the
// frame holds to its edge.
TEST(Pointer, WindowPositionsMapBackToGamePixels) {
    for (int scale = SmallestScale; scale <= LargestScale; ++scale) {
        for (const FramePlacement placement : {FramePlacement{scale, 0, 0}, FramePlacement{scale, 40, 25}}) {
            const auto mapped = [&](int x, int y) {
                const PointerPosition p = toGamePoint(PointerPosition{x, y}, placement);
                return std::make_pair(p.x, p.y);
            };
            const int left = placement.offsetX;
            const int top = placement.offsetY;
            const int right = left + ScreenWidth * scale - 1;
            const int bottom = top + ScreenHeight * scale - 1;
            const std::string where = "scale " + std::to_string(scale) + ", offset " + std::to_string(left);
            EXPECT_EQ(mapped(left, top), std::make_pair(0, 0)) << where;
            EXPECT_EQ(mapped(left + scale - 1, top + scale - 1), std::make_pair(0, 0)) << where;
            EXPECT_EQ(mapped(left + scale, top + scale), std::make_pair(1, 1)) << where;
            EXPECT_EQ(mapped(left + 100 * scale + scale - 1, top + 200 * scale), std::make_pair(100, 200)) << where;
            EXPECT_EQ(mapped(right, bottom), std::make_pair(ScreenWidth - 1, ScreenHeight - 1)) << where;
            EXPECT_EQ(mapped(right - scale, bottom - scale), std::make_pair(ScreenWidth - 2, ScreenHeight - 2))
                << where;
            EXPECT_EQ(mapped(right + 30, bottom + 30), std::make_pair(ScreenWidth - 1, ScreenHeight - 1)) << where;
            EXPECT_EQ(mapped(0, 0), std::make_pair(0, 0)) << where;
        }
    }
}

}  // namespace
