/*
 * Covers the title picture's own line of keys with one naming the player's, once a key it names
 * differs from its default. shown decides by comparing the bindings, and paint lays an opaque
 * place for the words with a panel and writes them over it. The bindings are read at each call, so
 * a changed key needs no notice sent here.
 */
#include "overlay/TitleKeyLine.h"

#include "achievements/AchievementScreen.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "board/Layout.h"
#include "input/KeyBindings.h"
#include "menu/Menu.h"
#include "overlay/HelpOverlay.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <algorithm>
#include <vector>

namespace {

// The commands the picture's line names.
const std::vector<KeyCommand> NamedCommands = {KeyCommand::Left, KeyCommand::Right, KeyCommand::Release,
                                               KeyCommand::Menu};

// Over the picture's own line, under the menu's panel at the title.
constexpr int LineTop = MenuLowY + MenuPanelHeight + 4;
constexpr int Padding = 4;

std::string choosingKeys() {
    // Both keys must be at their defaults for "Arrows" to hold; changing just one has both named,
    // separated by a comma.
    const bool arrows = keyFor(KeyCommand::Left) == defaultKeyFor(KeyCommand::Left) &&
                        keyFor(KeyCommand::Right) == defaultKeyFor(KeyCommand::Right);
    return arrows ? "Arrows" : keyWords({KeyCommand::Left, KeyCommand::Right}, ", ");
}

}  // namespace

bool titleKeysChosen() {
    // One changed key is enough. With all four at their defaults the overlay stays hidden and the
    // picture's own line is seen.
    return std::any_of(NamedCommands.begin(), NamedCommands.end(),
                       [](KeyCommand command) { return keyFor(command) != defaultKeyFor(command); });
}

std::string titleKeyLineText() {
    return choosingKeys() + " choose   " + keyWord(KeyCommand::Release) + " selects   " + keyWord(KeyCommand::Menu) +
           ": menu in play";
}

bool TitleKeyLine::shown() const {
    const Menu& m = menu();
    return m.isOpen() && m.titleMode != 0 && achievementScreen().visible == 0 && m.titleBackground != nullptr &&
           !helpOverlay().shown() && titleKeysChosen();
}

void TitleKeyLine::paint(SDL_Surface* presented) const {
    const std::string text = titleKeyLineText();
    // Capped at the screen's width, since long key names could otherwise put the panel's left edge
    // below 0.
    const int width = std::min(ScreenWidth, overlayTextWidth(text) + 2 * Padding);
    // Reaches down to the bottom of the screen, or further if the text needs it: with 20 pixels
    // left and a line height of 18, the 22 for line and padding wins.
    const int height = std::max(ScreenHeight - LineTop, overlayLineHeight() + Padding);
    drawOverlayPanel(presented, makeRect(ScreenWidth / 2 - width / 2, LineTop, width, height));
    drawCentredOverlayText(presented, ScreenWidth / 2, LineTop + Padding, text, overlaycolour::TextDim);
}

TitleKeyLine& titleKeyLine() {
    static TitleKeyLine line;
    return line;
}
