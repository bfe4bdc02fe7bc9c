#pragma once
// The pause around the game. While it holds, no pass of the game runs: no
// frame is composed, no event reaches its rules, the generator is not
// reseeded. Its clocks stand still (base/Clock) and its sound is held, so
// that afterwards it goes on exactly as if the pause had never been, and a
// recording of it cannot tell.
//
// Three things ask for the pause, each on its own: the player, with a pause
// key; the window looking away (losing the keyboard or being minimised); and
// whatever is shown over the game, through the request source. The pause
// lasts while any of them asks. Only a game in play pauses: at the title and
// after game over nothing moves that a player could miss.
#include "base/ShellState.h"
#include "input/Input.h"

#include <SDL.h>

// `asks` is asked before every pass of the main loop whether the game should
// stand still, as an overlay over it may want; nullptr: nothing asks.
void setPauseRequestSource(bool (*asks)());

// For the main loop: asks the request source afresh and starts or ends the
// pause as every request now says.
void followPauseRequests();

// The player's pause command (its key, or Pause) starts the pause and ends
// it; true when the input was that command, its release included, which is
// used up: it is never the game's.
bool takePauseCommand(const Input& input);

// For the main loop: the window losing the keyboard or being minimised
// during a game pauses it until the window has both back; a pause asked for
// otherwise stays.
void followWindowFocus(const SDL_ActiveEvent& active);
