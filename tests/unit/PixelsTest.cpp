/*
 * Checks how rectangles and single pixels are stored. makeRect is given numbers too large for its
 * fields, and putPixel is tried on small SDL surfaces of 8, 16, 24 and 32 bits, with getPixel
 * reading the value back. A mistake shared by that pair would go unseen this way, so one test also
 * looks at the raw bytes in memory.
 */
#include "TestSupport.h"
#include "gfx/Pixels.h"
#include "gfx/Rect.h"

#include <gtest/gtest.h>

namespace {

// Zero masks let SDL choose its default layout for the depth, which at 16 bits is 5-6-5. SDL
// clears the new pixels to 0, and the neighbour checks count on that.
SurfaceHandle makeSurface(int bitsPerPixel) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 4, bitsPerPixel, 0, 0, 0, 0));
}

TEST(MakeRect, CutsEachValueToItsSixteenBitField) {
    const Rect r = makeRect(-5, 70000, 10, 20);
    EXPECT_EQ(r.x, -5);
    // 70000 - 65536 = 4464, which fits a signed field; below, -1 in an unsigned one becomes 65535.
    EXPECT_EQ(r.y, 4464);
    EXPECT_EQ(r.w, 10);
    EXPECT_EQ(r.h, 20);
    const Rect wide = makeRect(0, 0, -1, 65536 + 7);
    EXPECT_EQ(wide.w, 65535);
    EXPECT_EQ(wide.h, 7);
}

struct DepthCase {
    int bits;
    std::uint32_t value;
};

class PixelRoundTrip : public ::testing::TestWithParam<DepthCase> {};

TEST_P(PixelRoundTrip, StoresAndReadsTheValueInTheSurfacesOwnFormat) {
    const DepthCase c = GetParam();
    SurfaceHandle surface = makeSurface(c.bits);
    ASSERT_NE(surface, nullptr);
    putPixel(surface.get(), 3, 2, c.value);
    EXPECT_EQ(getPixel(surface.get(), 3, 2), c.value);
    // Neighbours are untouched.
    EXPECT_EQ(getPixel(surface.get(), 2, 2), 0u);
    EXPECT_EQ(getPixel(surface.get(), 4, 2), 0u);
    EXPECT_EQ(getPixel(surface.get(), 3, 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, PixelRoundTrip,
                         ::testing::Values(DepthCase{8, 0xAB}, DepthCase{16, 0xBEEF}, DepthCase{24, 0x123456},
                                           DepthCase{32, 0xDEADBEEF}));

TEST(PutPixel, WritesOnlyTheBitsThatFitTheDepth) {
    SurfaceHandle eight = makeSurface(8);
    putPixel(eight.get(), 0, 0, 0x1234);
    EXPECT_EQ(getPixel(eight.get(), 0, 0), 0x34u);
    SurfaceHandle sixteen = makeSurface(16);
    putPixel(sixteen.get(), 0, 0, 0x12345678);
    EXPECT_EQ(getPixel(sixteen.get(), 0, 0), 0x5678u);
}

TEST(PutPixel, TwentyFourBitStoresTheLowByteFirst) {
    SurfaceHandle surface = makeSurface(24);
    putPixel(surface.get(), 1, 1, 0x123456);
    // Row 1 starts one pitch into the pixels, as SDL may pad rows, and pixel 1 lies 3 bytes
    // further.
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels) + surface->pitch + 3;
    EXPECT_EQ(bytes[0], 0x56);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
}

TEST(GetPixel, SixteenBitGivesTheRawWordOfTheFiveSixFiveLayout) {
    SurfaceHandle surface = makeSurface(16);
    const Uint32 pure = SDL_MapRGB(surface->format, 255, 0, 0);
    putPixel(surface.get(), 0, 0, pure);
    EXPECT_EQ(getPixel(surface.get(), 0, 0), 0xF800u);
}

}  // namespace
