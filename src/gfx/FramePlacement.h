#pragma once
// Where the game's 398 x 558 frame sits in the window: enlarged by a whole
// factor, so that each game pixel is a sharp square, or fitted to the
// largest size the window holds, where each game pixel is a sharp block
// with at most a one-pixel seam shared with its neighbour (gfx/SharpScale);
// centred on black when the window (a full screen) is larger than the picture.

#include "platform/ScaleChoice.h"

#include <string>

struct FramePlacement {
    // The whole factor; for a fitted picture, the whole part of its factor.
    int scale = SmallestScale;
    int offsetX = 0;
    int offsetY = 0;
    // A fitted picture's size in the window; 0 x 0 when the frame is
    // enlarged by the whole factor.
    int fittedWidth = 0;
    int fittedHeight = 0;
};

struct FrameSize {
    int width = 0;
    int height = 0;
};

// The picture's size in the window.
int shownWidth(const FramePlacement& placement);
int shownHeight(const FramePlacement& placement);

// True when each game pixel is exactly scale x scale window pixels.
bool isWholeFactor(const FramePlacement& placement);

// The window's factor for a desktop of this size: the largest that leaves
// room for panels, title bar and borders, never below 1 (an unknown desktop,
// 0 x 0, gets 1).
int fittingScale(int desktopWidth, int desktopHeight);

// The largest picture of the frame's shape inside width x height: one axis
// filled, the other the frame's proportion of it, rounded down. A size this
// gives gives itself again. Never below the frame's own size.
FrameSize largestFrameSize(int width, int height);

// The window for a desktop of this size: the largest picture that leaves the
// same room as fittingScale, whole factor or not; the frame's own size on a
// desktop of unknown size (0 x 0) or one too small.
FrameSize fittingWindowSize(int desktopWidth, int desktopHeight);

// The frame in a window of this size: the largest whole factor that fits,
// at least 1, centred (a window smaller than the frame shows its top left).
FramePlacement placeFrame(int windowWidth, int windowHeight);

// The frame fitted to a window of this size: the largest picture that fits
// (largestFrameSize), centred; a whole factor's placement when that picture
// is one, and the frame's top left in a window smaller than the frame.
FramePlacement fitFrame(int windowWidth, int windowHeight);

constexpr int TenthsPerWhole = 10;

// The factor of the picture's height, in tenths, rounded down (17 for 1.74),
// for the player to read.
int factorInTenths(const FramePlacement& placement);

// A factor in tenths as the player reads it: "2x", "1.7x".
std::string factorWords(int tenths);
