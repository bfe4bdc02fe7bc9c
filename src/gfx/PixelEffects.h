#pragma once
// Colour shifts on pixels already drawn: the game's only way to highlight.
// Each component is shifted modulo 256; nothing is clamped. Only the part
// inside the surface is shifted: a picture's size read from a file may ask
// for more.
#include <SDL.h>

#include "gfx/Rect.h"

#include <cstdint>

void tintRect(SDL_Surface* surface, Rect rect, int dr, int dg, int db);

// Like tintRect, but only pixels with a component above 50: black walls stay black.
void tintBrightPixels(SDL_Surface* surface, Rect rect, int dr, int dg, int db);

// True for a pixel of the game's 5-6-5 format that tintBrightPixels shifts.
bool isBrightPixel565(std::uint16_t pixel);

// Shifts the rings radius, radius - 1, ..., 0 around (cx, cy); ring k by
// (dr - k mod dr, dg - k mod dg, db - k mod db), ring 0 not at all.
void tintDisc(SDL_Surface* surface, int cx, int cy, int radius, int dr, int dg, int db);
