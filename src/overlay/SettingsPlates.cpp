/*
 * Covers the settings picture's two unused squares with copies of its first one. paint hands the
 * picture and the menu's position to a single PictureFix, which has plainPlates correct a copy, so
 * the menu's own picture stays as it is.
 */
#include "overlay/SettingsPlates.h"

#include "base/Singletons.h"
#include "board/Layout.h"
#include "menu/Menu.h"
#include "overlay/PictureTouchUp.h"

#include <algorithm>

namespace {

// The squares are the same plate under their icons and words: the
// difficulty's empty socket stands in for each unused one, pixel for pixel.
constexpr int SocketItem = NewGameItem;
constexpr int UnusedItems[] = {AchievementsItem, CreditsItem};

// The table's first entry belongs to NewGameItem, so an item's number has to be shifted by it
// before indexing.
int itemLeft(int item) { return MenuItemLeft[item - NewGameItem]; }

void copySocket(SDL_Surface* panel, int item) {
    for (int y = MenuItemTop; y < MenuItemTop + MenuItemSize; ++y) {
        const std::uint16_t* socket = pixelAt(panel, itemLeft(SocketItem), y);
        std::copy_n(socket, MenuItemSize, pixelAt(panel, itemLeft(item), y));
    }
}

bool plainPlates(SDL_Surface* panel) {
    // pixelAt checks no bounds, so a picture too small is refused before the first pixel is
    // copied.
    if (panel->h < MenuItemTop + MenuItemSize || panel->w < itemLeft(QuitItem)) return false;
    for (const int item : UnusedItems) copySocket(panel, item);
    return true;
}

const PictureFix& plainPanel() {
    static const PictureFix fix(plainPlates);
    return fix;
}

}  // namespace

bool SettingsPlates::shown() const { return menu().page() == MenuPage::Settings && menu().settingsPicture != nullptr; }

void SettingsPlates::paint(SDL_Surface* presented) const {
    const Menu& m = menu();
    plainPanel().paint(presented, m.settingsPicture.get(), m.x, m.y);
}

SettingsPlates& settingsPlates() {
    static SettingsPlates plates;
    return plates;
}
