#pragma once
// What the game asks of the display server itself, past SDL: the X
// connection to wait on, and what happens when the connection is lost.
// Under any other video driver (Wayland, dummy) none of it is there, and
// each call says so.

// The file descriptor of the window's X connection, or -1 when the video
// driver has none.
int displayConnection();

// From now on, a lost X connection (the server killed, the session ended)
// calls `leave` instead of letting Xlib end the process through exit(),
// whose handlers would wait on the dead connection. `leave` must not return.
void leaveWhenDisplayLost(void (*leave)());
