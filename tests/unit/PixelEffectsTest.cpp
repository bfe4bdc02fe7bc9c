/*
 * Tests the tint functions on in-memory SDL surfaces in three ways. Small surfaces are checked
 * against colours worked out by hand, 16-bit surfaces holding all 65,536 values are compared pixel
 * by pixel with the literal versions, and areas hanging over the edges are tinted inside a buffer
 * with guard bytes. The tints change a surface in place, so each check starts from a freshly
 * painted or copied one. Expected colours are written as plain components, which the helpers turn
 * into pixel values and back through the surface's own format.
 */
#include "LiteralPixelEffects.h"
#include "TestSupport.h"
#include "gfx/PixelEffects.h"
#include "gfx/Pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holds int components so that expected colours can be written without casts; EXPECT_EQ needs the
// equality below.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Lets a failed EXPECT_EQ print the components; googletest finds it because it sits in the same
// namespace as Rgb.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// 32-bit surfaces keep every 8-bit component exactly.
SurfaceHandle makeSurface(int w, int h) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0));
}

// Components are cut to their low 8 bits, so pass 0 to 255: 256 would be painted as 0.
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
    SurfaceHandle s = makeSurface(4, 4);
    paintAll(s.get(), {50, 10, 200});
    // Worked through: 50 - 100 = -50 becomes 206, 10 - 21 = -11 becomes 245, 200 + 110 = 310
    // becomes 54. The rectangle covers columns and rows 1 and 2, so (0, 0) and (3, 1) must keep
    // their colour.
    tintRect(s.get(), makeRect(1, 1, 2, 2), -100, -21, 110);
    EXPECT_EQ(colourAt(s.get(), 1, 1), (Rgb{206, 245, 54}));
    EXPECT_EQ(colourAt(s.get(), 2, 2), (Rgb{206, 245, 54}));
    EXPECT_EQ(colourAt(s.get(), 0, 0), (Rgb{50, 10, 200}));
    EXPECT_EQ(colourAt(s.get(), 3, 1), (Rgb{50, 10, 200}));
    // A shift larger than a whole turn: 50 + 300 = 350, less 256, is 94.
    tintRect(s.get(), makeRect(0, 0, 1, 1), 300, 0, 0);
    EXPECT_EQ(colourAt(s.get(), 0, 0), (Rgb{94, 10, 200}));
}

