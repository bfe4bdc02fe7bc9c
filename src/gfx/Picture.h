#pragma once
// Loading pictures and making their pure green transparent.
#include <SDL.h>

// Loads a BMP in its own pixel format; a missing or unreadable file, or one
// whose header claims a depth SDL cannot draw or a size far beyond any of
// the game's pictures, gives nullptr, which the game then simply never draws.
SDL_Surface* loadPicture(const char* path);

// Makes pure green (0, 255, 0) transparent. Does nothing without a picture.
void setGreenColorKey(SDL_Surface* picture);

// loadPicture followed by setGreenColorKey.
SDL_Surface* loadKeyedPicture(const char* path);

// Blits a whole picture with its top-left corner at (x, y); nothing without a picture.
void drawPicture(SDL_Surface* picture, SDL_Surface* target, int x, int y);
