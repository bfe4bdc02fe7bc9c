#pragma once
// The first pad's buttons the player chose for the game's commands
// (settings.ini's [pad]), and the command each button stands for. By
// default button 0 is Release, 1 Focus, 2 Action, 3 Call, 4 (the left
// shoulder) Options, 6 (back) First steps and 7 (start) Menu; the d-pad and the stick are always the arrows.
// A default button whose command moved to another button no longer does
// anything, unless it was chosen for another command.
#include "input/Commands.h"
#include "platform/KeyCommands.h"
#include "platform/Settings.h"

#include <array>
#include <string>
#include <vector>

constexpr int PadButtonCount = LargestPadButton + 1;
// The buttons most pads mark back and start.
constexpr int PadBackButton = 6;
constexpr int PadStartButton = 7;
// No button: a command the pad does not give.
constexpr int NoPadButton = -1;

// A command's default button, or NoPadButton.
int defaultButtonFor(KeyCommand command);

class PadBindings {
public:
    using Lines = std::array<int, KeyCommandCount>;

    // Every command on its default button.
    PadBindings();

    // Puts each command chosen in buttons (DefaultPadButton: none chosen) on
    // that button. A button that two commands would share costs the one
    // moved there (the later line when both moved) one warning
    // "FILE:LINE: why" and leaves it on its default. Returns buttons with the
    // choices that could not be had cleared.
    PadButtons choose(const PadButtons& buttons, const Lines& lines, const std::string& fileName,
                      std::vector<std::string>& warnings);

    // The button that gives a command; NoPadButton for none.
    int buttonFor(KeyCommand command) const;

    // The command a button stands for; Command::None for none.
    Command commandOfButton(int button) const;

private:
    void fillCommands();

    std::array<int, KeyCommandCount> buttons_{};
    std::array<Command, PadButtonCount> commands_{};
};

// The running game's pad bindings: the defaults until the settings file's
// are bound (app/KeptSettings).
PadBindings& playerPadBindings();
