#include "app/IdleWait.h"

#include "app/DisplayServer.h"

#include <poll.h>

void waitForInputOrTimeout(Uint32 ms) {
    // Asked once: the connection lives as long as the window.
    static const int connection = displayConnection();
    if (connection < 0) {
        SDL_Delay(napLength(ms));
        return;
    }
    // The caller has just drained SDL's queue, which reads everything Xlib
    // had buffered: whatever arrives next arrives on the socket.
    pollfd display{connection, POLLIN, 0};
    poll(&display, 1, static_cast<int>(ms));
}