TEST(TintRect, EmptyRectanglesChangeNothing) {
    SurfaceHandle s = makeSurface(4, 4);
    paintAll(s.get(), {60, 60, 60});
    // One empty side is enough to make the rectangle empty, even where the other spans the whole
    // surface.
    tintRect(s.get(), makeRect(0, 0, 0, 4), 10, 10, 10);
    tintRect(s.get(), makeRect(0, 0, 4, 0), 10, 10, 10);
    tintBrightPixels(s.get(), makeRect(0, 0, 0, 0), 10, 10, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(colourAt(s.get(), x, y), (Rgb{60, 60, 60}));
}

TEST(TintBrightPixels, LeavesPixelsWithNoComponentAbove50) {
    SurfaceHandle s = makeSurface(3, 1);
    paint(s.get(), 0, 0, {50, 50, 50});
    paint(s.get(), 1, 0, {51, 0, 0});
    paint(s.get(), 2, 0, {0, 0, 0});
    // The limit is strict, so 50 stays and 51 counts as bright. One bright component shifts all
    // three: (51, 0, 0) becomes 71, 20 and 0 - 80 = -80, which wraps to 176.
    tintBrightPixels(s.get(), makeRect(0, 0, 3, 1), 20, 20, -80);
    EXPECT_EQ(colourAt(s.get(), 0, 0), (Rgb{50, 50, 50}));
    EXPECT_EQ(colourAt(s.get(), 1, 0), (Rgb{71, 20, 176}));
    EXPECT_EQ(colourAt(s.get(), 2, 0), (Rgb{0, 0, 0}));
}

TEST(TintDisc, ShiftsEachRingByTheShiftLessTheRingModuloTheShift) {
    SurfaceHandle s = makeSurface(200, 200);
    // Starting from black makes the red read back equal to the sum of the shifts, modulo 256.
    paintAll(s.get(), {0, 0, 0});
    tintDisc(s.get(), 100, 100, 80, 100, 0, 0);
    // Ring 80 along the x axis: one visit, shifted by 100 - 80 mod 100 = 20.
    EXPECT_EQ(colourAt(s.get(), 180, 100), (Rgb{20, 0, 0}));
    // A shift of 0 leaves its component alone; the centre never changes.
    EXPECT_EQ(colourAt(s.get(), 100, 100), (Rgb{0, 0, 0}));
}

TEST(TintDisc, RingOneIsShiftedBy99PerVisit) {
    SurfaceHandle s = makeSurface(10, 10);
    paintAll(s.get(), {0, 0, 0});
    tintDisc(s.get(), 5, 5, 1, 100, 0, 0);
    // Of the 120 angles of ring 1 round (5, 5), 20 land on each side
    // neighbour and 10 on each corner; each visit adds 100 - 1 mod 100 = 99
    // to red: 1980 mod 256 = 188 and 990 mod 256 = 222. The centre is ring 0.
    constexpr int ExpectedRed[3][3] = {{222, 188, 222}, {188, 0, 188}, {222, 188, 222}};
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            // The table's middle entry is the centre (5, 5), hence the offset of 4. Its visits add
            // up to all 120 angles: 4 sides of 20 and 4 corners of 10.
            EXPECT_EQ(colourAt(s.get(), 4 + dx, 4 + dy), (Rgb{ExpectedRed[dy][dx], 0, 0})) << 4 + dx << ", " << 4 + dy;
        }
    }
    // Nothing beyond the ring.
    EXPECT_EQ(colourAt(s.get(), 3, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(s.get(), 7, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(s.get(), 5, 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(s.get(), 5, 7), (Rgb{0, 0, 0}));
}

TEST(TintDisc, RadiusZeroRewritesTheCentreUnchanged) {
    SurfaceHandle s = makeSurface(3, 3);
    paintAll(s.get(), {7, 8, 9});
    // The centre is an exception to the ring rule, which would give 100 - 0 mod 100 = 100 here; it
    // must stay (7, 8, 9). A negative radius must leave it alone as well.
    tintDisc(s.get(), 1, 1, 0, 100, 100, 100);
    EXPECT_EQ(colourAt(s.get(), 1, 1), (Rgb{7, 8, 9}));
    tintDisc(s.get(), 1, 1, -1, 100, 100, 100);
    EXPECT_EQ(colourAt(s.get(), 1, 1), (Rgb{7, 8, 9}));
}

TEST(TintBrightPixels, WorksThroughTheFiveSixFiveLayout) {
    // With all masks zero, SDL chooses its default layout for 16 bits, which is 5-6-5.
    SurfaceHandle s(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0, 0, 0, 0));
    putPixel(s.get(), 0, 0, SDL_MapRGB(s->format, 200, 100, 40));
    Uint8 r, g, b;
    // Read before the tint overwrites the pixel. The expectation starts from these values and not
    // from 200, 100, 40, because 5 or 6 bits need not give those back; the casts wrap the blue
    // that falls below zero.
    SDL_GetRGB(getPixel(s.get(), 0, 0), s->format, &r, &g, &b);
    tintBrightPixels(s.get(), makeRect(0, 0, 1, 1), 20, 20, -80);
    // The shift applies to the components as SDL reads them back from 5-6-5.
    EXPECT_EQ(getPixel(s.get(), 0, 0), SDL_MapRGB(s->format, static_cast<Uint8>(r + 20), static_cast<Uint8>(g + 20),
                                                  static_cast<Uint8>(b - 80)));
}

}  // namespace

// ---- the 5-6-5 fast paths against the literal per-pixel shifts ----------------

namespace {

// Puts each value v at column v % 256 of row v / 256, so a pixel's position tells its starting
// value: 4660 sits at (52, 18), as 18 * 256 + 52 = 4660.
SurfaceHandle makeEvery565Value() {
    SurfaceHandle surface(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xF800, 0x07E0, 0x001F, 0));
    for (int value = 0; value < 65536; ++value)
        putPixel(surface.get(), value % 256, value / 256, static_cast<Uint32>(value));
    return surface;
}

// Converting to the surface's own format yields a separate surface, so tinting the copy leaves the
// source whole for the next shift.
SurfaceHandle copyOf(SDL_Surface* surface) {
    return SurfaceHandle(SDL_ConvertSurface(surface, surface->format, SDL_SWSURFACE));
}

// The first pixel where two surfaces differ, or -1.
int firstDifference(SDL_Surface* a, SDL_Surface* b) {
    // Only the size of a is looked at, so b must be at least as large. On copies of
    // makeEvery565Value the returned index is also the 5-6-5 value the pixel started from.
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (getPixel(a, x, y) != getPixel(b, x, y)) return y * a->w + x;
        }
    }
    return -1;
}

struct Shift {
    int r, g, b;
};
// Besides small shifts, the table has some that reach or pass a whole turn either way: 256 must
// act as 0, 257 as 1, -513 as -1 and 1000 as 232.
constexpr Shift Shifts[] = {{0, 0, 0}, {20, 20, -80},   {-100, -21, 110}, {25, -10, -45},   {20, -20, -65},
                            {1, 2, 3}, {255, 256, 257}, {300, -300, 511}, {-256, -1, -513}, {1000, 77, -999}};

