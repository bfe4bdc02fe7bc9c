/*
 * Holds the help's state, an open flag and a page index, and lets input change it. Closed, it
 * reacts to the Help command alone and starts again at the first page; open, takeInput hands the
 * input to takeWhileOpen, which sorts it into commands and buttons. Both of those end in a page
 * turn, in closing, or in nothing, while paint hands the current page to the page painter.
 */
#include "overlay/HelpOverlay.h"

#include "base/Singletons.h"
#include "menu/Menu.h"
#include "overlay/HelpPages.h"
#include "overlay/HelpPainter.h"

#include <algorithm>

namespace {

constexpr int PreviousPage = -1;
constexpr int NextPage = 1;
constexpr int FirstPage = 0;

void (*firstStepsOpener)() = nullptr;

}  // namespace

int HelpOverlay::pageCount() { return helpPageCount(); }

bool HelpOverlay::pausesGame() const { return open_ && menu().titleMode == 0 && menu().gameOverMode == 0; }

bool HelpOverlay::takeInput(const Input& input) {
    if (open_) return takeWhileOpen(input);
    if (!input.pressed(Command::Help)) return false;
    open_ = true;
    page_ = 0;
    return true;
}

// Every command, button and pointer move is used up; a few of them turn the
// pages or close the help.
bool HelpOverlay::takeWhileOpen(const Input& input) {
    switch (input.kind) {
        case InputKind::CommandPressed:
            if (input.command == Command::Help) open_ = false;
            else takeCommand(input.command);
            return true;
        case InputKind::ButtonPressed: takeButton(input.button); return true;
        case InputKind::CommandReleased:
        case InputKind::ButtonReleased:
        case InputKind::PointerMoved: return true;
        // Input of a kind not listed above is passed on even while the help is open.
        default: return false;
    }
}

void HelpOverlay::takeCommand(Command command) {
    // This comes before the switch, which has no case for Tutorial: on a later page, or with no
    // opener set, the command falls to the default and does nothing, though it is still used up.
    if (command == Command::Tutorial && page_ == FirstPage && firstStepsOpener != nullptr) {
        // Closed before the call, so that the opener already finds the help shut and the game no
        // longer paused by it.
        open_ = false;
        firstStepsOpener();
        return;
    }
    switch (command) {
        case Command::Menu: open_ = false; break;
        case Command::Left:
        case Command::Up:
        case Command::PagePrevious: turnPage(PreviousPage); break;
        case Command::Right:
        case Command::Down:
        case Command::PageNext: turnPage(NextPage); break;
        default: break;
    }
}

// The wheel turns the pages; any other button closes the help.
void HelpOverlay::takeButton(Uint8 button) {
    if (button == SDL_BUTTON_WHEELUP) turnPage(PreviousPage);
    else if (button == SDL_BUTTON_WHEELDOWN) turnPage(NextPage);
    else open_ = false;
}

// The pages do not wrap round: with 12 pages the index stays within 0 to 11, so a step back from 0
// gives -1 and is clamped to 0.
void HelpOverlay::turnPage(int step) { page_ = std::clamp(page_ + step, 0, pageCount() - 1); }

void HelpOverlay::paint(SDL_Surface* presented) const { paintHelpPage(presented, page_, pageCount()); }

void setFirstStepsOpener(void (*opener)()) { firstStepsOpener = opener; }

HelpOverlay& helpOverlay() {
    static HelpOverlay help;
    return help;
}
