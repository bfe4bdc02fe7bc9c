#pragma once
// Copying a whole surface onto another of the same size and format as one
// block of memory: what SDL's blit does for such a pair, without its
// per-row machinery.
#include <SDL.h>

// True when from can be copied onto to byte for byte: same size, pitch and
// pixel format, and from draws every pixel (no colour key). False when
// either is missing.
bool copiesWhole(const SDL_Surface* from, const SDL_Surface* to);

// Copies from onto to when copiesWhole; otherwise a blit at (0, 0), which
// SDL clips to the smaller of the two. Nothing when either is missing.
void copyWholeSurface(SDL_Surface* from, SDL_Surface* to);

// SDL_FillRect(to, rect, black), with a rectangle that covers the whole
// surface (whatever its clip rectangle) cleared as one block of memory:
// SDL 2's fill, which sdl12-compat uses, writes around the cache, and the
// frame's first picture then reads every byte back from memory.
void clearToBlack(SDL_Surface* to, SDL_Rect* rect);
