// The frame fitted to a size that is no whole factor of it: each window pixel
// shows the game pixels it covers in the shares it covers them, so that a
// game pixel is a solid block whose edge shares at most one window pixel with
// its neighbour, and the pointer finds the game pixel each window pixel shows.
#include "base/Pointer.h"
#include "board/Geometry.h"
#include "gfx/FramePlacement.h"
#include "gfx/SharpScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Lengths {
    int game;
    int shown;
};
// The 1080p window and full screen, factors just above 1 and just below 2,
// whole factors, and small frames.
constexpr Lengths AxisCases[] = {{ScreenHeight, 972},
                                 {ScreenHeight, 1080},
                                 {ScreenWidth, 693},
                                 {ScreenWidth, 770},
                                 {ScreenWidth, 399},
                                 {ScreenHeight, 1115},
                                 {ScreenWidth, 796},
                                 {ScreenHeight, 1674},
                                 {7, 12},
                                 {5, 5},
                                 {3, 8}};

std::string named(Lengths c) { return std::to_string(c.game) + " shown at " + std::to_string(c.shown); }

// The share of game pixel g in window pixel v, in 256ths.
int shareOf(const AxisShares& axis, int v, int g) {
    const auto at = static_cast<std::size_t>(v);
    if (axis.first[at] == g) return axis.share[at];
    if (axis.first[at] + 1 == g) return FullShare - axis.share[at];
    return 0;
}

TEST(SharpScale, EachWindowPixelShowsAtMostTwoGamePixelsInTheSharesItCoversThem) {
    for (const Lengths c : AxisCases) {
        const AxisShares axis = axisShares(c.game, c.shown);
        const bool whole = c.shown % c.game == 0;
        int mixed = 0;
        for (int v = 0; v < c.shown; ++v) {
            const auto at = static_cast<std::size_t>(v);
            ASSERT_GT(axis.share[at], 0) << named(c) << " at " << v;
            ASSERT_LE(axis.share[at], FullShare) << named(c) << " at " << v;
            // In order, one game pixel after another, the next only where the first ends inside v.
            const int under = static_cast<int>(static_cast<long long>(v) * c.game / c.shown);
            ASSERT_TRUE(axis.first[at] == under || (axis.first[at] == under + 1 && axis.share[at] == FullShare))
                << named(c) << " at " << v;
            if (axis.share[at] < FullShare) {
                ++mixed;
                ASSERT_LT(axis.first[at] + 1, c.game) << named(c);
                const long long edge = static_cast<long long>(axis.first[at] + 1) * c.shown;
                ASSERT_TRUE(edge > static_cast<long long>(v) * c.game && edge < static_cast<long long>(v + 1) * c.game)
                    << named(c) << ": window pixel " << v << " mixed away from an edge";
            }
            if (whole) {
                ASSERT_EQ(axis.share[at], FullShare) << named(c) << " at " << v;
            }
        }
        // At most one mixed window pixel for each edge between game pixels.
        EXPECT_LE(mixed, c.game - 1) << named(c);
        // Each game pixel gets its length, shown / game window pixels, to
        // within the rounding of the two window pixels at its ends.
        for (int g = 0; g < c.game; ++g) {
            int total = 0;
            const int from = axis.shownFrom[static_cast<std::size_t>(g)];
            const int to = axis.shownTo[static_cast<std::size_t>(g)];
            for (int v = 0; v < c.shown; ++v) {
                const int share = shareOf(axis, v, g);
                total += share;
                ASSERT_EQ(share > 0, v >= from && v < to) << named(c) << ": game pixel " << g << " in " << v;
            }
            const double length = static_cast<double>(c.shown) / c.game * FullShare;
            EXPECT_NEAR(total, length, 1.0) << named(c) << ": game pixel " << g;
        }
    }
}

