#pragma once
// Where the game's window sits on the screen, asked of the X server itself
// when SDL draws through X11. The switch to full screen and back needs it:
// SDL 2 (under sdl12-compat) leaves a full-screen window where the window
// was when no window manager takes it over, and SDL 1.2 maps its window anew
// on the way back, where a window manager places it as it likes. On any
// other video driver these know nothing and do nothing.

struct ScreenPlace {
    int x = 0;
    int y = 0;
    bool known = false;
};

// The top left corner of the window's outermost frame (the window itself
// when no window manager frames it); unknown off X11.
ScreenPlace windowPlace();

// A full-screen window that nothing has put on the screen's corner: moved
// there and raised, so that it covers the screen. A window that a window
// manager frames is left to it.
void coverScreen();

// The window's frame put back at place, when the switch left it elsewhere.
void returnWindowTo(ScreenPlace place);

// Whether the game sizes its own window: a desktop's window, yes; a page's
// canvas is sized by the page around it.
bool windowSizedByGame();
