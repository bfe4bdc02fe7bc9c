#include "app/DisplayServer.h"

// A page has no display server of its own: no connection to wait on, no
// pointer to ask past SDL's events, and nothing that can be lost under it.

int displayConnection() { return -1; }

bool pointerFromDisplay(PointerPosition&) { return false; }

void leaveWhenDisplayLost(void (*)()) {}
