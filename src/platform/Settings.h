#pragma once
// The player's settings kept between runs, in
// ${XDG_CONFIG_HOME:-$HOME/.config}/vorn/settings.ini: one `key = value` line
// per setting, `#` comments and blank lines allowed.
//
//     difficulty = 0 .. 5        (0, the easiest, is the default)
//     sound = true | false
//     scale = auto | 1 .. 6      (the window's enlargement)
//     fullscreen = true | false
//     music_volume = 0 .. 10     (10, the default, is full loudness)
//     effects_volume = 0 .. 10
//     mute = on | off            (every sound silent, the levels kept)
//     guides = on | off          (the marks that show what the board does)
//     reduce_flashes = on | off  (the round's flash and the title's flicker shown calmly)
//     server = URL               (the board server games are sent to; none by default)
//
//     [keys]
//     release = space            (a command = a key, as SDL names it)
//
//     [pad]
//     release = 4                (a command = a button of the first pad, 0 .. 31)
//
// Only text and files here: the game applies the values itself, and tells
// a key name it knows from one it does not (app/KeyBindings).
#include "platform/KeyCommands.h"
#include "platform/ScaleChoice.h"

#include <array>
#include <string>
#include <vector>

// The six levels of the settings page.
constexpr int StoredDifficultyCount = 6;
// Volume levels: 0 is silent, LoudestVolume the game's full loudness.
constexpr int LoudestVolume = 10;

// The key name the [keys] section gives each command, as written; "" leaves
// the command on its default key.
using KeyNames = std::array<std::string, KeyCommandCount>;

// The pad's buttons as SDL numbers them: 0 to LargestPadButton.
constexpr int LargestPadButton = 31;
// A command the [pad] section leaves on its default button (or on none).
constexpr int DefaultPadButton = -1;
// The button the [pad] section gives each command; DefaultPadButton for none.
using PadButtons = std::array<int, KeyCommandCount>;
constexpr PadButtons noChosenButtons() {
    PadButtons buttons{};
    for (int& button : buttons) button = DefaultPadButton;
    return buttons;
}

struct StoredSettings {
    int difficulty = 0;
    bool sound = true;
    int scale = AutoScale;
    bool fullscreen = false;
    int musicVolume = LoudestVolume;
    int effectsVolume = LoudestVolume;
    bool mute = false;
    bool guides = true;
    bool reduceFlashes = false;
    // The board server's address as written; empty: none, and nothing is sent.
    std::string server{};
    KeyNames keys{};
    PadButtons buttons = noChosenButtons();
    // The line each key name or button was read from, for the warnings of
    // those that cannot be had; 0 for none. Where a value was read is not a
    // setting: comparisons leave it out.
    std::array<int, KeyCommandCount> keyLines{};
    std::array<int, KeyCommandCount> buttonLines{};

    bool operator==(const StoredSettings& other) const {
        return difficulty == other.difficulty && sound == other.sound && scale == other.scale &&
               fullscreen == other.fullscreen && musicVolume == other.musicVolume &&
               effectsVolume == other.effectsVolume && mute == other.mute && guides == other.guides &&
               reduceFlashes == other.reduceFlashes && server == other.server && keys == other.keys &&
               buttons == other.buttons;
    }
    bool operator!=(const StoredSettings& other) const { return !(*this == other); }
};

// ${XDG_CONFIG_HOME}/vorn/settings.ini when XDG_CONFIG_HOME is an absolute
// path, otherwise ${HOME}/.config/vorn/settings.ini; empty when no home is known.
std::string settingsFilePath(const char* xdgConfigHome, const char* home);

// The settings a file's text holds, starting from the defaults. Each damaged
// or unknown line is skipped and adds one warning "FILE:LINE: why"; so does
// a second line for the same command in [keys] (the first one holds).
StoredSettings parseSettings(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings);

// The text of a settings file that parseSettings reads back unchanged. The
// volumes are written once they differ from full loudness, the guides once
// they are off, [keys] once a key is chosen and [pad] once a button is, so
// that the file of a player who never touched them stays as it was.
std::string formatSettings(const StoredSettings& settings);

// A settings file's text with what changed from before to after written
// into it, and every other line as it stands: the player's comments, a line
// the game could not read, a key it does not know, a section of its own. A
// changed setting takes the place of its line (the last one, which holds);
// a changed key or button the place of the first line naming the command
// (which holds), or leaves the section when it goes back to its default; a
// new one joins the end of its section, made when missing. An empty text
// gives formatSettings(after).
std::string updatedSettingsText(const std::string& text, const StoredSettings& before, const StoredSettings& after);

// Reads the file at path: a missing file gives the defaults without a word,
// an unreadable one, one larger than 64 KiB or one that is not a plain file
// the defaults and one warning. Warnings are shown as addShownWarnings
// (platform/TextFiles.h) shows them: escaped, at most five and a count.
// readable, when given, is set false when a file is there that could not be
// read: it must then never be written over, or the player's values are lost.
StoredSettings readSettingsFile(const std::string& path, std::vector<std::string>& warnings, bool* readable = nullptr);

// Writes the file whole or not at all: a temporary file in the same folder
// (made first when missing), then a rename over the old one. A file the
// player made read-only is left as it is. On failure returns false and
// problem says why.
bool writeSettingsFile(const std::string& path, const StoredSettings& settings, std::string& problem);

// Writes what changed from before (what the game read from the file, or
// last wrote) to after into the file as it stands now (updatedSettingsText),
// whole or not at all as writeSettingsFile does; a missing file is written
// whole. A file that is there but cannot be read is never written over.
bool updateSettingsFile(const std::string& path, const StoredSettings& before, const StoredSettings& after,
                        std::string& problem);
