#pragma once
// The numbers of the game in play while the scores key is held: the round's
// points and target, the total, the round, the difficulty and the best score
// kept. Letting the key go hides them. They are only looked at: the game
// goes on under them exactly as it would without, and they never pause it.
#include "overlay/Overlay.h"

class ScoreOverlay : public Overlay {
public:
    bool takeInput(const Input& input) override;
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;

private:
    bool held_ = false;
    // The best score kept, read once when the key goes down.
    int bestScore_ = 0;
};

ScoreOverlay& scoreOverlay();
