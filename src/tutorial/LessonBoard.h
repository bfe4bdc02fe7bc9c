#pragma once
// A lesson's prepared board: the tiles, the balls waiting in each column,
// the cursor, the focus, the bonuses and whether new balls come. It is put
// in place through the same fields a scenario script sets, after a new
// game has started; from there on the game's own rules play it.
#include "board/Geometry.h"
#include "board/Layout.h"
#include "grid/Tile.h"

#include <array>
#include <string>
#include <vector>

// The grid drawn as six rows of six letters, a letter a cell, each like the
// track it holds: | a shaft (kind 0), + the crossing that drops a ball
// rolling in from either side (1), - a corridor (2), L from the top to the
// right (3), J from the top to the left (4), 7 from the left down (5),
// F from the right down (6), x a dead tile, . an empty slot.
using GridPicture = std::array<const char*, GridRows>;

// The kind of a letter of a grid picture; EmptySlot for a letter it does not know.
TileKind kindOfLetter(char letter);

struct LessonBoard {
    GridPicture grid{};
    // The kinds of the balls waiting in each column, the front one first.
    std::array<std::vector<int>, ReleaseColumns> balls{};
    int cursor = 0;
    int focus = 0;
    int selectedColumn = 0;
    std::array<int, BonusSlots> bonuses{};
    // False holds the new-ball timer for the whole lesson: only the balls
    // placed here are in play.
    bool newBalls = false;
};

// Puts the board in place over the game that has just started.
void prepareLessonBoard(const LessonBoard& board);

// Ball kinds by their sign and value, as a lesson places them.
constexpr int plusBall(int value) { return 3 + value; }
constexpr int minusBall(int value) { return value - 1; }
