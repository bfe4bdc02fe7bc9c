#pragma once
// What the options page offers, tab by tab, and what each of its rows
// changes. Everything here is around the game: the keys and pad buttons a
// command stands on, the levels and mute of the sound, the window, the
// guides and calm flashes. Nothing the rules read or a replay records is
// touched; each change is kept in the settings file at once
// (base/SettingsChange: the shell writes what changed).
#include "platform/KeyCommands.h"
#include "platform/ScaleChoice.h"

#include <SDL.h>

#include <string>
#include <vector>

enum class OptionsTab { Controls, Sound, Display };
constexpr int OptionsTabCount = 3;

enum class OptionKind {
    // A command's key and pad button.
    Command,
    ResetControls,
    MusicVolume,
    EffectsVolume,
    Mute,
    WindowSize,
    FullScreen,
    Guides,
    ReduceFlashes,
};

struct OptionRow {
    OptionKind kind;
    // For a command's row.
    KeyCommand command = KeyCommand::Up;

    bool operator==(const OptionRow& other) const {
        return kind == other.kind && (kind != OptionKind::Command || command == other.command);
    }
};

// The rows of a tab, top first.
const std::vector<OptionRow>& rowsOf(OptionsTab tab);

// The tab's name on its tab: "CONTROLS".
const char* tabName(OptionsTab tab);

// The row's name: "Release balls", "Music volume".
std::string rowLabel(const OptionRow& row);

// What the row is for, in a sentence.
std::string rowHelp(const OptionRow& row);

// What the row holds now, in words: "7", "On", "Fit the screen (1.7x)".
std::string rowValue(const OptionRow& row);

// True for a row with a level or a choice that Left and Right step.
bool rowSteps(const OptionRow& row);

// True while the row can change: the window's rows only where the game
// sizes its window (in a browser the page does).
bool rowChangeable(const OptionRow& row);

// A level from 0 to LoudestVolume, for the rows drawn as a bar; -1 for others.
int rowLevel(const OptionRow& row);

// What the shell offers the page of the window, which it owns.
struct WindowControl {
    DisplayChoice (*chosen)() = nullptr;
    // The largest whole factor that fits the screen.
    int (*largestScale)() = nullptr;
    // Shows and keeps the choice; false with the reason when it cannot be had.
    bool (*choose)(const DisplayChoice& choice, std::string& problem) = nullptr;
    bool sizedByGame = false;
    // The factor of the window that fits the screen, in tenths (17 for 1.7x).
    int (*fitTenths)() = nullptr;
};
void setWindowControl(const WindowControl& control);

// What a change did, in a few words for the page to show; warning when it
// was refused.
struct OptionWord {
    std::string text;
    bool warning = false;
};

// Left (-1) or Right (+1) on a row that steps; Return (+1) on any row: a
// level or a choice moves, a switch turns. A command's row does nothing
// here (it waits for a key, OptionsPage).
OptionWord changeRow(const OptionRow& row, int step);

// The command moved to the key pressed, or a word why not: a key the shell
// keeps, a key another command has.
OptionWord chooseKey(KeyCommand command, SDLKey key);

// The command moved to the pad's button pressed, or a word why not.
OptionWord chooseButton(KeyCommand command, int button);

// The command's key and button back to their defaults, unless another
// command has one of them now.
OptionWord commandToDefaults(KeyCommand command);

// Every command back on its default key and button.
OptionWord resetControls();

// The command's key and pad button as the page names them: "Return",
// "Button 0", "None".
std::string keyNameOf(KeyCommand command);
std::string buttonNameOf(KeyCommand command);
