#pragma once
// What the shell keeps that the rules read or set: the window's surface, the
// game's rectangle in the frame and the request to quit. The shell
// (app/Shell) opens the window and ends the main loop on the request.
#include "gfx/Rect.h"

#include <SDL.h>

extern SDL_Surface* screen;
extern Rect screenRect;
extern int quitRequested;

void requestQuit();

// True while the game stands still (app/Pause): no pass of it runs, its
// clocks and sound are held.
bool gamePaused();
void setGamePaused(bool paused);

// True while the player asked for calm flashes: the round's flash and the
// title's flicker are shown gently on the presented image, while the game's
// own frame runs as it always does.
bool flashesReduced();
void setFlashesReduced(bool reduced);
