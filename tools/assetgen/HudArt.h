#pragma once
// The overlays of the board: the focus outlines of the three panels, the
// mouse highlight of a release column, the sealed chute of a dead column,
// the game-over screen, the close mark, the mouse cursor and the window icon.
#include "ArtCanvas.h"

namespace art {

enum class FocusPanel { TileGrid, BallRelease, BonusBar };

Canvas paintFocusOutline(FocusPanel panel);
Canvas paintColumnHighlight();
Canvas paintDeadColumn();
Canvas paintGameOver();
Canvas paintCloseMark();
// variant 0 is the everyday arrow, 1 the lit one.
Canvas paintCursor(int variant);
Canvas paintWindowIcon();

}  // namespace art
