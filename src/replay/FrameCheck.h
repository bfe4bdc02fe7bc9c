#pragma once
// The check a replay keeps of each composed frame: 16 bits of a 64-bit hash
// of its pixels. Two bytes a frame keep a ten-minute replay small, and a game
// that departs differs in frame after frame, so a wrong match cannot last.
#include <SDL.h>

#include <cstdint>

std::uint16_t frameCheck(const SDL_Surface* frame);
