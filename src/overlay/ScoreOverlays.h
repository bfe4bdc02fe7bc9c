#pragma once
// The score overlays in the stack: the numbers held up in a game, the table
// of the best games and the card that opens at game over and leads to it.
#include "overlay/OverlayStack.h"

// Puts the three in the stack and has the card hear of each game over.
void addScoreOverlays(OverlayStack& stack);
