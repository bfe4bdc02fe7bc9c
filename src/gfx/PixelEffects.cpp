/*
 * Shifts the red, green and blue of pixels already on a surface, over a clipped rectangle or along
 * the rings of a disc. The public calls settle the area, then split by format: 5-6-5 surfaces go
 * through look-up tables, others through SDL's component calls pixel by pixel. Both routes wrap
 * components modulo 256 and are meant to draw alike, so a change to one belongs in the other. The
 * whole-pixel table and the remembered disc points are shared between calls without a lock, so two
 * calls must not overlap.
 */
#include "gfx/PixelEffects.h"

#include "gfx/Pixels.h"
#include "gfx/Rgb565.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int BrightThreshold = 50;
// Three degrees gives 120 points a ring whatever its size. On ring 60 neighbouring points lie
// about three pixels apart, so wide rings come out dotted, not solid.
constexpr float DiscAngleStep = 3.0f;
constexpr float DiscFullTurn = 360.0f;
// The 32-bit float nearest 3.14159 / 180, deliberately not pi / 180: the
// disc's rings land on the pixels they always landed on.
constexpr float DegreesToRadians = 0.017453277f;

struct Rgb {
    Uint8 r, g, b;
};

Rgb readRgb(SDL_Surface* surface, int x, int y) {
    Rgb c{};
    SDL_GetRGB(getPixel(surface, x, y), surface->format, &c.r, &c.g, &c.b);
    return c;
}

// SDL_MapRGB cuts the colour to what the format can hold, so a pixel shifted several times loses
// its low bits at each write.
void writeRgb(SDL_Surface* surface, int x, int y, Rgb c) {
    putPixel(surface, x, y, SDL_MapRGB(surface->format, c.r, c.g, c.b));
}

// The sum modulo 256, as the components wrap round.
Uint8 shifted(Uint8 component, int shift) { return static_cast<Uint8>(component + shift); }

bool insideSurface(const SDL_Surface* surface, int x, int y) {
    return x >= 0 && y >= 0 && x < surface->w && y < surface->h;
}

bool isBright(Rgb c) { return c.r > BrightThreshold || c.g > BrightThreshold || c.b > BrightThreshold; }

// Walks the rectangle row by row with one counter. There is no bounds check here: the rectangle
// must already be clipped to the surface.
template <typename ShiftPixel>
void visitRect(SDL_Surface* surface, Rect rect, ShiftPixel shiftPixel) {
    const long count = static_cast<long>(rect.w) * rect.h;
    int x = rect.x;
    int y = rect.y;
    for (long i = 0; i < count; ++i) {
        writeRgb(surface, x, y, shiftPixel(readRgb(surface, x, y)));
        if (++x == rect.x + rect.w) {
            x = rect.x;
            ++y;
        }
    }
}

// The shift falls by one a ring and starts again at each multiple of shift: with shift 40, ring 39
// moves by 1, ring 40 by 40 and ring 45 by 35. The test for a positive shift also keeps the
// remainder from dividing by zero.
Uint8 ringShifted(Uint8 component, int shift, int ring) {
    return shift > 0 ? static_cast<Uint8>(component + shift - ring % shift) : component;
}

// ---- 5-6-5 surfaces, the game's own format: the same results by tables ----

// For each value of one 5- or 6-bit component: the component shifted in its
// 8-bit form and cut back, already in its place in the pixel; and whether
// the component counts as bright.
template <int Bits, int Position>
struct ComponentTable {
    static constexpr int Values = 1 << Bits;
    std::uint16_t shiftedInPlace[Values];
    bool bright[Values];

    explicit ComponentTable(int shift) {
        for (int v = 0; v < Values; ++v) {
            const int wide = rgb565::widened<Bits>(v);
            // The mask wraps negative sums too: 8 shifted by -20 is -12, which becomes 244.
            shiftedInPlace[v] = static_cast<std::uint16_t>(rgb565::narrowed<Bits>((wide + shift) & 0xFF) << Position);
            // Judged on the value before the shift, as isBright does on the other route.
            bright[v] = wide > BrightThreshold;
        }
    }
};

