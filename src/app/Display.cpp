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

void toggleFullscreen() {
    const DisplayChoice before = chosen;
    DisplayChoice after = chosen;
    after.fullscreen = !after.fullscreen;
    if (after.fullscreen) placeBeforeFullScreen = windowPlace();
    if (!openWindow(after)) {
        printMessage(std::string("Couldn't switch the display: ") + SDL_GetError());
        // Back to the mode that worked; without any window the game ends.
        if (!openWindow(before)) {
            screen = SDL_GetVideoSurface();
            requestQuit();
        }
        return;
    }
    // Full screen covers the screen, and the window comes back where it was,
    // whatever SDL and the window manager (if any) did about it.
    if (after.fullscreen) {
        coverScreen();
    } else {
        returnWindowTo(placeBeforeFullScreen);
    }
    if (displayChangedHook != nullptr) displayChangedHook(chosen);
}

DisplayChoice currentDisplayChoice() { return chosen; }

FramePlacement currentPlacement() { return placement; }

void setDisplayChangedHook(void (*hook)(const DisplayChoice&)) { displayChangedHook = hook; }

void redrawWhenExposed(const SDL_Event& event) {
    if (event.type == SDL_VIDEOEXPOSE) presentWholeNextFrame();
}

bool takeFullscreenCommand(const Input& input) {
    if (input.command != Command::Fullscreen || (!input.isPress() && !input.isRelease())) return false;
    if (input.isPress()) toggleFullscreen();
    return true;
}
