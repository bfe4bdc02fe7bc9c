/*
 * Declares the bonus kinds and a bar of six slots, each holding a kind or NoBonus. Keys, hovering
 * and clicks share one selection, which spending a slot clears.
 */
#pragma once
#include "base/Clock.h"
#include "base/PanelInput.h"
#include "board/Layout.h"
#include "gfx/SurfaceHandle.h"

#include <SDL.h>

#include <array>
#include <cstdint>

using BonusKind = std::int32_t;

constexpr BonusKind NoBonus = 0;
constexpr BonusKind BonusRerollTile = 1;
constexpr BonusKind BonusRemoveTile = 2;
constexpr BonusKind BonusNewGrid = 3;
constexpr BonusKind BonusReviveDead = 4;
constexpr BonusKind BonusClearDead = 5;
constexpr BonusKind BonusClearColumn = 6;
constexpr BonusKind BonusSlowMotion = 7;
constexpr BonusKind BonusPlusColumn = 8;
constexpr BonusKind BonusMinusColumn = 9;
// Kinds must run from 1 to this count without gaps: the random pick draws from that range and
// pictures are found at kind - 1.
constexpr int BonusKindCount = 9;
constexpr int NoSelection = -1;

// The six bonus slots at the bottom of the board.
class BonusBar {
public:
    BonusBar();
    BonusBar(const BonusBar&) = delete;
    BonusBar& operator=(const BonusBar&) = delete;

    void reset();
    void addRandomBonus();
    void useSelected();
    void useSlot(int slot);
    void moveSelection(SelectionStep step);
    void hover();
    void click();
    // Also steps the slow motion bonus: it ends here once its time is up.
    void draw(SDL_Surface* target);

    std::int32_t selected = 0;
    std::array<BonusKind, BonusSlots> slots{};
    SurfaceHandles<BonusKindCount> pictures;
    // The tick at which slow motion ends; 0 means no timer is running.
    Ticks slowMotionEnd = 0;

private:
    void apply(BonusKind kind);
    bool holdsBonus(int slot) const;
};
