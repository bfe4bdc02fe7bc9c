#pragma once
// Where the pointer picks a bonus slot: pure geometry, so that every box edge
// can be checked without running the game.
#include "bonus/BonusBar.h"

// The slot (0 .. 5) whose mouse box, bounds included, holds the window point
// (x, y); NoSelection between and around them.
int bonusSlotAt(int x, int y);
