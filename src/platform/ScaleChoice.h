#pragma once
// The factors a player can choose for the window, on the command line and in
// the settings file; AutoScale asks for the largest that fits the desktop.
constexpr int SmallestScale = 1;
constexpr int LargestScale = 6;
constexpr int AutoScale = 0;
