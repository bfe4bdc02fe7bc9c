#pragma once
// The tile pictures: the board's walls and tracks. Every pixel of a kind's
// track is a glowing tube in its channel, every other pixel pure black, as
// the balls steer by exactly these pixels.
#include "ArtCanvas.h"

namespace art {

constexpr int TileSize = 59;
constexpr int TileKindCount = 7;

// The track of a path tile kind 0..6 at local pixel (x, y) of its picture.
bool isTileTrack(int kind, int x, int y);

Canvas paintPathTile(int kind);
// A destroyed tile: cracked and dull, and track all over, so that balls
// reaching it fall in.
Canvas paintDeadTile();

}  // namespace art
