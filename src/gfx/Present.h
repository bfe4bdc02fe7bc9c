#pragma once
// Showing a composed frame in the window. The game draws in 16-bit 5-6-5;
// on a display of 24 or 32 bits the window is opened at the display's own
// format and each frame is converted by a table, made once from SDL's own
// conversion of every 16-bit value, so the screen shows exactly the pixels
// SDL's converter showed, at a fraction of its cost.
#include <SDL.h>

// The depth to open the window at, for a display of this format: its own
// when it has 4 bytes a pixel, else 16 (SDL then converts, as always).
int windowDepth(const SDL_PixelFormat* display);

// Makes the conversion table for the window's format, when it needs one.
void preparePresent(SDL_Surface* window);

// Puts the frame into the window's surface and flips it onto the screen. A
// window larger than the frame shows it enlarged by the largest whole factor
// that fits, centred (gfx/FramePlacement); the border is left as it is.
void presentFrame(SDL_Surface* frame, SDL_Surface* window);
