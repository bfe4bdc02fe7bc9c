#pragma once
// The seam replays are built on. While a tap is set, every value the game
// reads from the clocks and the pointer inside a pass of the main loop goes
// through it, and it hears of every pass, every event the game's rules are
// given, every composed frame, and the start and end of each game. A recorder
// keeps what it hears; a replay hands back the recorded values in place of
// the live ones. Reads outside a pass (the idle wait between passes) are not
// part of the game's course and go by untouched.
#include "base/Clock.h"
#include "base/Pointer.h"

#include <SDL.h>

#include <ctime>

class GameTap {
public:
    virtual ~GameTap() = default;
    // Each read returns the value the game goes on with.
    virtual Ticks ticksRead(Ticks live) = 0;
    virtual std::time_t wallSecondsRead(std::time_t live) = 0;
    virtual PointerPosition pointerRead(PointerPosition live) = 0;
    virtual void passStarted() = 0;
    virtual void passEnded() = 0;
    // A key or mouse event as the rules receive it: a gamepad's presses
    // arrive here as the keys they stand for.
    virtual void eventRouted(const SDL_Event& event) = 0;
    virtual void frameComposed(const SDL_Surface* frame) = 0;
    virtual void newGameStarted() = 0;
    virtual void gameOverReached() = 0;
    // A lesson's game started: nothing of it is recorded. The game in
    // progress before it, if any, was left.
    virtual void lessonStarted() {}
};

// nullptr removes the tap.
void setGameTap(GameTap* tap);

// The tap while a pass of the main loop runs, else nullptr.
GameTap* tapInPass();

// Called by the main loop around each pass.
void beginTappedPass();
void endTappedPass();

// Hears of each game over beside the tap, before the best score is kept
// (the score overlays' card); nullptr: nobody.
void setGameOverListener(void (*listener)());

// Start and end of a game, for the tap (and the game-over listener) to hear of.
// The game over of a lesson is heard by neither.
void tapNewGameStarted();
void tapGameOverReached();

// A lesson of "First steps" is a game played by the same rules on a prepared
// board, of which nothing is kept: no replay, no best score, no best games,
// no achievement. The tutorial asks for it just before it starts the
// lesson's game; the next game started is then a lesson, and any game after
// it is a game of the player's own again.
void askForLessonGame();
// From the start of a lesson's game until another game starts or the
// lessons are left (endLessonGame).
bool lessonGameInProgress();
void endLessonGame();
