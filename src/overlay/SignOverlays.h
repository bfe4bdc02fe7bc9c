#pragma once
// The signs over the game: the PAUSED sign, the volume level, the replay
// viewer's labels, and the words and plates put right on the pictures of
// game over, the settings, the credits and the awards page, each put in
// its layer.
#include "overlay/OverlayStack.h"

void addSignOverlays(OverlayStack& stack);
