#pragma once
// The options: the player's keys and pad buttons, the sound, the window, the
// guides and calm flashes, chosen in the window and kept at once
// (options/OptionsRows.h). The options key opens it anywhere, the menu
// included; the same key, the menu's or the right button closes it. Worked
// by keyboard, mouse and pad alike: while it is open it uses up every input,
// and over a game in play it stands the game still, as the help does.
#include "base/Pointer.h"
#include "options/OptionsRows.h"
#include "overlay/Overlay.h"

#include <SDL.h>

#include <string>

class OptionsPage : public Overlay {
public:
    bool takeInput(const Input& input) override;
    bool shown() const override { return open_; }
    void paint(SDL_Surface* presented) const override;
    bool pausesGame() const override;

    OptionsTab tab() const { return tab_; }
    // The row chosen on the tab, from 0; -1 while the tabs themselves are.
    int row() const { return row_; }
    // True while the page waits for the key or button of the chosen row.
    bool waiting() const { return waiting_; }
    // What the last change did, or why it could not be.
    const OptionWord& word() const { return word_; }
    // The first row of the tab that is shown: a tab of more rows than the
    // page holds scrolls to keep the chosen one in sight.
    int firstShownRow() const { return firstShown_; }
    // Where the pointer was last seen over the page; none before it moved.
    bool pointerSeen() const { return pointerSeen_; }
    PointerPosition pointer() const { return pointer_; }

private:
    void open();
    void close();
    bool takeWhileOpen(const Input& input);
    bool takeWhileWaiting(const Input& input);
    void takeCommand(const Input& input);
    void takeButton(const Input& input);
    void takeClick(const Input& input);
    void hover(PointerPosition at);
    void moveRow(int step);
    void showTab(int tab);
    void stepTab(int step);
    void activateRow(const Input& asking);
    void stepRow(int step, const Input& asking);
    // The window's rows act as the key or button that asked is let go.
    void changeChosenRow(int step, const Input& asking);
    bool takeRelease(const Input& input);
    void startWaiting();
    void stopWaiting();
    void setWord(const OptionWord& word) { word_ = word; }
    const OptionRow* chosenRow() const;
    int rowCount() const;
    void keepChosenRowShown();

    bool open_ = false;
    OptionsTab tab_ = OptionsTab::Controls;
    int row_ = 0;
    int firstShown_ = 0;
    bool waiting_ = false;
    OptionWord word_;
    bool pointerSeen_ = false;
    PointerPosition pointer_{0, 0};
    // A change of the window waiting for the release of what asked for it.
    struct PendingChange {
        bool waiting = false;
        int row = 0;
        int step = 0;
        Input asking;
    };
    PendingChange pending_;
};

// The program's options, in the overlay stack.
OptionsPage& optionsPage();

// Puts the options in the overlay stack, with what the shell offers of
// its window.
void startOptions(const WindowControl& window);
