#pragma once
// The router moves the focus between the panels (base/Focus.h).
#include "base/Focus.h"

#include <SDL.h>

// Whether the first joystick plays as the keyboard (on unless --no-gamepad).
void setGamepadEnabled(bool on);
bool gamepadEnabled();

// Hands one keyboard or mouse event to the panels and overlays, in the game's
// fixed order, asking afresh whether the menu is open before each step.
// Joystick events go the same way as the keys they stand for. The release of
// a press kept from the game by a pause is kept from it too.
void routeEvent(const SDL_Event& event);

// While the game is paused its input comes here instead and reaches none of
// its rules; the joystick's still moves the keys it stands for.
void holdBackEvent(const SDL_Event& event);

// Once the game runs again: gives the rules the releases of the keys and
// buttons they saw pressed and that were let go while it was paused.
void routeReleasesAfterPause();
