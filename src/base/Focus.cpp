/*
 * Holds the focused panel, at first the tile grid, and the action key's flag.
 */
#include "base/Focus.h"

Focus focus = FocusTileGrid;
std::uint8_t actionKeyHeld = 0;
