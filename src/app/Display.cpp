#include "app/Display.h"

#include "app/Shell.h"
#include "app/WindowPlace.h"
#include "base/Pointer.h"
#include "board/Geometry.h"
#include "gfx/Present.h"
#include "platform/Messages.h"

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// The desktop as SDL reports it before the first mode is set; afterwards SDL
// reports the game's own mode instead. 0 x 0 when the driver does not say.
Size desktop;
int displayDepth = 0;
bool desktopRead = false;

DisplayChoice chosen;
FramePlacement placement;
void (*displayChangedHook)(const DisplayChoice&) = nullptr;
// Where the window was before the player's switch to full screen.
ScreenPlace placeBeforeFullScreen;

void readDesktop() {
    if (desktopRead) return;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr) {
        desktop = Size{info->current_w, info->current_h};
        displayDepth = windowDepth(info->vfmt);
    }
    desktopRead = true;
}

Size windowSize(int scale) {
    const int factor = scale == AutoScale ? fittingScale(desktop.width, desktop.height) : scale;
    return Size{ScreenWidth * factor, ScreenHeight * factor};
}

// The desktop's own resolution; a desktop too small for the frame, or one
// the driver does not name, gets the frame's size and SDL's nearest mode.
Size fullScreenSize() {
    if (desktop.width >= ScreenWidth && desktop.height >= ScreenHeight) return desktop;
    return Size{ScreenWidth, ScreenHeight};
}

void clearToBlack(SDL_Surface* window) {
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    SDL_UpdateRect(window, 0, 0, 0, 0);
}

}  // namespace

bool openWindow(const DisplayChoice& choice) {
    readDesktop();
    const Size size = choice.fullscreen ? fullScreenSize() : windowSize(choice.scale);
    const Uint32 flags = choice.fullscreen ? SDL_FULLSCREEN : 0;
    SDL_Surface* opened = SDL_SetVideoMode(size.width, size.height, displayDepth, flags);
    if (opened == nullptr) return false;
    screen = opened;
    chosen = choice;
    placement = placeFrame(screen->w, screen->h);
    setPointerPlacement(placement);
    clearToBlack(screen);
    // A new window holds none of the frame: it is sent whole next time.
    preparePresent(screen);
    return true;
}

namespace {

// Opens the window as chosen; on a mode SDL refuses, the one that worked
// again, and without any window the game ends. False when the choice could
// not be had.
bool switchDisplay(const DisplayChoice& after) {
    const DisplayChoice before = chosen;
    if (after.fullscreen && !before.fullscreen) placeBeforeFullScreen = windowPlace();
    if (openWindow(after)) return true;
    const std::string problem = SDL_GetError();
    if (!openWindow(before)) {
        screen = SDL_GetVideoSurface();
        requestQuit();
    }
    SDL_SetError("%s", problem.c_str());
    return false;
}

// Full screen covers the screen, and the window comes back where it was,
// whatever SDL and the window manager (if any) did about it.
void placeSwitchedWindow(bool wasFullscreen) {
    if (chosen.fullscreen == wasFullscreen) return;
    if (chosen.fullscreen) {
        coverScreen();
    } else {
        returnWindowTo(placeBeforeFullScreen);
    }
    if (displayChangedHook != nullptr) displayChangedHook(chosen);
}

}  // namespace

void toggleFullscreen() {
    DisplayChoice after = chosen;
    after.fullscreen = !after.fullscreen;
    if (!chooseDisplay(after)) printMessage(std::string("Couldn't switch the display: ") + SDL_GetError());
}

bool chooseDisplay(const DisplayChoice& choice) {
    const DisplayChoice before = chosen;
    if (choice == before) return true;
    // In full screen a new factor waits for the window; nothing is shown anew.
    if (choice.fullscreen && before.fullscreen) {
        chosen = choice;
        return true;
    }
    if (!switchDisplay(choice)) return false;
    placeSwitchedWindow(before.fullscreen);
    return true;
}

int largestFittingScale() {
    readDesktop();
    if (desktop.width <= 0 || desktop.height <= 0) return LargestScale;
    return fittingScale(desktop.width, desktop.height);
}

void setDesktopSize(const int width, const int height) {
    readDesktop();
    desktop = Size{width, height};
}

DisplayChoice currentDisplayChoice() { return chosen; }

FramePlacement currentPlacement() { return placement; }

void setDisplayChangedHook(void (*hook)(const DisplayChoice&)) { displayChangedHook = hook; }

void redrawWhenExposed(const SDL_Event& event) {
    if (event.type == SDL_VIDEOEXPOSE) presentWholeNextFrame();
}

// The switch waits for the key to be let go: classic SDL 1.2 never hears
// the release of a key held while the window turns full screen or back, and
// takes that key's next press for a repeat it drops.
bool takeFullscreenCommand(const Input& input) {
    if (input.command != Command::Fullscreen || (!input.isPress() && !input.isRelease())) return false;
    if (input.isRelease()) toggleFullscreen();
    return true;
}
