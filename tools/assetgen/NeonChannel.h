#pragma once
// A channel cut into black with a neon tube lying in it: the look of every
// track of the board. The channel fills exactly the pixels the caller names
// as track; everything inside it gets a colour that stays track for the
// balls, also under the grid cursor.
#include "ArtCanvas.h"
#include "ArtShapes.h"

#include <functional>

namespace art {

struct NeonLook {
    Rgb groove;        // the channel floor
    Rgb rimLit;        // the channel wall that faces the light
    Rgb rimShaded;     // the wall turned away from it
    Rgb core;          // the white-hot middle of the tube
    Rgb neon;          // its colour
    Rgb deep;          // its glass edge
    float tubeRadius;  // pixels from the path to the glass edge
};

// The board's violet track tubes.
NeonLook trackNeon();

using TrackTest = std::function<bool(int x, int y)>;

// Paints every pixel of area for which isTrack holds: the channel and the
// tube along path (a shape whose distance is measured from the tube's middle
// line). Pixels outside the track are left as they are.
void paintNeonChannel(Canvas& canvas, Bounds area, const TrackTest& isTrack, const Sdf& path, const NeonLook& look);

}  // namespace art
