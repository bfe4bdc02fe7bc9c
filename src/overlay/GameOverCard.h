#pragma once
// The card that opens by itself at game over: the finished game's total and
// rounds, and NEW BEST when it beat every game kept before it. It closes with
// any key that works the game-over menu behind it, or a click, and leaves
// that key or click to the menu; the scores key turns it into the table of
// the best games.
#include "overlay/Overlay.h"

#include <string>

class GameOverCard : public Overlay {
public:
    // At game over, before the game's score is kept as the best one.
    void open();
    bool takeInput(const Input& input) override;
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;

    bool newBest() const { return newBest_; }
    // What the board server made of the game just ended: "Sending...", then
    // its verdict and rank, or why it was not ranked.
    void setOnlineLine(const std::string& line) { online_ = line; }
    const std::string& onlineLine() const { return online_; }

private:
    bool open_ = false;
    int total_ = 0;
    int rounds_ = 0;
    bool newBest_ = false;
    std::string online_;
};

GameOverCard& gameOverCard();
