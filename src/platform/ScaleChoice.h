#pragma once
// The factors a player can choose for the window, on the command line and in
// the settings file; AutoScale asks for the largest that fits the desktop.
constexpr int SmallestScale = 1;
constexpr int LargestScale = 6;
constexpr int AutoScale = 0;

// How the game's window is shown: a whole factor from 1 to 6, or AutoScale
// (the largest that fits the desktop), in a window or full screen.
struct DisplayChoice {
    int scale = AutoScale;
    bool fullscreen = false;

    bool operator==(const DisplayChoice& other) const { return scale == other.scale && fullscreen == other.fullscreen; }
};
