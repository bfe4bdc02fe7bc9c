#pragma once
// Reading and writing single pixels of a surface of any depth. No bounds
// check: the caller keeps (x, y) inside the surface.
#include <SDL.h>

#include <cstdint>

std::uint32_t getPixel(const SDL_Surface* surface, int x, int y);
void putPixel(SDL_Surface* surface, int x, int y, std::uint32_t pixel);
