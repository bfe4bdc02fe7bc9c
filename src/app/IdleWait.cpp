#include "app/IdleWait.h"

#include <SDL/SDL_syswm.h>
#include <poll.h>

namespace {

constexpr Uint32 FallbackSleepMs = 1;

// The file descriptor of the X connection, or -1 when the video driver has
// none. Asked once: the connection lives as long as the window.
int displayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    return -1;
}

}  // namespace

void waitForInputOrTimeout(Uint32 ms) {
    static const int connection = displayConnection();
    if (connection < 0) {
        SDL_Delay(ms < FallbackSleepMs ? ms : FallbackSleepMs);
        return;
    }
    // The caller has just drained SDL's queue, which reads everything Xlib
    // had buffered: whatever arrives next arrives on the socket.
    pollfd display{connection, POLLIN, 0};
    poll(&display, 1, static_cast<int>(ms));
}
