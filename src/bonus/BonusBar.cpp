/*
 * Fills, spends and draws the player's bonuses. A round that reaches its target puts a random kind
 * into the first empty slot. Clicks and the use of a selected slot both end in one private step,
 * which changes the tile grid or the ball release through the shared game object; the slot is then
 * emptied and the selection dropped. Drawing also runs the slow motion timer, so that bonus ends
 * during a draw.
 */
#include "bonus/BonusBar.h"

#include "audio/SoundBank.h"
#include "base/AssetList.h"
#include "base/Pointer.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "bonus/BonusSlotBoxes.h"
#include "game/Game.h"
#include "gfx/Picture.h"
#include "gfx/PixelEffects.h"
#include "menu/Menu.h"

namespace {

// Index i holds the picture of kind i + 1, so the order must follow the kind numbers: slow motion,
// kind 7, has its picture at index 6.
constexpr const char* BonusPicturePaths[BonusKindCount] = {
    "sprites\\bonuses\\1.bmp", "sprites\\bonuses\\2.bmp", "sprites\\bonuses\\3.bmp",
    "sprites\\bonuses\\4.bmp", "sprites\\bonuses\\5.bmp", "sprites\\bonuses\\6.bmp",
    "sprites\\bonuses\\7.bmp", "sprites\\bonuses\\8.bmp", "sprites\\bonuses\\9.bmp",
};

constexpr int SelectTintRed = 20;
constexpr int SelectTintGreen = -20;
constexpr int SelectTintBlue = -65;
constexpr Ticks SlowMotionLengthMs = 40000;
constexpr int FirstNewGridEmptyCount = 3;
// The draw leaves out its high end, so a new grid gets 3 to 7 empty slots.
constexpr int PastLastNewGridEmptyCount = 8;
constexpr int LastSlot = BonusSlots - 1;

// The dead tile with the lowest index, or -1.
int firstDeadTile() {
    const TileGrid& grid = game().tileGrid;
    for (int i = 0; i < CellCount; ++i) {
        if (grid.tile(i).kind() == DeadTile) return i;
    }
    return -1;
}

// The slot whose mouse box holds the pointer, or NoSelection.
int slotUnder(PointerPosition pointer) { return bonusSlotAt(pointer.x, pointer.y); }

}  // namespace

void addBonusAssets(AssetPaths& paths) {
    paths.insert(paths.end(), std::begin(BonusPicturePaths), std::end(BonusPicturePaths));
}

BonusBar::BonusBar() {
    slots.fill(NoBonus);
    for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i].reset(loadPicture(BonusPicturePaths[i]));
}

void BonusBar::reset() { slots.fill(NoBonus); }

// Takes the lowest empty slot: with slots 0 and 2 filled, the bonus goes into slot 1. When all six
// are full, the loop runs out and nothing is added.
void BonusBar::addRandomBonus() {
    for (BonusKind& slot : slots) {
        if (slot != NoBonus) continue;
        slot = randomRange(1, BonusKindCount + 1);
        return;
    }
}

bool BonusBar::holdsBonus(int slot) const {
    return slot >= 0 && slot < BonusSlots && slots[static_cast<std::size_t>(slot)] != NoBonus;
}

// Every path ends with no selection, so a repeated call spends nothing until a slot is chosen
// again. An empty slot reaches apply as NoBonus, which returns before the sound.
void BonusBar::useSelected() {
    if (selected < 0 || selected >= BonusSlots) {
        selected = NoSelection;
        return;
    }
    apply(slots[static_cast<std::size_t>(selected)]);
    slots[static_cast<std::size_t>(selected)] = NoBonus;
    selected = NoSelection;
}

void BonusBar::useSlot(int slot) {
    selected = slot;
    useSelected();
}

