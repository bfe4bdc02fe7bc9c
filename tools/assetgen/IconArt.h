#pragma once
// Icon shapes for buttons and bonuses, each built around a centre and a
// size (the width of the icon's box), drawn with the shared stroke width.
#include "ArtShapes.h"

namespace art::icon {

Sdf play(Point centre, float size);
Sdf gear(Point centre, float size);
Sdf star(Point centre, float size);
Sdf info(Point centre, float size);
Sdf power(Point centre, float size);
Sdf back(Point centre, float size);
Sdf speaker(Point centre, float size);
Sdf soundWaves(Point centre, float size);
Sdf cross(Point centre, float size);
Sdf padlock(Point centre, float size);
// Two arrows chasing round a circle: "roll again".
Sdf refresh(Point centre, float size);
Sdf hourglass(Point centre, float size);
// A plus sign and a minus sign as solid bars.
Sdf plusSign(Point centre, float size);
Sdf minusSign(Point centre, float size);
// An arrow pointing down.
Sdf arrowDown(Point centre, float size);

}  // namespace art::icon
