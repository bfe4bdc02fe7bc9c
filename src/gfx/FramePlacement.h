#pragma once
// Where the game's 398 x 558 frame sits in the window: enlarged by a whole
// factor, so that each game pixel is a sharp square, and centred on black
// when the window (a full screen) is larger than the enlarged frame.

#include "platform/ScaleChoice.h"

struct FramePlacement {
    int scale = SmallestScale;
    int offsetX = 0;
    int offsetY = 0;
};

// The window's factor for a desktop of this size: the largest that leaves
// room for panels, title bar and borders, never below 1 (an unknown desktop,
// 0 x 0, gets 1).
int fittingScale(int desktopWidth, int desktopHeight);

// The frame in a window of this size: the largest whole factor that fits,
// at least 1, centred (a window smaller than the frame shows its top left).
FramePlacement placeFrame(int windowWidth, int windowHeight);
