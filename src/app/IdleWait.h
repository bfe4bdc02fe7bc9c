#pragma once
#include <SDL/SDL.h>

// Sleeps until the window's display has something for the game or `ms`
// milliseconds have passed, whichever comes first. Without a display
// connection to wait on (Wayland, the dummy driver) it naps instead, at most
// MaxNapMs at a time, so that input waits no longer than a nap for its turn.
void waitForInputOrTimeout(Uint32 ms);

// The longest nap without a connection: well under a frame (33 ms), so that
// input is handled within the frame it arrives in, and long enough that a
// game left alone wakes a few times a frame, not every millisecond.
constexpr Uint32 MaxNapMs = 10;

// How long one nap lasts with `ms` milliseconds to go before the next frame.
constexpr Uint32 napLength(Uint32 ms) { return ms < MaxNapMs ? ms : MaxNapMs; }
