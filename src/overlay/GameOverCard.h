#pragma once
// The card that opens by itself at game over: the finished game's total and
// rounds, and NEW BEST when it beat every game kept before it. It closes with
// any key that works the game-over menu behind it, or a click, and leaves
// that key or click to the menu; the scores key turns it into the table of
// the best games.
#include "app/GamepadKeys.h"
#include "overlay/Overlay.h"

class GameOverCard : public Overlay {
public:
    // At game over, before the game's score is kept as the best one.
    void open();
    bool takeEvent(const SDL_Event& event) override;
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;

    bool newBest() const { return newBest_; }

private:
    void takePad(const SDL_Event& event);

    bool open_ = false;
    int total_ = 0;
    int rounds_ = 0;
    bool newBest_ = false;
    // The pad's presses close the card as the keys they stand for would.
    GamepadKeys pad_;
};

GameOverCard& gameOverCard();
