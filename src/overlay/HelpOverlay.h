#pragma once
// "How to play": a few pages over whatever is on the screen, the title, a
// game or the menu. While it is open it uses up every key, click and pad
// press, so nothing reaches the game, and during a game it asks the game to
// stand still.
#include "overlay/Overlay.h"

#include <SDL.h>

class HelpOverlay : public Overlay {
public:
    bool takeInput(const Input& input) override;
    bool shown() const override { return open_; }
    void paint(SDL_Surface* presented) const override;
    // Open over a game in progress (not over the title or game over).
    bool pausesGame() const override;

    int page() const { return page_; }
    static int pageCount();

private:
    bool takeWhileOpen(const Input& input);
    void takeCommand(Command command);
    void takeButton(Uint8 button);
    void turnPage(int step);

    bool open_ = false;
    int page_ = 0;
};

// The program's help, in the overlay stack.
HelpOverlay& helpOverlay();

// What the tutorial's key does on the help's first page: the help closes
// and First steps opens. nullptr: the key does nothing there.
void setFirstStepsOpener(void (*opener)());
