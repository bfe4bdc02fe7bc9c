#pragma once
// The ground that overlay text stands on: a stretch of the presented image
// darkened and framed in the cabinet's neon, so that text reads over any board.
#include "gfx/Rect.h"

#include <SDL.h>

#include <cstdint>

// How far the board under a panel goes towards the shade (of the font
// sheets' 63 levels): enough for text to read, little enough that the board
// still shows through.
constexpr int PanelShadeLevel = 57;
// The frame's rings: the outer one in neon, the inner one deeper.
constexpr int PanelFrameWidth = 2;

// The area darkened and framed; the part outside the target's clip rectangle
// is left alone. Only 5-6-5 targets are drawn on.
void drawOverlayPanel(SDL_Surface* presented, Rect area);

// A pixel under a panel's shade: mixedColour(pixel, Shade, PanelShadeLevel),
// read from a table made once.
std::uint16_t shadedPixel(std::uint16_t pixel);
