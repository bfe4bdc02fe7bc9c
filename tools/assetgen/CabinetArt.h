#pragma once
// The board around the tiles: the background with the release chutes, the
// bins, the HUD and the bonus sockets ("sprites/back.bmp"), the steel frame
// drawn over it ("sprites/backdrop.bmp"), and the grid under the tiles with
// its overlay. Together they are the walls the balls meet outside the tiles.
#include "ArtCanvas.h"

namespace art {

constexpr int ScreenWidth = 398;
constexpr int ScreenHeight = 558;
constexpr int GridPictureSize = 354;

Canvas paintBack();
Canvas paintBackdrop();
Canvas paintGrid();
Canvas paintGridOverlay();

}  // namespace art