// A frame of 16-bit values and what a fit of it writes, in 32-bit pixels.
struct Picture : PictureRows {
    int width;
    int left = 0;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h) : width(w), pixels(static_cast<std::size_t>(w) * h, 0xDEADBEEFu) {}
    std::uint32_t* row(int y) override { return pixels.data() + static_cast<std::size_t>(y) * width + left; }
    void finish(int) override {}
    bool keepsRows() const override { return true; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Every 16-bit value as a window pixel, red in the lowest byte and an opaque alpha.
constexpr ComponentPlaces Places{0, 8, 16, 0xFF000000u};

std::vector<std::uint32_t> spreadValues() {
    std::vector<std::uint32_t> table(1 << 16);
    for (std::size_t v = 0; v < table.size(); ++v) table[v] = placedPixel(static_cast<std::uint16_t>(v), Places);
    return table;
}

void fitWhole(SharpScale& scale, const std::vector<std::uint16_t>& frame, int frameWidth, int frameHeight,
              Picture& picture) {
    const PixelBand all = scale.shownBand(PixelBand{0, 0, frameWidth, frameHeight});
    picture.left = all.left;
    scale.scale(frame.data(), frameWidth, all, Places, picture);
}

TEST(SharpScale, AWholeFactorIsEachPixelRepeatedAndAFitMixesOnlyAcrossEdges) {
    const std::vector<std::uint32_t> table = spreadValues();
    constexpr int Width = 23;
    constexpr int Height = 17;
    // A one-pixel checker of two colours.
    std::vector<std::uint16_t> checker(Width * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) checker[static_cast<std::size_t>(y * Width + x)] = (x + y) % 2 ? 0xFFFF : 0;
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{Width, Height}, Size{Width * 3, Height * 3}, Size{40, 29}, Size{45, 33}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        SharpScale scale(Width, Height, size.width, size.height);
        Picture picture(size.width, size.height);
        fitWhole(scale, checker, Width, Height, picture);
        const AxisShares columns = axisShares(Width, size.width);
        const AxisShares rows = axisShares(Height, size.height);
        int solid = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const auto cx = static_cast<std::size_t>(x);
                const auto ry = static_cast<std::size_t>(y);
                const std::uint32_t shown = picture.at(x, y);
                const std::uint32_t own =
                    table[checker[static_cast<std::size_t>(rows.first[ry] * Width + columns.first[cx])]];
                if (columns.share[cx] == FullShare && rows.share[ry] == FullShare) {
                    // Inside a game pixel: that pixel, exactly.
                    ASSERT_EQ(shown, own) << x << ", " << y;
                    ++solid;
                } else {
                    // On an edge of the checker: a grey between the two.
                    ASSERT_NE(shown, 0xDEADBEEFu) << x << ", " << y;
                }
            }
        }
        const bool whole = size.width % Width == 0 && size.height % Height == 0;
        if (whole) {
            EXPECT_EQ(solid, size.width * size.height);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    ASSERT_EQ(picture.at(x, y), table[checker[static_cast<std::size_t>(
                                                    y / (size.height / Height) * Width + x / (size.width / Width))]]);
        }
        // Below 2x a game pixel may lie within two window pixels; above, every one keeps a solid core.
        if (size.width >= 2 * Width) {
            EXPECT_GE(solid, Width * Height);
        }
    }
}

// A changed frame row reaches exactly the window rows that show some of it,
// and a fit of only the changed rows leaves the picture a whole fit makes.
TEST(SharpScale, AChangedRowTouchesExactlyTheWindowRowsShowingIt) {
    constexpr int Width = ScreenWidth;
    constexpr int Height = ScreenHeight;
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(Width) * Height);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint16_t>(i * 37 + 11);
    const FrameSize fit = largestFrameSize(1920, 1080);
    SharpScale scale(Width, Height, fit.width, fit.height);
    Picture before(fit.width, fit.height);
    fitWhole(scale, frame, Width, Height, before);
    const AxisShares rows = axisShares(Height, fit.height);
    const AxisShares columns = axisShares(Width, fit.width);
    struct Change {
        int left, top, right, bottom;
    };
    for (const Change change : {Change{0, 0, Width, 1}, Change{0, 300, Width, 301}, Change{120, 301, 121, 302},
                                Change{Width - 5, Height - 1, Width, Height}, Change{40, 90, 200, 140}}) {
        SCOPED_TRACE(std::to_string(change.left) + ", " + std::to_string(change.top));
        std::vector<std::uint16_t> changed = frame;
        for (int y = change.top; y < change.bottom; ++y)
            for (int x = change.left; x < change.right; ++x) changed[static_cast<std::size_t>(y * Width + x)] ^= 0x5A5A;
        Picture updated = before;
        const PixelBand shown = scale.shownBand(PixelBand{change.left, change.top, change.right, change.bottom});
        updated.left = shown.left;
        scale.scale(changed.data(), Width, shown, Places, updated);
        Picture whole(fit.width, fit.height);
        fitWhole(scale, changed, Width, Height, whole);
        ASSERT_EQ(updated.pixels, whole.pixels);
        for (int y = 0; y < fit.height; ++y) {
            const bool showsChange = shareOf(rows, y, change.top) > 0 || shareOf(rows, y, change.bottom - 1) > 0 ||
                                     (rows.first[static_cast<std::size_t>(y)] >= change.top &&
                                      rows.first[static_cast<std::size_t>(y)] < change.bottom);
            bool differs = false;
            for (int x = 0; x < fit.width; ++x) differs = differs || before.at(x, y) != whole.at(x, y);
            ASSERT_EQ(differs, showsChange) << "window row " << y;
            ASSERT_EQ(y >= shown.top && y < shown.bottom, showsChange) << "window row " << y;
        }
        EXPECT_EQ(shown.left, columns.shownFrom[static_cast<std::size_t>(change.left)]);
        EXPECT_EQ(shown.right, columns.shownTo[static_cast<std::size_t>(change.right - 1)]);
    }
}

