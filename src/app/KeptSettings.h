#pragma once
// The player's settings file as the running game sees it. `vorn` connects it
// at start-up; the scenario runner only when a script asks, so that tests
// never read or write the player's own file. Unconnected, nothing here
// touches a file.
#include "app/Display.h"
#include "platform/LaunchOptions.h"
#include "platform/Settings.h"

#include <string>

// Reads the file at path (each warning one line on standard error), gives the
// game the kept difficulty and sound, and remembers the file for later
// changes. An empty path leaves the game unconnected, with the defaults.
// Returns what the file holds.
StoredSettings connectSettingsFile(const std::string& path);

// What the file holds now: the defaults when unconnected. The display starts
// from its scale and fullscreen unless the command line says otherwise.
StoredSettings keptSettings();

// The menu changed the difficulty or the sound: the file follows.
void gameSettingsChanged();

// The player changed the display (the fullscreen key; a scale of AutoScale or
// 1 .. LargestScale): the file follows, its other keys as they were. Choices
// made on the command line hold for one run and are never passed here.
void saveFullscreenSetting(bool fullscreen);
void saveScaleSetting(int scale);

// The display a run starts with: the command line wins over the file, for
// this run only.
DisplayChoice startingDisplayChoice(const LaunchOptions& options, const StoredSettings& kept);
