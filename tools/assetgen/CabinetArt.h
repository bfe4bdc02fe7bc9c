#pragma once
// The board around the tiles: the background with the release chutes, the
// bins, the HUD and the bonus sockets ("sprites/back.bmp"), the steel frame
// drawn over it ("sprites/backdrop.bmp"), and the grid under the tiles with
// its overlay. Together they are the walls the balls meet outside the tiles.
#include "ArtCanvas.h"
#include "board/Geometry.h"

namespace art {

constexpr int GridPictureSize = CellSize * GridColumns;

Canvas paintBack();
Canvas paintBackdrop();
Canvas paintGrid();
Canvas paintGridOverlay();

}  // namespace art