struct ShiftTables {
    ShiftTables(int dr, int dg, int db) : red(dr), green(dg), blue(db) {}

    std::uint16_t shift(std::uint16_t pixel) const {
        // The three parts occupy separate bits of the pixel, so OR joins them without a carry from
        // one component into the next.
        return red.shiftedInPlace[rgb565::red(pixel)] | green.shiftedInPlace[rgb565::green(pixel)] |
               blue.shiftedInPlace[rgb565::blue(pixel)];
    }
    bool bright(std::uint16_t pixel) const {
        return red.bright[rgb565::red(pixel)] || green.bright[rgb565::green(pixel)] || blue.bright[rgb565::blue(pixel)];
    }

    ComponentTable<5, 11> red;
    ComponentTable<6, 5> green;
    ComponentTable<5, 0> blue;
};

std::uint16_t* row565(SDL_Surface* surface, int y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast to pixels.
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
}

template <typename ShiftPixel>
void visitRect565(SDL_Surface* surface, Rect rect, ShiftPixel shiftPixel) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        std::uint16_t* pixel = row565(surface, y) + rect.x;
        for (const std::uint16_t* end = pixel + rect.w; pixel != end; ++pixel) *pixel = shiftPixel(*pixel);
    }
}

// A rectangle larger than this (the flash covers the whole window) is shifted
// through one table of all 65,536 results, made first: one look-up a pixel.
constexpr long WholeTableWorthPixels = 1L << 16;
std::uint16_t wholeTable[1 << 16];

template <typename ShiftPixel>
void shiftRect565(SDL_Surface* surface, Rect rect, ShiftPixel shiftPixel) {
    if (static_cast<long>(rect.w) * rect.h < WholeTableWorthPixels) {
        visitRect565(surface, rect, shiftPixel);
        return;
    }
    // Refilled on each large call, since the results depend on that call's shifts. A 398 x 558
    // area has 222,084 pixels, so 65,536 computed entries replace more than three times as many
    // computations. This needs shiftPixel to depend on the pixel's value alone.
    for (int value = 0; value < (1 << 16); ++value) wholeTable[value] = shiftPixel(static_cast<std::uint16_t>(value));
    visitRect565(surface, rect, [](std::uint16_t p) { return wholeTable[p]; });
}

// The points of the disc in the order the rings and angles visit them; the
// same every frame for one centre and radius, so worked out once.
struct DiscPoint {
    int ring;
    int x;
    int y;
};

// Points that fall on the same pixel are kept, because each one shifts it again: ring 1 puts 120
// points on at most nine pixels. Dropping duplicates would change the picture. The angles and
// rounding must stay the same as in tintDisc's own loop.
std::vector<DiscPoint> discPoints(int cx, int cy, int radius) {
    std::vector<DiscPoint> points;
    for (int ring = radius; ring >= 0; --ring) {
        for (float angle = 0.0f; angle < DiscFullTurn; angle += DiscAngleStep) {
            const float t = angle * DegreesToRadians;
            points.push_back(DiscPoint{ring, static_cast<int>(ring * std::cos(static_cast<double>(t)) + 0.5 + cx),
                                       static_cast<int>(ring * std::sin(static_cast<double>(t)) + 0.5 + cy)});
        }
    }
    return points;
}

const std::vector<DiscPoint>& cachedDiscPoints(int cx, int cy, int radius) {
    static int cachedX = 0;
    static int cachedY = 0;
    // No accepted radius is negative, so the first call always fills the list.
    static int cachedRadius = -1;
    static std::vector<DiscPoint> cached;
    if (cx != cachedX || cy != cachedY || radius != cachedRadius) {
        // Only the latest disc is remembered, and this overwrites the list that earlier returned
        // references point to. Two discs drawn in turn rebuild it at each change.
        cached = discPoints(cx, cy, radius);
        cachedX = cx;
        cachedY = cy;
        cachedRadius = radius;
    }
    return cached;
}

// Ring k moves a component by shift - k mod shift; ring 0, the centre, not at all.
int ringShift(int shift, int ring) { return shift > 0 && ring > 0 ? shift - ring % shift : 0; }