// The loops written for the processor's vectors make the picture the
// portable loops make, pixel for pixel, for a band that starts and ends
// inside the blocks of eight columns they pick by.
TEST(SharpScale, TheVectorLoopsMakeThePortableLoopsPicture) {
    if (!allowVectorLoops(true)) GTEST_SKIP() << "this processor has no AVX2";
    constexpr int Width = ScreenWidth;
    constexpr int Height = ScreenHeight;
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(Width) * Height);
    std::uint32_t seed = 12345;
    for (std::uint16_t& pixel : frame) {
        seed = seed * 1103515245u + 12345u;
        pixel = static_cast<std::uint16_t>(seed >> 16);
    }
    for (const FrameSize fit : {largestFrameSize(1920, 1080), largestFrameSize(693, 972), FrameSize{401, 559}}) {
        SharpScale scale(Width, Height, fit.width, fit.height);
        for (const PixelBand band : {PixelBand{0, 0, Width, Height}, PixelBand{13, 7, 301, 400}}) {
            const PixelBand shown = scale.shownBand(band);
            Picture vectors(fit.width, fit.height);
            Picture portable(fit.width, fit.height);
            vectors.left = portable.left = shown.left;
            allowVectorLoops(true);
            scale.scale(frame.data(), Width, shown, Places, vectors);
            allowVectorLoops(false);
            scale.scale(frame.data(), Width, shown, Places, portable);
            allowVectorLoops(true);
            ASSERT_EQ(vectors.pixels, portable.pixels) << fit.width << " x " << fit.height << " from " << band.left;
        }
    }
}

TEST(FramePlacement, TheFitIsTheLargestPictureInTheDesktopsFreeArea) {
    struct Case {
        int desktopWidth, desktopHeight, width, height;
    };
    const Case cases[] = {
        {1920, 1080, 693, 972},  {1366, 768, 492, 691},   {2560, 1440, 924, 1296}, {3840, 2160, 1386, 1944},
        {1920, 1200, 770, 1080}, {1080, 1920, 972, 1362}, {0, 0, 398, 558},        {800, 600, 398, 558},
    };
    for (const Case& c : cases) {
        const FrameSize size = fittingWindowSize(c.desktopWidth, c.desktopHeight);
        EXPECT_EQ(size.width, c.width) << c.desktopWidth << " x " << c.desktopHeight;
        EXPECT_EQ(size.height, c.height) << c.desktopWidth << " x " << c.desktopHeight;
    }
    // A fitted size is its own fit: the window opened at it shows it whole.
    for (int height = ScreenHeight; height < 2400; height += 7) {
        for (const int width : {height * ScreenWidth / ScreenHeight, height, height / 2 + 300}) {
            const FrameSize fit = largestFrameSize(width, height);
            ASSERT_LE(fit.width, width);
            ASSERT_LE(fit.height, height);
            ASSERT_TRUE(fit.width == width || fit.height == height) << width << " x " << height;
            const FrameSize again = largestFrameSize(fit.width, fit.height);
            ASSERT_TRUE(again.width == fit.width && again.height == fit.height) << width << " x " << height;
            const FramePlacement placement = fitFrame(fit.width, fit.height);
            ASSERT_TRUE(shownWidth(placement) == fit.width && shownHeight(placement) == fit.height &&
                        placement.offsetX == 0 && placement.offsetY == 0)
                << width << " x " << height;
        }
    }
}

