#pragma once
// The player's settings file as the running game sees it. `vorn` connects it
// at start-up; the scenario runner only when a script asks, so that tests
// never read or write the player's own file. Unconnected, nothing here
// touches a file.
#include "app/Display.h"
#include "platform/LaunchOptions.h"
#include "platform/Settings.h"

#include <string>
#include <vector>

class KeyBindings;
class PadBindings;

// Reads the file at path (each warning one line on standard error), gives the
// game the kept difficulty, sound and volumes, and remembers the file for
// later changes. An empty path leaves the game unconnected, with the
// defaults. Returns what the file holds.
StoredSettings connectSettingsFile(const std::string& path);

// Puts the game's commands on the keys and pad buttons the connected file
// names (every command on its defaults when unconnected); a key or button
// that cannot be had is one warning on standard error, and its line stays
// in the file as the player wrote it until they choose that one anew. SDL
// knows its key names only once its video has started, so this comes after
// the window opens.
void bindChosenKeys();

// Puts the commands on the keys settings names, as bindChosenKeys does with
// the connected file's: the keys that cannot be had are cleared from
// settings, and the warnings come back as they are shown, escaped, at most
// five and a count (platform/TextFiles), since a file may name many keys.
std::vector<std::string> bindKeysOf(KeyBindings& bindings, StoredSettings& settings, const std::string& fileName);
// The same for the pad's buttons.
std::vector<std::string> bindButtonsOf(PadBindings& bindings, StoredSettings& settings, const std::string& fileName);

// The menu changed the difficulty or the sound, a volume key a volume, or
// the options a key, a button, a level, the mute, the guides or the
// flashes: the file follows, from what the game holds now.
void gameSettingsChanged();

// What the file holds, or would hold: an unconnected run keeps its changes
// here without a file.
StoredSettings keptSettings();

// The player chose a window factor in the options: the file follows.
void saveScaleSetting(int scale);

// The window as the player chose it in the options, shown and kept: what
// changed of the factor and full screen goes into the file. False, with
// the reason, when the display cannot show it (it is then left as it was).
bool showAndKeepDisplay(const DisplayChoice& choice, std::string& problem);

// The player switched the guides on or off: the file follows.
void saveGuidesSetting(bool on);

// The player switched calm flashes on or off: the file follows.
void saveReduceFlashesSetting(bool reduced);

// The player switched full screen (F11, Alt+Return): the file follows, its
// other keys as they were. Choices made on the command line hold for one run
// and are never passed here.
void saveFullscreenSetting(bool fullscreen);

// The display a run starts with: the command line wins over the file, for
// this run only.
DisplayChoice startingDisplayChoice(const LaunchOptions& options, const StoredSettings& kept);
