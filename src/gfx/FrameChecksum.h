#pragma once
// A CRC-32 of a frame's pixels, row by row (the pitch's padding left out):
// what the golden run and the replays compare frames by.
#include <SDL.h>

#include <cstdint>

std::uint32_t frameChecksum(const SDL_Surface* frame);
