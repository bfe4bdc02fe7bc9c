/*
 * Reaches past SDL to the X connection for three things: a descriptor to wait on, the pointer's
 * place and a way out when the connection dies. The queries first ask SDL for the window's X
 * details and report failure when there are none.
 */
#include "app/DisplayServer.h"

#include <SDL/SDL_syswm.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's X display and window, or false under another driver.
bool x11Window(SDL_SysWMinfo& info) {
    // SDL_GetWMInfo checks this version, so it must be filled in before the call.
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

bool pointerFromDisplay(PointerPosition& where) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!x11Window(info) || info.info.x11.window == 0) return false;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    unsigned int buttons = 0;
    // SDL's own threads may use the same connection, so the query is made under SDL's lock.
    if (info.info.x11.lock_func != nullptr) info.info.x11.lock_func();
    // False when the pointer is on another X screen, where it has no place relative to this
    // window.
    const bool sameScreen = XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                                          &where.x, &where.y, &buttons) != 0;
    if (info.info.x11.unlock_func != nullptr) info.info.x11.unlock_func();
    return sameScreen;
#else
    (void)where;
    return false;
#endif
}

void leaveWhenDisplayLost(void (*leave)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // Set before the handler is installed, since displayLost calls it without a null check.
    leaveOnLoss = leave;
    XSetIOErrorHandler(displayLost);
#else
    (void)leave;
#endif
}
