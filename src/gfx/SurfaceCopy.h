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
