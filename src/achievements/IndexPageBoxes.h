#pragma once
// Where a click lands on the achievement index page: pure geometry, so that
// every box edge can be checked without running the game.

#include "achievements/AchievementRecord.h"

constexpr int NoAchievementEntry = -1;

// An entry's box on the index page, bounds included: its button, which the
// four entries' texts stand beside.
struct AchievementEntryBox {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr int AchievementEntryLeft = 269;
constexpr int AchievementEntryRight = 374;
constexpr AchievementEntryBox AchievementEntryBoxes[AchievementCount] = {
    {AchievementEntryLeft, 68, AchievementEntryRight, 117},
    {AchievementEntryLeft, 199, AchievementEntryRight, 248},
    {AchievementEntryLeft, 327, AchievementEntryRight, 376},
    {AchievementEntryLeft, 463, AchievementEntryRight, 512},
};

// The achievement (0 .. 3) whose entry box, bounds included, holds the window
// point (x, y); NoAchievementEntry elsewhere.
int achievementEntryAt(int x, int y);

// Whether (x, y) lies in the close mark's box: the mark's size, bounds
// included, two pixels in from the window's corner.
bool inCloseBox(int x, int y, int markWidth, int markHeight);
