#pragma once
// How the options page looks, and where its parts lie for the pointer: the
// tabs under the title, a row per option, and under them the words of the
// last change and the keys that work the page.
#include "gfx/Rect.h"
#include "options/OptionsRows.h"

#include <SDL.h>

class OptionsPage;

// What lies under the pointer on the page.
enum class OptionsSpot {
    Nothing,
    Tab,
    Row,
    // A row's "<" and ">", and the bar of a level.
    StepDown,
    StepUp,
    LevelBar,
};

struct OptionsHit {
    OptionsSpot spot = OptionsSpot::Nothing;
    // The tab, or the row on its tab.
    int index = 0;
    // On a level's bar: the level there.
    int level = 0;
};

// How many rows the page shows at once.
int shownRowCount();

// What lies at a point of the game's frame, for the tab shown with its
// first shown row.
OptionsHit optionsHitAt(int x, int y, OptionsTab tab, int firstShown);

void paintOptionsPage(SDL_Surface* presented, const OptionsPage& page);

// The two lines of keys at the page's foot, as the player's keys name them.
std::string optionsFooterLine(const OptionsPage& page);
std::string optionsCloseLine();
