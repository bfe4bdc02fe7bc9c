#pragma once
// Showing a composed frame in the window.
#include <SDL.h>

// Copies the frame into the window's surface and flips it onto the screen.
void presentFrame(SDL_Surface* frame, SDL_Surface* window);
