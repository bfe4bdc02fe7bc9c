#pragma once
// What the page gives the game in place of a window: the canvas the
// presented frame is copied to, and the page's keyboard, mouse and focus,
// which arrive as the entry points below (called from the page's script)
// and go into SDL's queue as a video driver's own events would.
#include <SDL.h>

// From now on the page notes each part of the window that SDL shows (the
// game's SDL_UpdateRect), for presentToCanvas. Before the window opens.
void connectCanvas();

// Copies what the window showed since the last call to the page's canvas,
// whose size follows the surface's; nothing when it showed nothing new. The
// window is in the canvas's own format, the page's display (the game
// converts each frame for it, as for a desktop's 32-bit window).
void presentToCanvas(SDL_Surface* surface);

// Hands the page's loop to the browser, one call an animation frame. A tab
// that is hidden gets no animation frames: the loop is then called once at
// once, so that the game heeds the lost focus (its menu opens over a game in
// play) before the tab sleeps.
void runPageLoop(void (*loop)());

extern "C" {
// A key of the page went down (down != 0) or up: SDL's key number and the
// character it types (0 for none).
void vornPageKey(int down, int sym, int unicode);
// The pointer at (x, y) in the game's pixels.
void vornPageMouseMove(int x, int y);
// A mouse button (SDL's numbering: 1 left, 2 middle, 3 right, 4 and 5 the
// wheel) went down or up at (x, y).
void vornPageMouseButton(int down, int button, int x, int y);
// The page's first gamepad, as joystick 0 of SDL: a button (SDL's numbering
// of a Linux pad: 0 to 3 the face buttons, 7 start) went down or up, a
// stick axis moved (-32768 to 32767), or the d-pad holds SDL's hat bits.
void vornPageGamepadButton(int button, int down);
void vornPageGamepadAxis(int axis, int value);
void vornPageGamepadHat(int bits);
// The key the player presses for the command that settings.ini's [keys]
// section names so ("menu", "pause"...): the player's choice or the
// default, for the page's own buttons to press; SDLK_UNKNOWN (0) for a name
// of no command.
int vornPageKeyFor(const char* command);
// The page was shown again (shown != 0) or hidden: the window's focus.
void vornPageFocus(int shown);
}
