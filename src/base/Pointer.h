#pragma once
// Where the mouse pointer is. Every mouse operation of the game reads the
// position itself through this, not from the event.
#include "gfx/FramePlacement.h"

struct PointerPosition {
    int x;
    int y;
};

// The pointer in game coordinates: the window's position mapped back
// through the frame's placement.
PointerPosition currentPointer();

class PointerSource {
public:
    virtual ~PointerSource() = default;
    // The position in window coordinates, as SDL reports it.
    virtual PointerPosition position() const = 0;
};

// nullptr goes back to SDL's mouse state.
void setPointerSource(const PointerSource* source);

// The placement that window positions are mapped back through.
void setPointerPlacement(const FramePlacement& placement);
const FramePlacement& pointerPlacement();

// A window position in game coordinates: the border taken off, the game
// pixel under the window pixel's centre (the one it shows the most of; at a
// whole factor, the position divided by the factor), held inside the frame,
// so that the window's last pixel is the frame's last pixel and the black
// border maps to the frame's edge.
PointerPosition toGamePoint(PointerPosition windowPoint, const FramePlacement& placement);

// The window pixel under the centre of a game pixel: the one that shows it
// the most, and that toGamePoint maps back to it.
PointerPosition toWindowPoint(PointerPosition gamePoint, const FramePlacement& placement);
