#include "TestSupport.h"
#include "gfx/Pixels.h"
#include "gfx/SurfaceCopy.h"

#include <gtest/gtest.h>

namespace {

SurfaceHandle makeSurface(int w, int h) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0));
}

void fill(SDL_Surface* s, Uint32 pixel) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) putPixel(s, x, y, pixel);
}

// A picture's size comes from its file: a copy between surfaces of other
// sizes is a clipped blit, never one block of the larger size.
TEST(CopyWholeSurface, SurfacesOfOtherSizesMeetOnlyWhereTheyOverlap) {
    struct Sizes {
        int fromW, fromH, toW, toH;
    };
    for (const Sizes& s : {Sizes{8, 20, 8, 4}, Sizes{20, 4, 8, 4}, Sizes{3, 2, 8, 4}}) {
        SurfaceHandle from = makeSurface(s.fromW, s.fromH);
        SurfaceHandle to = makeSurface(s.toW, s.toH);
        fill(from.get(), 0x1234);
        fill(to.get(), 0);
        EXPECT_FALSE(copiesWhole(from.get(), to.get()));
        copyWholeSurface(from.get(), to.get());
        EXPECT_EQ(getPixel(to.get(), 0, 0), 0x1234u);
        // The far corner tells a full cover from a partial one: 8x20 and 20x4 both reach (7, 3) of
        // the 8x4 target, while 3x2 leaves it at the 0 filled in before.
        EXPECT_EQ(getPixel(to.get(), s.toW - 1, s.toH - 1), s.fromW >= s.toW && s.fromH >= s.toH ? 0x1234u : 0u);
    }
}

TEST(CopyWholeSurface, AMissingSurfaceCopiesNothing) {
    SurfaceHandle to = makeSurface(4, 4);
    fill(to.get(), 7);
    EXPECT_FALSE(copiesWhole(nullptr, to.get()));
    EXPECT_FALSE(copiesWhole(to.get(), nullptr));
    copyWholeSurface(nullptr, to.get());
    copyWholeSurface(to.get(), nullptr);
    EXPECT_EQ(getPixel(to.get(), 3, 3), 7u);
}

}  // namespace

namespace {

// Clearing to black fills what SDL_FillRect fills, pixel for pixel, whether
// the rectangle covers the surface (one block of memory) or not (SDL's fill).
TEST(ClearToBlack, FillsWhatSdlFills) {
    const SDL_Rect rects[] = {{0, 0, 7, 5}, {-3, -2, 20, 20}, {1, 1, 3, 2}, {0, 0, 0, 0}, {0, 0, 7, 4}};
    for (const SDL_Rect& rect : rects) {
        SurfaceHandle ours = makeSurface(7, 5);
        SurfaceHandle sdls = makeSurface(7, 5);
        fill(ours.get(), 0x5A5A);
        fill(sdls.get(), 0x5A5A);
        SDL_Rect ourRect = rect;
        SDL_Rect sdlRect = rect;
        clearToBlack(ours.get(), &ourRect);
        SDL_FillRect(sdls.get(), &sdlRect, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(getPixel(ours.get(), x, y), getPixel(sdls.get(), x, y))
                    << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h << " at " << x << "," << y;
    }
}

}  // namespace
