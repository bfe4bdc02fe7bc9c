#pragma once
// PAUSED over the frozen frame while the game stands still for the player or
// for a window looking away, with the key that lets it go on. Help open over
// a game pauses it too, and shows itself instead.
#include "overlay/Overlay.h"

#include <string>

// The line under PAUSED, naming the player's pause key: "PRESS P TO GO ON".
std::string pausedSignHint();

class PausedSign : public Overlay {
public:
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

PausedSign& pausedSign();
