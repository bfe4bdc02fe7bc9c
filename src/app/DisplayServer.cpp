#include "app/DisplayServer.h"

#include <SDL/SDL_syswm.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's X display and window, or false under another driver.
bool x11Window(SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr;
}

void (*leaveOnLoss)() = nullptr;

// Xlib ends the process when this returns; it never does.
int displayLost(Display*) {
    leaveOnLoss();
    return 0;
}
#endif

}  // namespace

int displayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (x11Window(info)) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

void leaveWhenDisplayLost(void (*leave)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
    leaveOnLoss = leave;
    XSetIOErrorHandler(displayLost);
#else
    (void)leave;
#endif
}