// The caller empties the slot whatever happens here: reviving or clearing with no dead tile on the
// grid still plays the sound and costs the bonus.
void BonusBar::apply(BonusKind kind) {
    if (kind < 1 || kind > BonusKindCount) return;
    soundBank().play(SfxBonus);
    Game& g = game();
    TileGrid& grid = g.tileGrid;
    switch (kind) {
        case BonusRerollTile: grid.tile(grid.cursor).setKind(randomRange(FirstPathKind, PathKindCount)); break;
        case BonusRemoveTile: grid.tile(grid.cursor).setKind(EmptySlot); break;
        case BonusNewGrid: grid.fill(randomRange(FirstNewGridEmptyCount, PastLastNewGridEmptyCount), 0); break;
        case BonusReviveDead: {
            const int dead = firstDeadTile();
            if (dead != -1) grid.tile(dead).setKind(randomRange(FirstPathKind, PathKindCount));
            break;
        }
        case BonusClearDead: {
            const int dead = firstDeadTile();
            if (dead != -1) grid.tile(dead).setKind(EmptySlot);
            break;
        }
        case BonusClearColumn: g.ballRelease.clearSelectedColumn(); break;
        case BonusSlowMotion:
            g.ballRelease.setSlowMode(true);
            // A second use during slow motion sets the end to 40 seconds from now; it doesn't add
            // to the time left.
            slowMotionEnd = timerMoment(currentTicks(), SlowMotionLengthMs);
            break;
        case BonusPlusColumn: g.ballRelease.setQueuedMinus(false); break;
        case BonusMinusColumn: g.ballRelease.setQueuedMinus(true); break;
        default: break;
    }
}

void BonusBar::moveSelection(SelectionStep step) {
    if (step == SelectionStep::Previous) {
        // Steps left to the next slot holding a bonus, stopping at slot 0 either way.
        do {
            if (selected <= 0 || selected - 1 <= 0) {
                selected = 0;
                return;
            }
            --selected;
        } while (!holdsBonus(selected));
    } else if (step == SelectionStep::Next) {
        // From no selection the search starts at slot 0 itself.
        if (selected == NoSelection) {
            selected = 0;
            if (holdsBonus(selected)) return;
        }
        // The end is tested before each step: from slot 4, 4 + 1 reaches slot 5 and the search
        // stops there, even if it is empty. From slot 1, with slot 2 empty and slot 3 filled, it
        // stops at 3.
        do {
            if (selected + 1 >= LastSlot) {
                selected = LastSlot;
                return;
            }
            ++selected;
        } while (!holdsBonus(selected));
    }
}

// Away from the slot boxes this drops the selection, even one made with the keys.
void BonusBar::hover() { selected = slotUnder(currentPointer()); }

// Only a press on a slot's own box spends it: a press elsewhere on the board
// (a tile drag, a column hold) must not use a bonus chosen earlier with the keys.
void BonusBar::click() {
    const int slot = slotUnder(currentPointer());
    if (slot == NoSelection) return;
    selected = slot;
    useSelected();
}

void BonusBar::draw(SDL_Surface* target) {
    const Menu& theMenu = menu();
    if (theMenu.isOpen() && theMenu.gameOverMode) return;
    if (slowMotionEnd != 0 && tickReached(currentTicks(), slowMotionEnd)) {
        game().ballRelease.setSlowMode(false);
        slowMotionEnd = 0;
    }
    for (int slot = 0; slot < BonusSlots; ++slot) {
        const BonusKind kind = slots[static_cast<std::size_t>(slot)];
        // Skips empty slots and keeps kind - 1 inside the picture array.
        if (kind < 1 || kind > BonusKindCount) continue;
        SDL_Surface* picture = pictures[static_cast<std::size_t>(kind - 1)].get();
        drawPicture(picture, target, BonusSlotLeft[slot], BonusSlotTop);
        // The tint takes its size from the picture, so a null picture must be passed over before
        // its width is read.
        if (slot != selected || picture == nullptr) continue;
        tintBrightPixels(target, makeRect(BonusSlotLeft[slot], BonusSlotTop, picture->w, picture->h), SelectTintRed,
                         SelectTintGreen, SelectTintBlue);
    }
}
