#pragma once
// The one way in for every input: each event SDL queues is read here, once,
// into the inputs it stands for. Keys go through the one key table (the
// player's choices, input/KeyBindings.h, and the shell's fixed keys), the
// first joystick through the one pad reader, the mouse into the game's own
// pixels. A report of where the pointer rests (SDL sends one when the window
// appears or gets the focus back) is no movement of the player's and gives
// no input. The shell then hands each input to its own keys, the overlays
// and the rules, in that order (app/Shell.cpp).
#include "input/Input.h"

#include <SDL.h>

#include <vector>

// The inputs one event stands for: none (a key that does nothing, a resting
// pointer), one, or a few (a pad's hat may let go of one arrow and press another).
std::vector<Input> readEvent(const SDL_Event& event);

// While on, the next presses of keys and of the first pad's buttons come as
// they are (InputKind::KeyCaught, PadButtonCaught), for a player choosing a
// key, and stand for no command; each one's release is heard by nobody.
void catchPresses(bool on);

// Whether the first joystick plays as the keyboard (on unless --no-gamepad).
void setGamepadEnabled(bool on);
bool gamepadEnabled();

// Where the pointer rests as the window appears (window coordinates): SDL's
// first report of that place is no movement of the player's.
void pointerRestsAt(PointerPosition where);

// The input a mouse or key event stands for once in the game's own pixels:
// for the inputs recorded in a replay, which come as the rules' events.
std::vector<Input> readRulesEvent(const SDL_Event& event);
