#pragma once
// What the game asks of the display server itself, past SDL: the X
// connection to wait on, where the pointer rests, and what happens when the
// connection is lost. Under any other video driver (Wayland, dummy) none of
// it is there, and each call says so.
#include "base/Pointer.h"

// The file descriptor of the window's X connection, or -1 when the video
// driver has none.
int displayConnection();

// Where the pointer is, in the window's coordinates (it may lie outside the
// window), asked of the X server; false when it cannot be asked.
bool pointerFromDisplay(PointerPosition& where);

// From now on, a lost X connection (the server killed, the session ended)
// calls `leave` instead of letting Xlib end the process through exit(),
// whose handlers would wait on the dead connection. `leave` must not return.
void leaveWhenDisplayLost(void (*leave)());
