#include "app/WindowPlace.h"

// The page's canvas has no place on a screen that the game could move it
// to: full screen is the browser's own.

ScreenPlace windowPlace() { return ScreenPlace{}; }

void coverScreen() {}

void returnWindowTo(ScreenPlace) {}

bool windowSizedByGame() { return false; }
