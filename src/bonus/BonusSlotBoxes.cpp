/*
 * Finds the slot under a window point from six inclusive boxes of 56 by 56 pixels: x 63 is still
 * slot 0, x 64 to 73 hits none.
 */
#include "bonus/BonusSlotBoxes.h"

namespace {

constexpr int SlotBoxLeft[BonusSlots] = {8, 74, 137, 202, 267, 332};
constexpr int SlotBoxRight[BonusSlots] = {63, 129, 192, 257, 322, 387};
constexpr int SlotBoxTop = 497;
constexpr int SlotBoxBottom = 552;

}  // namespace

int bonusSlotAt(int x, int y) {
    if (y < SlotBoxTop || y > SlotBoxBottom) return NoSelection;
    for (int slot = 0; slot < BonusSlots; ++slot) {
        if (x >= SlotBoxLeft[slot] && x <= SlotBoxRight[slot]) return slot;
    }
    return NoSelection;
}
