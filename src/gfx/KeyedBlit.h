#pragma once
// The game's own blit of a colour-keyed 16-bit picture, for an SDL that
// would test the key pixel by pixel. The classic SDL 1.2 encodes a keyed
// picture in runs (SDL_RLEACCEL) and skips the see-through ones, which is
// quick; sdl12-compat ignores that request, and its per-pixel blit of the
// title's full-screen backdrop alone costs more than the rest of the frame.
// Here eight pixels are tested at a time. The pixels drawn are SDL's: every
// pixel of the picture but the key, clipped as SDL_BlitSurface clips.
#include "gfx/Rect.h"

#include <SDL.h>

// True when blitKeyed draws picture onto target: both in the game's 16-bit
// format, the picture keyed without per-surface alpha, neither needing a
// lock, and the picture not one the SDL underneath encodes in runs (once
// encoded, the classic SDL keeps no pixels to read).
bool drawsKeyedItself(const SDL_Surface* picture, const SDL_Surface* target);

// Draws picture with its corner at place's (x, y), clipped to target's clip
// rectangle. Only for a pair that drawsKeyedItself.
void blitKeyed(const SDL_Surface* picture, SDL_Surface* target, Rect place);
