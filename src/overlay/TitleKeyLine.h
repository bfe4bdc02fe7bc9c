#pragma once
// The title picture's last line names the keys that work its menu, as they
// are by default ("Arrows choose, Return selects, Esc: menu in play"). While
// the player has chosen other keys for any of them, a line naming the
// player's keys stands over it on the presented image; with the default keys
// the picture speaks for itself.
#include "overlay/Overlay.h"

#include <string>

// True while a key the picture names is not the player's.
bool titleKeysChosen();

// The line naming the player's keys: "A, D choose   Space selects   Backspace: menu in play".
std::string titleKeyLineText();

class TitleKeyLine : public Overlay {
public:
    // Wherever the title picture shows, once the player's keys differ from its words.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

TitleKeyLine& titleKeyLine();
