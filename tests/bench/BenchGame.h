#pragma once
// The real game, built and started headless on the real generated assets,
// for the benchmarks: the same construction and frame as `vorn`, on the
// scenario runner's virtual clock.
#include <SDL.h>

// Starts the game once, in a scratch copy of the asset tree.
bool startBenchGame();

// Moves the virtual clock on by one frame's time.
void advanceOneFrame();

// The states the frame is measured in.
void showTitle(bool withDisc);
void startPlayWithBalls();
// Puts the 24 balls of the play state back where they started.
void restoreBalls();
void showFlash();
void openMenuOverBoard();
void showStoryPage();

// The 444,168 bytes of one frame.
constexpr int FrameBytes = 398 * 558 * 2;
