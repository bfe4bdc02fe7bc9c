#include "app/WindowPlace.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

constexpr ScreenPlace ScreenCorner{0, 0, true};

// A window manager may destroy one of its frames while the game asks about
// it: such a request fails quietly, where Xlib's own handler would end the
// game.
int ignoreError(::Display*, XErrorEvent*) { return 0; }

// The game's window on its X display while it lives, with SDL's lock held
// and X errors ignored around the requests. Not open when the driver is not X11.
class XWindow {
public:
    XWindow() {
        SDL_VERSION(&info_.version);
        open_ = SDL_GetWMInfo(&info_) > 0 && info_.subsystem == SDL_SYSWM_X11 && info_.info.x11.display != nullptr &&
                info_.info.x11.window != 0;
        if (!open_) return;
        if (info_.info.x11.lock_func != nullptr) info_.info.x11.lock_func();
        XSync(display(), False);
        sdlErrorHandler_ = XSetErrorHandler(ignoreError);
    }
    ~XWindow() {
        if (!open_) return;
        // The answers to every request come back under the quiet handler.
        XSync(display(), False);
        XSetErrorHandler(sdlErrorHandler_);
        if (info_.info.x11.unlock_func != nullptr) info_.info.x11.unlock_func();
    }
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;

    bool open() const { return open_; }
    ::Display* display() const { return info_.info.x11.display; }
    // The window the frame is drawn in.
    Window drawn() const { return info_.info.x11.window; }
    // The window the window manager manages: SDL 1.2 draws in a child of it,
    // SDL 2 in the managed window itself.
    Window managed() const { return info_.info.x11.wmwindow != 0 ? info_.info.x11.wmwindow : drawn(); }

    // The ancestor of window that is a child of the root: a window
    // manager's frame, or the window itself.
    Window outermost(Window window) const {
        for (;;) {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display(), window, &root, &parent, &children, &count) == 0) return window;
            if (children != nullptr) XFree(children);
            if (parent == root || parent == 0) return window;
            window = parent;
        }
    }

    // The window's top left corner on the screen.
    ScreenPlace placeOf(Window window) const {
        Window child = 0;
        ScreenPlace place;
        place.known = XTranslateCoordinates(display(), window, DefaultRootWindow(display()), 0, 0, &place.x, &place.y,
                                            &child) != 0;
        return place;
    }

private:
    SDL_SysWMinfo info_{};
    bool open_ = false;
    int (*sdlErrorHandler_)(::Display*, XErrorEvent*) = nullptr;
};

bool samePlace(ScreenPlace a, ScreenPlace b) { return a.known && b.known && a.x == b.x && a.y == b.y; }

}  // namespace

ScreenPlace windowPlace() {
    const XWindow window;
    if (!window.open()) return ScreenPlace{};
    return window.placeOf(window.outermost(window.managed()));
}

void coverScreen() {
    const XWindow window;
    if (!window.open()) return;
    const Window drawn = window.drawn();
    if (window.outermost(drawn) != drawn || samePlace(window.placeOf(drawn), ScreenCorner)) return;
    XMoveWindow(window.display(), drawn, 0, 0);
    XRaiseWindow(window.display(), drawn);
}

void returnWindowTo(ScreenPlace place) {
    if (!place.known) return;
    const XWindow window;
    if (!window.open()) return;
    const Window managed = window.managed();
    if (samePlace(window.placeOf(window.outermost(managed)), place)) return;
    // A window manager takes the request as the new place of its frame's
    // corner, as it took the window's first place.
    XMoveWindow(window.display(), managed, place.x, place.y);
}

bool windowSizedByGame() { return true; }
