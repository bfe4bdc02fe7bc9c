#pragma once
// Motion events that carry no movement. SDL reports where the pointer is
// with a motion event when the window appears or gains the focus, though
// the player did not move it: sdl12-compat with a relative motion of zero,
// the classic library as a first report at the pointer's resting place.
// Such a report is not a movement and is not the game's input: routed, it
// would move the menu's highlight off its item under a resting pointer and
// leave Return doing nothing.
#include "base/Pointer.h"

#include <SDL.h>

class PointerMotion {
public:
    // Where the pointer is known to rest now, in window coordinates.
    void restsAt(PointerPosition where);
    // True when the event moves the pointer; its place is kept either way.
    bool moves(const SDL_MouseMotionEvent& motion);

private:
    bool known_ = false;
    PointerPosition last_{0, 0};
};
