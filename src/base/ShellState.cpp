/*
 * Plain shared state: the setters only record a value, and those who read it act on it. Nothing
 * here sets quitRequested back to 0.
 */
#include "base/ShellState.h"

#include "board/Geometry.h"

SDL_Surface* screen = nullptr;
Rect screenRect = makeRect(0, 0, ScreenWidth, ScreenHeight);
int quitRequested = 0;

void requestQuit() { quitRequested = 1; }

namespace {
bool pausedNow = false;
bool flashesReducedNow = false;
}  // namespace

bool gamePaused() { return pausedNow; }

void setGamePaused(bool paused) { pausedNow = paused; }

bool flashesReduced() { return flashesReducedNow; }

void setFlashesReduced(bool reduced) { flashesReducedNow = reduced; }
