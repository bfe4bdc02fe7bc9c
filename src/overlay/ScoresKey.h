#pragma once
// What the three score overlays share: the question of where the player is.
#include "base/Singletons.h"
#include "menu/Menu.h"

// At the title or at game over the scores key shows the best games; in a
// game (its menu open or not) the numbers of that game.
inline bool atTitleOrGameOver() { return menu().titleMode != 0 || menu().gameOverMode != 0; }
