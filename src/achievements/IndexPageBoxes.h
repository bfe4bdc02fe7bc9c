#pragma once
// Where a click lands on the achievement index page: pure geometry, so that
// every box edge can be checked without running the game.

constexpr int NoAchievementEntry = -1;

// The achievement (0 .. 3) whose entry box, bounds included, holds the window
// point (x, y); NoAchievementEntry elsewhere.
int achievementEntryAt(int x, int y);

// Whether (x, y) lies in the close mark's box: the mark's size, bounds
// included, two pixels in from the window's corner.
bool inCloseBox(int x, int y, int markWidth, int markHeight);
