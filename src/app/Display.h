#pragma once
// The window the game is shown in: its factor, window or full screen, and
// the keys that switch between them. The game itself always draws its
// 398 x 558 frame; this decides only how large it is shown.
#include "gfx/FramePlacement.h"
#include "input/Input.h"
#include "platform/ScaleChoice.h"

#include <SDL.h>

// Opens the window (sets `screen`) as chosen and makes everything that
// depends on its size follow: the present, the pointer mapping, a black
// background. AutoScale, and a factor whose window is larger than the
// desktop (said once on the terminal), fit the picture to the desktop's free
// area, whole factor or not; a full screen shows the chosen whole factor's
// picture as the largest whole factor that fits, AutoScale's filling the
// screen's height or width. False when SDL refuses the mode; SDL_GetError
// says why.
bool openWindow(const DisplayChoice& choice);

// Window to full screen or back; the changed-display hook hears of it.
void toggleFullscreen();

// The window as the player chose it in the options: a new factor, full
// screen or a window. A mode SDL refuses leaves the display as it was and
// returns false (SDL_GetError says why). The changed-display hook hears of
// a switch to full screen or back.
bool chooseDisplay(const DisplayChoice& choice);

// The largest whole factor whose window fits the desktop; LargestScale when
// the desktop's size is not known.
int largestFittingScale();

// The factor of the window AutoScale gives (the largest that fits the
// desktop, whole or not), in tenths: 17 for 1.74; largestFittingScale's
// when the desktop's size is not known.
int fittingFactorInTenths();

// The desktop's size taken as given instead of as the video driver reports
// it, so that headless scripts see one screen on every machine and library;
// 0 x 0 stands for a desktop of unknown size.
void setDesktopSize(int width, int height);

// What the player chose (the scale as chosen, AutoScale included).
DisplayChoice currentDisplayChoice();

// Where the frame sits in the window now.
FramePlacement currentPlacement();

// Called after each switch the player makes, with the new choice; nullptr
// for none.
void setDisplayChangedHook(void (*hook)(const DisplayChoice&));

// An exposed window shows the whole frame again at the next frame; the event
// goes on to the game as before.
void redrawWhenExposed(const SDL_Event& event);

// The full-screen command (F11, Alt+Return) switches the display as its key
// is let go, and is not the game's: true when the input was it (its press
// or its release), used up.
bool takeFullscreenCommand(const Input& input);
