#pragma once
// What the three score overlays share: the key they answer to and the
// question of where the player is.
#include "app/KeyBindings.h"
#include "base/Singletons.h"
#include "menu/Menu.h"

#include <SDL.h>

// The scores key as the overlays hear it: the player's own key has already
// been turned into this default one by the shell.
inline SDLKey scoresKey() { return defaultKeyFor(KeyCommand::Scores); }

inline bool isKeyDown(const SDL_Event& event, SDLKey key) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == key;
}

// At the title or at game over the scores key shows the best games; in a
// game (its menu open or not) the numbers of that game.
inline bool atTitleOrGameOver() { return menu().titleMode != 0 || menu().gameOverMode != 0; }
