#pragma once
// The ground that overlay text stands on: a stretch of the presented image
// darkened and framed in the cabinet's neon, so that text reads over any board.
#include "gfx/Rect.h"

#include <SDL.h>

// The area darkened and framed; the part outside the target's clip rectangle
// is left alone. Only 5-6-5 targets are drawn on.
void drawOverlayPanel(SDL_Surface* presented, Rect area);
