#pragma once
#include <SDL/SDL.h>

// Sleeps until the window's display has something for the game or `ms`
// milliseconds have passed, whichever comes first. Without a display
// connection to wait on (the dummy driver), it sleeps a millisecond, as the
// main loop always did, so no input waits long for its turn.
void waitForInputOrTimeout(Uint32 ms);
