#include "app/Display.h"

#include "app/Shell.h"
#include "app/WindowPlace.h"
#include "base/Pointer.h"
#include "board/Geometry.h"
#include "gfx/Present.h"
#include "platform/Messages.h"

namespace {

// The desktop as SDL reports it before the first mode is set; afterwards SDL
// reports the game's own mode instead. 0 x 0 when the driver does not say.
FrameSize desktop;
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
        desktop = FrameSize{info->current_w, info->current_h};
        displayDepth = windowDepth(info->vfmt);
    }
    desktopRead = true;
}

bool desktopKnown() { return desktop.width > 0 && desktop.height > 0; }

// A factor the player named whose window would not fit on the screen at all.
bool tooLargeForDesktop(int scale) {
    return scale != AutoScale && desktopKnown() &&
           (ScreenWidth * scale > desktop.width || ScreenHeight * scale > desktop.height);
}

// Whether the picture fills what it is given (the screen's fit) rather
// than keeping the whole factor chosen. Where the window's size is not the
// game's to choose (the browser's page, which fits the canvas itself), the
// frame keeps whole factors.
bool fitsTheScreen(const DisplayChoice& choice) {
    if (!windowSizedByGame()) return false;
    return choice.scale == AutoScale || (!choice.fullscreen && tooLargeForDesktop(choice.scale));
}

FrameSize windowSize(const DisplayChoice& choice) {
    if (fitsTheScreen(choice)) return fittingWindowSize(desktop.width, desktop.height);
    const int factor = choice.scale == AutoScale ? fittingScale(desktop.width, desktop.height) : choice.scale;
    return FrameSize{ScreenWidth * factor, ScreenHeight * factor};
}

// The factor last said to be too large, so that switching to full screen
// and back says it once.
int toldTooLarge = AutoScale;

void tellWhenTooLarge(const DisplayChoice& choice) {
    if (!fitsTheScreen(choice) || choice.scale == AutoScale || toldTooLarge == choice.scale) return;
    toldTooLarge = choice.scale;
    const FrameSize fit = fittingWindowSize(desktop.width, desktop.height);
    printMessage("A window of factor " + std::to_string(choice.scale) + " (" +
                 std::to_string(ScreenWidth * choice.scale) + " x " + std::to_string(ScreenHeight * choice.scale) +
                 ") is larger than the screen (" + std::to_string(desktop.width) + " x " +
                 std::to_string(desktop.height) + "); it fits the screen at " +
                 factorWords(factorInTenths(fitFrame(fit.width, fit.height))) + " instead.");
}

void clearToBlack(SDL_Surface* window) {
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    SDL_UpdateRect(window, 0, 0, 0, 0);
}

FramePlacement placementFor(const DisplayChoice& choice, const SDL_Surface* window) {
    return fitsTheScreen(choice) ? fitFrame(window->w, window->h) : placeFrame(window->w, window->h);
}

// The frame placed in the window as chosen: the present, the pointer and a
// black background follow, and the whole frame goes next time.
void placeInScreen() {
    placement = placementFor(chosen, screen);
    setPointerPlacement(placement);
    clearToBlack(screen);
    preparePresent(screen, placement);
}

// The desktop's own resolution; a desktop too small for the frame, or one
// the driver does not name, gets the frame's size and SDL's nearest mode.
FrameSize fullScreenSize() {
    if (desktop.width >= ScreenWidth && desktop.height >= ScreenHeight) return FrameSize{desktop.width, desktop.height};
    return FrameSize{ScreenWidth, ScreenHeight};
}

}  // namespace

bool openWindow(const DisplayChoice& choice) {
    readDesktop();
    tellWhenTooLarge(choice);
    const FrameSize size = choice.fullscreen ? fullScreenSize() : windowSize(choice);
    const Uint32 flags = choice.fullscreen ? SDL_FULLSCREEN : 0;
    SDL_Surface* opened = SDL_SetVideoMode(size.width, size.height, displayDepth, flags);
    if (opened == nullptr) return false;
    screen = opened;
    chosen = choice;
    // A new window holds none of the frame: it is sent whole next time.
    placeInScreen();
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
    // In full screen a new whole factor waits for the window; the screen's
    // fit and a whole factor are shown anew in the same mode.
    if (choice.fullscreen && before.fullscreen) {
        chosen = choice;
        if (fitsTheScreen(choice) != fitsTheScreen(before)) placeInScreen();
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

int fittingFactorInTenths() {
    readDesktop();
    if (!desktopKnown()) return largestFittingScale() * TenthsPerWhole;
    const FrameSize fit = fittingWindowSize(desktop.width, desktop.height);
    return factorInTenths(fitFrame(fit.width, fit.height));
}

void setDesktopSize(const int width, const int height) {
    readDesktop();
    desktop = FrameSize{width, height};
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
