#include "menu/MenuBoxes.h"

#include "menu/Menu.h"

namespace {

constexpr int ItemBottom = 68;
// Relative to the panel; the boxes of items 4 and 5 start one pixel right of
// their highlight squares.
constexpr int BoxLeft[MenuItemCount] = {13, 78, 143, 208, 273};
constexpr int BoxRight[MenuItemCount] = {68, 133, 198, 263, 328};

}  // namespace

int menuItemAt(int panelX, int panelY, int x, int y) {
    if (y < panelY + MenuItemTop || y > panelY + ItemBottom) return NoMenuItem;
    for (int i = 0; i < MenuItemCount; ++i) {
        if (x >= panelX + BoxLeft[i] && x <= panelX + BoxRight[i]) return i + 1;
    }
    return NoMenuItem;
}
