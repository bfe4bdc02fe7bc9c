#include "gfx/PixelEffects.h"

#include "gfx/Pixels.h"

#include <cmath>

namespace {

constexpr int BrightThreshold = 50;
constexpr float DiscAngleStep = 3.0f;
constexpr float DiscFullTurn = 360.0f;
constexpr float DegreesToRadians = 0.017453277f;

struct Rgb {
    Uint8 r, g, b;
};

Rgb readRgb(SDL_Surface* surface, int x, int y) {
    Rgb c{};
    SDL_GetRGB(getPixel(surface, x, y), surface->format, &c.r, &c.g, &c.b);
    return c;
}

void writeRgb(SDL_Surface* surface, int x, int y, Rgb c) {
    putPixel(surface, x, y, SDL_MapRGB(surface->format, c.r, c.g, c.b));
}

// The sum modulo 256, as the components wrap round.
Uint8 shifted(Uint8 component, int shift) { return static_cast<Uint8>(component + shift); }

bool isBright(Rgb c) { return c.r > BrightThreshold || c.g > BrightThreshold || c.b > BrightThreshold; }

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

Uint8 ringShifted(Uint8 component, int shift, int ring) {
    return shift > 0 ? static_cast<Uint8>(component + shift - ring % shift) : component;
}

}  // namespace

void tintRect(SDL_Surface* surface, Rect rect, int dr, int dg, int db) {
    visitRect(surface, rect, [=](Rgb c) { return Rgb{shifted(c.r, dr), shifted(c.g, dg), shifted(c.b, db)}; });
}

void tintBrightPixels(SDL_Surface* surface, Rect rect, int dr, int dg, int db) {
    visitRect(surface, rect, [=](Rgb c) {
        return isBright(c) ? Rgb{shifted(c.r, dr), shifted(c.g, dg), shifted(c.b, db)} : c;
    });
}

void tintDisc(SDL_Surface* surface, int cx, int cy, int radius, int dr, int dg, int db) {
    for (int ring = radius; ring >= 0; --ring) {
        for (float angle = 0.0f; angle < DiscFullTurn; angle += DiscAngleStep) {
            const float t = angle * DegreesToRadians;
            const int x = static_cast<int>(ring * std::cos(static_cast<double>(t)) + 0.5 + cx);
            const int y = static_cast<int>(ring * std::sin(static_cast<double>(t)) + 0.5 + cy);
            Rgb c = readRgb(surface, x, y);
            if (ring > 0) c = Rgb{ringShifted(c.r, dr, ring), ringShifted(c.g, dg, ring), ringShifted(c.b, db, ring)};
            writeRgb(surface, x, y, c);
        }
    }
}