TEST(FramePlacement, AFittedFullScreenFillsOneAxisCentred) {
    struct Case {
        int width, height, shownWidth, shownHeight, offsetX, offsetY;
        bool whole;
    };
    const Case cases[] = {
        {1920, 1080, 770, 1080, 575, 0, false},
        {1366, 768, 547, 768, 409, 0, false},
        {1194, 1674, 1194, 1674, 0, 0, true},
        {800, 2000, 800, 1121, 0, 439, false},
        {ScreenWidth, ScreenHeight, ScreenWidth, ScreenHeight, 0, 0, true},
        {300, 260, ScreenWidth, ScreenHeight, 0, 0, true},
    };
    for (const Case& c : cases) {
        const FramePlacement placement = fitFrame(c.width, c.height);
        const std::string where = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(shownWidth(placement), c.shownWidth) << where;
        EXPECT_EQ(shownHeight(placement), c.shownHeight) << where;
        EXPECT_EQ(placement.offsetX, c.offsetX) << where;
        EXPECT_EQ(placement.offsetY, c.offsetY) << where;
        EXPECT_EQ(isWholeFactor(placement), c.whole) << where;
    }
    EXPECT_EQ(factorWords(factorInTenths(fitFrame(693, 972))), "1.7x");
    EXPECT_EQ(factorWords(factorInTenths(fitFrame(1920, 1080))), "1.9x");
    EXPECT_EQ(factorWords(factorInTenths(placeFrame(796, 1116))), "2x");
}

// At fitted sizes every window pixel of the picture maps to the game pixel
// it shows the most, the centre of every game pixel maps back to it, and the
// border holds to the frame's edge.
TEST(Pointer, AtAFittedSizeEachWindowPixelMapsToTheGamePixelItShows) {
    for (const FramePlacement placement : {fitFrame(1920, 1080), fitFrame(693, 972), fitFrame(1366, 768),
                                           fitFrame(3456, 1944), fitFrame(399, 560), placeFrame(1194, 1674)}) {
        const int width = shownWidth(placement);
        const int height = shownHeight(placement);
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        const AxisShares columns = axisShares(ScreenWidth, width);
        const AxisShares rows = axisShares(ScreenHeight, height);
        for (int x = 0; x < width; ++x) {
            const PointerPosition p = toGamePoint(PointerPosition{placement.offsetX + x, placement.offsetY}, placement);
            ASSERT_GE(shareOf(columns, x, p.x), FullShare / 2) << where << ": column " << x << " maps to " << p.x;
        }
        for (int y = 0; y < height; ++y) {
            const PointerPosition p = toGamePoint(PointerPosition{placement.offsetX, placement.offsetY + y}, placement);
            ASSERT_GE(shareOf(rows, y, p.y), FullShare / 2) << where << ": row " << y << " maps to " << p.y;
        }
        for (int g = 0; g < ScreenHeight; ++g) {
            const PointerPosition gamePoint{g % ScreenWidth, g};
            const PointerPosition back = toGamePoint(toWindowPoint(gamePoint, placement), placement);
            ASSERT_EQ(back.x, gamePoint.x) << where;
            ASSERT_EQ(back.y, gamePoint.y) << where;
        }
        const PointerPosition corner =
            toGamePoint(PointerPosition{placement.offsetX + width - 1, placement.offsetY + height - 1}, placement);
        EXPECT_EQ(corner.x, ScreenWidth - 1) << where;
        EXPECT_EQ(corner.y, ScreenHeight - 1) << where;
        const PointerPosition beyond =
            toGamePoint(PointerPosition{placement.offsetX + width + 40, placement.offsetY + height + 40}, placement);
        EXPECT_EQ(beyond.x, ScreenWidth - 1) << where;
        const PointerPosition before = toGamePoint(PointerPosition{0, 0}, placement);
        EXPECT_EQ(before.x, 0) << where;
        EXPECT_EQ(before.y, 0) << where;
    }
}

}  // namespace
