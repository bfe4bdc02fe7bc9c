#pragma once
// Larger drawings of the game's things, for the title screen, the bonus
// icons and the picture stories: balls, neon tubes, bins and sparks, in the
// same colours and light as the board itself.
#include "ArtCanvas.h"
#include "ArtShapes.h"

#include <cstdint>

namespace art {

// A ball of any size with its sign and value; value 0 shows the sign only.
void paintLargeBall(Canvas& canvas, Point centre, float radius, bool minus, int value);
// The same ball without its sign, for pictures too small to show one.
void paintBallGlass(Canvas& canvas, Point centre, float radius, bool minus);

// A neon tube along path (a shape measured from the tube's middle line),
// with its glow; only pixels within area are touched.
void paintNeonTube(Canvas& canvas, const Sdf& path, float radius, Bounds area);

// A lit bin: a chute glowing from below, warm for plus, cool for minus.
void paintLargeBin(Canvas& canvas, Bounds area, bool minus);

// A four-pointed spark of light.
void paintSpark(Canvas& canvas, Point centre, float size, Rgb colour);

// A dark night sky with faint stars over the whole canvas.
void paintStarfield(Canvas& canvas, std::uint64_t seed);

}  // namespace art
