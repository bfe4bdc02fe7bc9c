#pragma once
// Where the pointer picks a menu item: pure geometry, so that every box edge
// can be checked without running the game. The items' top row, relative to
// the panel, is the board's MenuItemTop.
#include "board/Layout.h"

// Items count from 1; 0 means none.
constexpr int NoMenuItem = 0;

// The item (1 .. 5) whose mouse box, bounds included, holds the window point
// (x, y) with the panel at (panelX, panelY); NoMenuItem between and around them.
int menuItemAt(int panelX, int panelY, int x, int y);
