#include "gfx/PixelEffects.h"
#include "gfx/Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// 32-bit surfaces keep every 8-bit component exactly.
SurfacePtr makeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0), SDL_FreeSurface);
}

void paint(SDL_Surface* s, int x, int y, Rgb c) {
    putPixel(s, x, y, SDL_MapRGB(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b)));
}

void paintAll(SDL_Surface* s, Rgb c) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) paint(s, x, y, c);
}

Rgb colourAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(getPixel(s, x, y), s->format, &r, &g, &b);
    return {r, g, b};
}

TEST(TintRect, WrapsEveryComponentModulo256) {
    SurfacePtr s = makeSurface(4, 4);
    paintAll(s.get(), {50, 10, 200});
    tintRect(s.get(), makeRect(1, 1, 2, 2), -100, -21, 110);
    EXPECT_EQ(colourAt(s.get(), 1, 1), (Rgb{206, 245, 54}));
    EXPECT_EQ(colourAt(s.get(), 2, 2), (Rgb{206, 245, 54}));
    EXPECT_EQ(colourAt(s.get(), 0, 0), (Rgb{50, 10, 200}));
    EXPECT_EQ(colourAt(s.get(), 3, 1), (Rgb{50, 10, 200}));
    tintRect(s.get(), makeRect(0, 0, 1, 1), 300, 0, 0);
    EXPECT_EQ(colourAt(s.get(), 0, 0), (Rgb{94, 10, 200}));
}

TEST(TintRect, EmptyRectanglesChangeNothing) {
    SurfacePtr s = makeSurface(4, 4);
    paintAll(s.get(), {60, 60, 60});
    tintRect(s.get(), makeRect(0, 0, 0, 4), 10, 10, 10);
    tintRect(s.get(), makeRect(0, 0, 4, 0), 10, 10, 10);
    tintBrightPixels(s.get(), makeRect(0, 0, 0, 0), 10, 10, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(colourAt(s.get(), x, y), (Rgb{60, 60, 60}));
}

TEST(TintBrightPixels, LeavesPixelsWithNoComponentAbove50) {
    SurfacePtr s = makeSurface(3, 1);
    paint(s.get(), 0, 0, {50, 50, 50});
    paint(s.get(), 1, 0, {51, 0, 0});
    paint(s.get(), 2, 0, {0, 0, 0});
    tintBrightPixels(s.get(), makeRect(0, 0, 3, 1), 20, 20, -80);
    EXPECT_EQ(colourAt(s.get(), 0, 0), (Rgb{50, 50, 50}));
    EXPECT_EQ(colourAt(s.get(), 1, 0), (Rgb{71, 20, 176}));
    EXPECT_EQ(colourAt(s.get(), 2, 0), (Rgb{0, 0, 0}));
}

TEST(TintDisc, ShiftsEachRingByTheShiftLessTheRingModuloTheShift) {
    SurfacePtr s = makeSurface(200, 200);
    paintAll(s.get(), {0, 0, 0});
    tintDisc(s.get(), 100, 100, 80, 100, 0, 0);
    // Ring 80 along the x axis: one visit, shifted by 100 - 80 mod 100 = 20.
    EXPECT_EQ(colourAt(s.get(), 180, 100), (Rgb{20, 0, 0}));
    // A shift of 0 leaves its component alone; the centre never changes.
    EXPECT_EQ(colourAt(s.get(), 100, 100), (Rgb{0, 0, 0}));
}

TEST(TintDisc, RingOneIsShiftedBy99PerVisit) {
    SurfacePtr s = makeSurface(10, 10);
    paintAll(s.get(), {0, 0, 0});
    tintDisc(s.get(), 5, 5, 1, 100, 0, 0);
    // (6, 5) is reached by the angles whose rounded point lands there; each visit adds 99.
    int visits = 0;
    for (float angle = 0.0f; angle < 360.0f; angle += 3.0f) {
        const float t = angle * 0.017453277f;
        const int x = static_cast<int>(1 * std::cos(static_cast<double>(t)) + 0.5 + 5);
        const int y = static_cast<int>(1 * std::sin(static_cast<double>(t)) + 0.5 + 5);
        if (x == 6 && y == 5) ++visits;
    }
    ASSERT_GT(visits, 0);
    EXPECT_EQ(colourAt(s.get(), 6, 5).r, (99 * visits) % 256);
}

TEST(TintDisc, RadiusZeroRewritesTheCentreUnchanged) {
    SurfacePtr s = makeSurface(3, 3);
    paintAll(s.get(), {7, 8, 9});
    tintDisc(s.get(), 1, 1, 0, 100, 100, 100);
    EXPECT_EQ(colourAt(s.get(), 1, 1), (Rgb{7, 8, 9}));
    tintDisc(s.get(), 1, 1, -1, 100, 100, 100);
    EXPECT_EQ(colourAt(s.get(), 1, 1), (Rgb{7, 8, 9}));
}

TEST(TintBrightPixels, WorksThroughTheFiveSixFiveLayout) {
    SurfacePtr s(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0, 0, 0, 0), SDL_FreeSurface);
    putPixel(s.get(), 0, 0, SDL_MapRGB(s->format, 200, 100, 40));
    Uint8 r, g, b;
    SDL_GetRGB(getPixel(s.get(), 0, 0), s->format, &r, &g, &b);
    tintBrightPixels(s.get(), makeRect(0, 0, 1, 1), 20, 20, -80);
    // The shift applies to the components as SDL reads them back from 5-6-5.
    EXPECT_EQ(getPixel(s.get(), 0, 0),
              SDL_MapRGB(s->format, static_cast<Uint8>(r + 20), static_cast<Uint8>(g + 20), static_cast<Uint8>(b - 80)));
}

}  // namespace
