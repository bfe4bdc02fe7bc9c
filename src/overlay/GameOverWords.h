#pragma once
// The game-over picture's note in the game's own words. Its art says "All
// six chutes are sealed."; the columns are release columns, and a column
// that can take no more balls is dead, so over the presented image the line
// reads "All six release columns are dead.", lettered on the banner's own
// glass in place of the old words.
#include "overlay/Overlay.h"

#include <string>

std::string gameOverNoteText();

class GameOverWords : public Overlay {
public:
    // While the game draws its game-over picture: the menu open at game
    // over (its settings and credits pages too), no achievement screen over it.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

GameOverWords& gameOverWords();
