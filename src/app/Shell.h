#pragma once
// The program's spine: SDL start, the main loop's pass and the clean-up at quit.
// The window's surface and the quit request it heeds are the rules' too
// (base/ShellState.h).
#include "app/Display.h"
#include "base/ShellState.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// Called when the display goes away under the game, before the process ends
// at once with code 1 and no unpacked file left: the moment to keep what
// must not be lost. nullptr for none.
void setDisplayLostHook(void (*hook)());

// Starts SDL, opens the window as chosen and starts the frame timer. Prints
// the start-up message and ends the process with code 1 or 2 on failure.
void startShell(const DisplayChoice& display = DisplayChoice{});

struct PassResult {
    bool composedFrame = false;
    // Every event taken from the queue, whether the game was given it or not.
    int eventsRouted = 0;
};

// The part of a pass that input does not drive: reseed when due, then a
// frame when due. True when a frame was composed.
bool runTimedPassWork();

// The one place a frame is shown: the game's last frame, with what the
// overlays show over it now. After each frame composed, and whenever what
// is shown over a standing frame changes.
void showFrame();

// One pass of the main loop: reseed when due, a frame when due, then every
// queued event. Quit events set quitRequested. While the game is paused
// (app/Pause) the pass runs nothing of the game and only heeds the events
// that work during a pause.
PassResult runMainLoopPass();

// Runs passes until a quit is requested, yielding the CPU for a moment when a
// pass had nothing to do.
void runMainLoop();

// Removes the unpacked files that start-up wrote; missing files are skipped.
void removeUnpackedFiles();

// Removes the temporary files that a game killed in the middle of a write
// left (platform/WholeFile.h): in the game's folder, in the folders of the
// unpacked files, and in the other folders given (the replays', the
// settings'). Called at start, before anything is written.
void sweepTemporaryFilesLeft(const std::vector<std::string>& otherFolders);
