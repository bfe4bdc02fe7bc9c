#pragma once
// The colour shifts written out literally, one pixel at a time through
// getPixel, SDL 1.2's widening of a pixel's components (below), SDL_MapRGB
// and putPixel: the reference that the game's own tints must match bit for
// bit, and the figure they must beat.
#include "gfx/Pixels.h"
#include "gfx/Rect.h"

#include <SDL.h>

#include <cmath>

namespace literal {

struct Rgb {
    Uint8 r, g, b;
};

// A component as classic SDL 1.2's SDL_GetRGB reads it, the rule the tints
// were made with: its bits, then its top bits again below them (loss below 4).
// sdl12-compat's own SDL_GetRGB rounds down instead, so it is spelled out.
inline Uint8 component(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss) {
    const Uint32 v = (pixel & mask) >> shift;
    return static_cast<Uint8>((v << loss) + (v >> (8 - (loss << 1))));
}

inline Rgb read(SDL_Surface* surface, int x, int y) {
    const Uint32 pixel = getPixel(surface, x, y);
    const SDL_PixelFormat* f = surface->format;
    return Rgb{component(pixel, f->Rmask, f->Rshift, f->Rloss), component(pixel, f->Gmask, f->Gshift, f->Gloss),
               component(pixel, f->Bmask, f->Bshift, f->Bloss)};
}

inline void write(SDL_Surface* surface, int x, int y, Rgb c) {
    putPixel(surface, x, y, SDL_MapRGB(surface->format, c.r, c.g, c.b));
}

inline Uint8 shifted(Uint8 component, int shift) { return static_cast<Uint8>(component + shift); }

template <typename Shift>
void visit(SDL_Surface* surface, Rect rect, Shift shift) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) write(surface, x, y, shift(read(surface, x, y)));
    }
}

inline void tintRect(SDL_Surface* surface, Rect rect, int dr, int dg, int db) {
    visit(surface, rect, [=](Rgb c) { return Rgb{shifted(c.r, dr), shifted(c.g, dg), shifted(c.b, db)}; });
}

inline void tintBrightPixels(SDL_Surface* surface, Rect rect, int dr, int dg, int db) {
    visit(surface, rect, [=](Rgb c) {
        const bool bright = c.r > 50 || c.g > 50 || c.b > 50;
        return bright ? Rgb{shifted(c.r, dr), shifted(c.g, dg), shifted(c.b, db)} : c;
    });
}

inline Uint8 ringShifted(Uint8 component, int shift, int ring) {
    return shift > 0 ? static_cast<Uint8>(component + shift - ring % shift) : component;
}

inline void tintDisc(SDL_Surface* surface, int cx, int cy, int radius, int dr, int dg, int db) {
    for (int ring = radius; ring >= 0; --ring) {
        for (float angle = 0.0f; angle < 360.0f; angle += 3.0f) {
            const float t = angle * 0.017453277f;
            const int x = static_cast<int>(ring * std::cos(static_cast<double>(t)) + 0.5 + cx);
            const int y = static_cast<int>(ring * std::sin(static_cast<double>(t)) + 0.5 + cy);
            Rgb c = read(surface, x, y);
            if (ring > 0) c = Rgb{ringShifted(c.r, dr, ring), ringShifted(c.g, dg, ring), ringShifted(c.b, db, ring)};
            write(surface, x, y, c);
        }
    }
}

}  // namespace literal