// The whole surface goes through a table of all 65,536 results; a smaller
// rectangle through the small per-component tables.
TEST(FastTints, MatchTheLiteralShiftsOnEvery565Value) {
    const SurfaceHandle every = makeEvery565Value();
    // The second area leaves a border one pixel wide. The whole surface is still compared, so a
    // tint that strays onto the border shows up as a difference.
    for (const Rect area : {makeRect(0, 0, 256, 256), makeRect(1, 1, 254, 254)}) {
        for (const Shift& s : Shifts) {
            SurfaceHandle fast = copyOf(every.get());
            SurfaceHandle reference = copyOf(every.get());
            tintRect(fast.get(), area, s.r, s.g, s.b);
            literal::tintRect(reference.get(), area, s.r, s.g, s.b);
            EXPECT_EQ(firstDifference(fast.get(), reference.get()), -1)
                << "tintRect " << s.r << " " << s.g << " " << s.b;
            // Both surfaces now carry the tintRect result, so the second function needs fresh
            // copies.
            fast = copyOf(every.get());
            reference = copyOf(every.get());
            tintBrightPixels(fast.get(), area, s.r, s.g, s.b);
            literal::tintBrightPixels(reference.get(), area, s.r, s.g, s.b);
            EXPECT_EQ(firstDifference(fast.get(), reference.get()), -1)
                << "tintBrightPixels " << s.r << " " << s.g << " " << s.b;
        }
    }
}

TEST(FastTints, DiscMatchesTheLiteralDisc) {
    const SurfaceHandle every = makeEvery565Value();
    for (const Shift& s : Shifts) {
        for (const int radius : {0, 1, 40, 80}) {
            SurfaceHandle fast = copyOf(every.get());
            SurfaceHandle reference = copyOf(every.get());
            // Radius 80 round (128, 120) reaches columns 48 to 208 and rows 40 to 200, so no ring
            // is clipped here. A disc can visit a pixel several times, and the fast version must
            // end at the same accumulated value.
            tintDisc(fast.get(), 128, 120, radius, s.r, s.g, s.b);
            literal::tintDisc(reference.get(), 128, 120, radius, s.r, s.g, s.b);
            EXPECT_EQ(firstDifference(fast.get(), reference.get()), -1)
                << "radius " << radius << ", shift " << s.r << " " << s.g << " " << s.b;
        }
    }
}

}  // namespace

// ---- rectangles larger than the surface: a picture's size comes from its file ----

namespace {

// A 6 x 4 surface in the middle of a larger buffer: anything written past
// its edges lands in guard rows, which must keep their pattern.
struct GuardedSurface {
    // The buffer has 24 bytes a row, enough for 32-bit pixels: 20 rows make 480 bytes, with the
    // surface starting at byte 192. At depth 32 it uses 96 bytes; at depth 16 only 48, and the
    // rest counts as guard.
    static constexpr int Width = 6;
    static constexpr int Height = 4;
    static constexpr int GuardRows = 8;
    static constexpr Uint8 Guard = 0xA5;

    explicit GuardedSurface(int depth)
        : bytes(static_cast<std::size_t>(Width * 4 * (Height + 2 * GuardRows)), Guard),
          surface(SDL_CreateRGBSurfaceFrom(bytes.data() + Width * 4 * GuardRows, Width, Height, depth,
                                           Width * depth / 8, depth == 16 ? 0xF800 : 0xFF0000,
                                           depth == 16 ? 0x07E0 : 0xFF00, depth == 16 ? 0x001F : 0xFF, 0)) {
        paintAll(surface.get(), {100, 100, 100});
    }

    // Goes by the surface's real pitch, so the bytes a 16-bit surface leaves free are checked too.
    bool guardKept() const {
        const std::size_t inside = static_cast<std::size_t>(Width * 4 * GuardRows);
        const std::size_t used = static_cast<std::size_t>(surface->pitch * Height);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if ((i < inside || i >= inside + used) && bytes[i] != Guard) return false;
        }
        return true;
    }

    // Must stay declared before surface: members are initialised in this order, and SDL keeps a
    // pointer into these bytes without copying or owning them. The reverse order of destruction
    // also frees the surface first.
    std::vector<Uint8> bytes;
    SurfaceHandle surface;
};

struct Overhang {
    const char* name;
    Rect rect;
    int tinted;  // pixels of the surface inside rect
};

