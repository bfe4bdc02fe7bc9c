#pragma once
// The tile pictures: the board's walls and tracks. Every pixel of a kind's
// track is a glowing tube in its channel, every other pixel pure black, as
// the balls steer by exactly these pixels.
#include "ArtCanvas.h"
#include "board/Tracks.h"

namespace art {

Canvas paintPathTile(int kind);
// A destroyed tile: cracked and dull, and track all over, so that balls
// reaching it fall in.
Canvas paintDeadTile();

}  // namespace art
