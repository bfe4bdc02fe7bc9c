#pragma once
// Something shown over the game without being part of it: help pages, the
// scores, the best games, the PAUSED sign, the volume, a replay's labels.
// An overlay paints onto the presented copy of the frame, never into the
// game's back buffer (which the balls steer by), and it reads the game's
// state but never writes it.
//
// paint runs inside the frame's pass, where every read of the game's clock
// and pointer seams is part of the game's course (a replay hears it): an
// overlay reads neither, and takes the pointer from the events it is given.
#include "base/Clock.h"
#include "input/Input.h"

#include <SDL.h>

#include <optional>

class Overlay {
public:
    virtual ~Overlay() = default;
    // One input of the player's (input/Input.h): a command, the pointer, the
    // window. True when it is used up: it then never reaches the game's
    // rules, nor a replay's recording of them. An overlay that takes no
    // input leaves it be.
    virtual bool takeInput(const Input&) { return false; }
    virtual bool shown() const = 0;
    // Paints onto the presented copy (game coordinates, 16-bit 5-6-5).
    virtual void paint(SDL_Surface* presented) const = 0;
    // True while the game behind should stand still (help during a game).
    virtual bool pausesGame() const { return false; }
    // After each frame the game composed: an overlay that follows the
    // game's course (the guides, the lessons) looks at the game's state
    // here. It reads neither the clock nor the pointer seams.
    virtual void frameComposed() {}
    // How long until the overlay's look changes by itself (a level shown for
    // a moment), read on untappedTicks(); none when only events change it. A
    // paused game composes no frames: its window is drawn again at that moment.
    virtual std::optional<Ticks> untilChange() const { return std::nullopt; }
};