void tintDisc565(SDL_Surface* surface, int cx, int cy, int radius, int dr, int dg, int db) {
    int tablesRing = -1;
    ShiftTables tables(0, 0, 0);
    for (const DiscPoint& point : cachedDiscPoints(cx, cy, radius)) {
        // Points come grouped by ring, so the tables are rebuilt once a ring, not once a point.
        // The starting -1 matches no ring, which makes the first point build them.
        if (point.ring != tablesRing) {
            tables = ShiftTables(ringShift(dr, point.ring), ringShift(dg, point.ring), ringShift(db, point.ring));
            tablesRing = point.ring;
        }
        // The disc is never clipped beforehand, so this test is what keeps points over the edge
        // from touching memory outside the surface.
        if (!insideSurface(surface, point.x, point.y)) continue;
        std::uint16_t& pixel = row565(surface, point.y)[point.x];
        pixel = tables.shift(pixel);
    }
}

}  // namespace

// The surface must not be null, and one that needs locking must come locked, as the 5-6-5 route
// works on its pixels directly.
void tintRect(SDL_Surface* surface, Rect wanted, int dr, int dg, int db) {
    const Rect rect = clippedRect(wanted, surface->w, surface->h);
    if (rect.w == 0) return;
    if (rgb565::isRgb565(surface)) {
        const ShiftTables tables(dr, dg, db);
        shiftRect565(surface, rect, [&](std::uint16_t p) { return tables.shift(p); });
        return;
    }
    visitRect(surface, rect, [=](Rgb c) { return Rgb{shifted(c.r, dr), shifted(c.g, dg), shifted(c.b, db)}; });
}

// One component above 50 is enough to shift all three: (51, 0, 0) moves, while (50, 50, 50) stays
// as it is.
void tintBrightPixels(SDL_Surface* surface, Rect wanted, int dr, int dg, int db) {
    const Rect rect = clippedRect(wanted, surface->w, surface->h);
    if (rect.w == 0) return;
    if (rgb565::isRgb565(surface)) {
        const ShiftTables tables(dr, dg, db);
        shiftRect565(surface, rect, [&](std::uint16_t p) { return tables.bright(p) ? tables.shift(p) : p; });
        return;
    }
    visitRect(surface, rect, [=](Rgb c) {
        return isBright(c) ? Rgb{shifted(c.r, dr), shifted(c.g, dg), shifted(c.b, db)} : c;
    });
}

// Gives the same answer as ShiftTables::bright for a single pixel, without building tables; the
// two must keep the same threshold.
bool isBrightPixel565(std::uint16_t pixel) {
    return rgb565::widened<5>(rgb565::red(pixel)) > BrightThreshold ||
           rgb565::widened<6>(rgb565::green(pixel)) > BrightThreshold ||
           rgb565::widened<5>(rgb565::blue(pixel)) > BrightThreshold;
}

void tintDisc(SDL_Surface* surface, int cx, int cy, int radius, int dr, int dg, int db) {
    if (radius < 0) return;
    if (rgb565::isRgb565(surface)) {
        tintDisc565(surface, cx, cy, radius, dr, dg, db);
        return;
    }
    for (int ring = radius; ring >= 0; --ring) {
        for (float angle = 0.0f; angle < DiscFullTurn; angle += DiscAngleStep) {
            const float t = angle * DegreesToRadians;
            const int x = static_cast<int>(ring * std::cos(static_cast<double>(t)) + 0.5 + cx);
            const int y = static_cast<int>(ring * std::sin(static_cast<double>(t)) + 0.5 + cy);
            if (!insideSurface(surface, x, y)) continue;
            Rgb c = readRgb(surface, x, y);
            // Ring 0 has to be left out by hand: its remainder is 0, so ringShifted would give the
            // centre the full shift 120 times over.
            if (ring > 0) c = Rgb{ringShifted(c.r, dr, ring), ringShifted(c.g, dg, ring), ringShifted(c.b, db, ring)};
            writeRgb(surface, x, y, c);
        }
    }
}