// The counts are the overlap with the 6 x 4 surface. For "above and left", columns -3 to 1 and
// rows -5 to 1 leave columns 0 and 1 of rows 0 and 1, so 4 pixels. In the last row the right edge,
// 32000 + 65535 = 97535, no longer fits 16 bits; cut to them it would be 31999, left of the start.
const Overhang Overhangs[] = {
    {"below", makeRect(1, 2, 3, 100), 3 * 2},
    {"right", makeRect(4, 1, 50, 2), 2 * 2},
    {"above and left", makeRect(-3, -5, 5, 7), 2 * 2},
    {"all round", makeRect(-10, -10, 40, 40), 6 * 4},
    {"wholly outside", makeRect(20, 20, 5, 5), 0},
    {"beyond the 16-bit corner", makeRect(32000, 0, 65535, 65535), 0},
};

// Compares with the colour GuardedSurface paints, so the two must be changed together. Mapping it
// through the format makes the count work at both depths.
int changedPixels(SDL_Surface* s) {
    int changed = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) changed += getPixel(s, x, y) != SDL_MapRGB(s->format, 100, 100, 100);
    return changed;
}

TEST(Tints, ShiftOnlyThePartInsideTheSurface) {
    for (const int depth : {16, 32}) {
        for (const Overhang& o : Overhangs) {
            GuardedSurface plain(depth);
            tintRect(plain.surface.get(), o.rect, 40, 40, 40);
            EXPECT_TRUE(plain.guardKept()) << "tintRect " << o.name << ", depth " << depth;
            EXPECT_EQ(changedPixels(plain.surface.get()), o.tinted) << "tintRect " << o.name << ", depth " << depth;
            GuardedSurface bright(depth);
            tintBrightPixels(bright.surface.get(), o.rect, 40, 40, 40);
            EXPECT_TRUE(bright.guardKept()) << "tintBrightPixels " << o.name << ", depth " << depth;
            // The same count holds for both functions because the painted 100 is above the limit
            // of 50, which makes every pixel bright.
            EXPECT_EQ(changedPixels(bright.surface.get()), o.tinted)
                << "tintBrightPixels " << o.name << ", depth " << depth;
        }
    }
}

TEST(Tints, DiscOverTheEdgeShiftsOnlyPixelsInside) {
    for (const int depth : {16, 32}) {
        GuardedSurface s(depth);
        // Radius 9 round (2, 1) spans columns -7 to 11 and rows -8 to 10, past every edge of the
        // surface. How many pixels change is not fixed here, only that some do.
        tintDisc(s.surface.get(), 2, 1, 9, 90, 90, 90);
        EXPECT_TRUE(s.guardKept()) << "depth " << depth;
        EXPECT_GT(changedPixels(s.surface.get()), 0) << "depth " << depth;
    }
}

TEST(ClippedRect, KeepsThePartInsideOrNothing) {
    // Columns -2 to 7 are cut to 0 to 5, and rows 3 to 12 to row 3 alone.
    const Rect inside = clippedRect(makeRect(-2, 3, 10, 10), 6, 4);
    EXPECT_EQ(inside.x, 0);
    EXPECT_EQ(inside.y, 3);
    EXPECT_EQ(inside.w, 6);
    EXPECT_EQ(inside.h, 1);
    // Column 6 is the first one past a width of 6, so touching the edge already counts as a miss.
    const Rect missed = clippedRect(makeRect(6, 0, 3, 3), 6, 4);
    EXPECT_EQ(missed.w, 0);
    EXPECT_EQ(missed.h, 0);
}

}  // namespace

// The calm flashes light exactly the pixels the round's flash shifts: every
// 16-bit value, shifted by one step of each component, changes if and only
// if the predicate calls it bright.
TEST(TintBrightPixels, ShiftsExactlyThePixelsTheBrightTestNames) {
    SurfaceHandle every(SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, 0xF800, 0x07E0, 0x001F, 0));
    auto* pixels = static_cast<std::uint16_t*>(every->pixels);
    // SDL gives the pitch in bytes; halved, it counts 16-bit pixels and allows for padding at the
    // end of a row.
    const int pitch = every->pitch / 2;
    for (int value = 0; value < 1 << 16; ++value)
        pixels[(value / 256) * pitch + value % 256] = static_cast<std::uint16_t>(value);
    // One step is 8 in the 5-bit red and blue and 4 in the 6-bit green. Red 6 of 31 reads back as
    // about 49 and is not bright by itself, while red 7, about 57, is.
    tintBrightPixels(every.get(), makeRect(0, 0, 256, 256), 8, 4, 8);
    int disagreements = 0;
    for (int value = 0; value < 1 << 16; ++value) {
        const bool shifted = pixels[(value / 256) * pitch + value % 256] != value;
        // Counts mismatches in both directions, so a wrong limit gives one failure with a total
        // instead of thousands of lines.
        disagreements += shifted != isBrightPixel565(static_cast<std::uint16_t>(value)) ? 1 : 0;
    }
    EXPECT_EQ(disagreements, 0);
}
