#pragma once
// The signs over the game: the PAUSED sign, the volume level, the replay
// viewer's labels and the awards page's words, each put in its layer.
#include "overlay/OverlayStack.h"

void addSignOverlays(OverlayStack& stack);
