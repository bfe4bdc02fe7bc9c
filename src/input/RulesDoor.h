#pragma once
// The rules' door: each input the player gives the game goes to its panels
// and its menu here, in the design's fixed order, asking afresh whether the
// menu is open before each step. Only the rules' commands pass (the arrows,
// the action and release keys, focus, call, menu and the bonus slots), and
// the mouse and the window's focus. The door is also where the game's
// course hears its input: a recorder (base/GameTap) hears each input here as
// the design's own event (the command's default key, the mouse in the
// game's pixels), just as a replay plays it back.
#include "base/Focus.h"
#include "input/Input.h"

#include <SDL.h>

// One input of the player's, as it comes from the input stage.
void giveToRules(const Input& input);

// One input as a replay recorded it: the events that reached the rules, in
// the order they did.
void giveRecordedToRules(const Input& input);

// While the game is paused its input comes here instead and reaches none of
// its rules.
void holdBack(const Input& input);

// Once the game runs again: gives the rules the releases of what they saw
// pressed and was let go while it was paused.
void giveReleasesAfterPause();

// Where the pointer rests as the window appears (window coordinates): a
// click there before any motion is the title's, which starts a game.
void rulesHeardPointerAt(PointerPosition windowPlace);

// The design's own event for an input: a key event of the command's default
// key, a mouse event in the game's pixels, the window's event as it came.
SDL_Event rulesEventOf(const Input& input);
