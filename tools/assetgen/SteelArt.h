#pragma once
// The cabinet's blue-black brushed steel, used by the frame, the panels and
// the buttons, so that every raised part of the game is the same material.
#include "ArtCanvas.h"
#include "ArtShapes.h"

#include <cstdint>

namespace art {

// Brushed steel over the mask, raised and lit from the top left. The seed
// fixes the brushing, so that each panel gets its own grain.
void paintSteel(Canvas& canvas, const Mask& mask, std::uint64_t seed);

// A small countersunk screw head centred at the point.
void paintScrew(Canvas& canvas, Point centre);

}  // namespace art
