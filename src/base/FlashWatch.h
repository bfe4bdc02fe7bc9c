#pragma once
// The seam calm flashes are built on. The round's flash and the title's disc
// shift the colours of the back buffer itself, the game's one way to
// highlight, and the balls of the next frames steer by what the buffer holds.
// A watcher, while one is set, hears of the frame as it stands just before
// the shift and just after it, so that the presented image can show the
// moment gently; it only reads the frame, and the frame goes on as drawn.
#include <SDL.h>

// Which of the two effects is drawn: the round's end over the whole window,
// or the title's disc.
enum class FlashKind { RoundEnd, TitleDisc };

class FlashWatch {
public:
    virtual ~FlashWatch() = default;
    virtual void beforeFlash(const SDL_Surface* frame, FlashKind kind) = 0;
    virtual void afterFlash(const SDL_Surface* frame) = 0;
};

// nullptr: nobody watches.
void setFlashWatch(FlashWatch* watch);

// Called by the frame's composition around the shift of its colours.
void flashAboutToShift(const SDL_Surface* frame, FlashKind kind);
void flashShifted(const SDL_Surface* frame);
