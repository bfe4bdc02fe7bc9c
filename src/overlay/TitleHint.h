#pragma once
// The title names the keys of the lessons and the help: a small line over the title screen, drawn
// on the presented image so that the title's own frames stay as they are.
#include "overlay/Overlay.h"

#include <string>

// The hint's words, naming the player's keys: "T: FIRST STEPS   H: HOW TO PLAY".
std::string titleHintText();

class TitleHint : public Overlay {
public:
    // On the title's menu, not over its settings, credits, achievements or help.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

TitleHint& titleHint();
