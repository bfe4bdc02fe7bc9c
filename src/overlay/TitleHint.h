#pragma once
// The title names the keys of the lessons and the help: a small line over the title screen, drawn
// on the presented image so that the title's own frames stay as they are.
#include "overlay/Overlay.h"
#include "platform/KeyCommands.h"

#include <string>
#include <vector>

// One entry of the hint: the command whose key it names and what that key opens.
struct TitleHintEntry {
    KeyCommand command;
    const char* opens;
};

// The hint's entries in the order they stand; an entry added here is named
// on the title with the player's key.
const std::vector<TitleHintEntry>& titleHintEntries();

// The hint's words, naming the player's keys: "T: FIRST STEPS   H: HOW TO PLAY".
std::string titleHintText();

// The same words broken between entries into lines no wider than width.
std::vector<std::string> titleHintLines(int width);

class TitleHint : public Overlay {
public:
    // On the title's menu, not over its settings, credits, achievements or help.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

TitleHint& titleHint();
