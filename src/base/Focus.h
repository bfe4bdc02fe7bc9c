#pragma once
// The panel the arrow keys, Return and "e" act on: the input router
// (app/InputRouter) moves it, the game draws its highlight.
#include <cstdint>

using Focus = int;
constexpr Focus FocusTileGrid = 0;
constexpr Focus FocusBallRelease = 1;
constexpr Focus FocusBonusBar = 2;
// How many panels take the focus in turn: a count, not a panel.
constexpr int FocusCount = FocusBonusBar + 1;

extern Focus focus;
// While set, the arrow keys slide tiles instead of moving the grid cursor.
extern std::uint8_t actionKeyHeld;
