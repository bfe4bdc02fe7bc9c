/*
 * Keeps one pad button, or none, for each command and the reverse table that pressed buttons are
 * looked up in. choose begins at the defaults, takes the buttons in range, sends commands back to
 * their defaults until none is shared, and only then rebuilds the reverse table from buttons_.
 */
#include "input/PadBindings.h"

#include "input/SharedChoices.h"

#include <algorithm>

namespace {

struct DefaultButton {
    KeyCommand command;
    int button;
};

// A command not listed here has no button by default and gets one only when the player chooses it.
constexpr DefaultButton DefaultButtons[] = {
    {KeyCommand::Release, 0},
    {KeyCommand::Focus, 1},
    {KeyCommand::Action, 2},
    {KeyCommand::Call, 3},
    {KeyCommand::Options, 4},
    {KeyCommand::Tutorial, PadBackButton},
    {KeyCommand::Menu, PadStartButton},
};

std::size_t slotOf(int index) { return static_cast<std::size_t>(index); }

std::array<int, KeyCommandCount> defaultButtons() {
    std::array<int, KeyCommandCount> buttons{};
    // Zero is a real button, so the zeroed array would put the unlisted commands on button 0.
    buttons.fill(NoPadButton);
    for (const DefaultButton& entry : DefaultButtons) buttons[slotOf(keyCommandIndex(entry.command))] = entry.button;
    return buttons;
}

const std::array<int, KeyCommandCount> Defaults = defaultButtons();

std::string buttonWords(int button) { return button == NoPadButton ? "no button" : "button " + std::to_string(button); }

}  // namespace

int defaultButtonFor(KeyCommand command) { return Defaults[slotOf(keyCommandIndex(command))]; }

PadBindings::PadBindings() : buttons_(Defaults) { fillCommands(); }

PadButtons PadBindings::choose(const PadButtons& buttons, const Lines& lines, const std::string& fileName,
                               std::vector<std::string>& warnings) {
    buttons_ = Defaults;
    PadButtons held = buttons;
    for (int command = 0; command < KeyCommandCount; ++command) {
        const int chosen = buttons[slotOf(command)];
        // A value out of range leaves the default in place and is cleared in held without a
        // warning.
        if (chosen >= 0 && chosen < PadButtonCount) buttons_[slotOf(command)] = chosen;
        else held[slotOf(command)] = DefaultPadButton;
    }
    // Each round sends one more command back to its default for good.
    std::vector<LineWarning> found;
    int holder = -1;
    // If Release is put on button 1 while Focus stays there by default, Release is the one moved,
    // so it gives way and returns to button 0. Commands with NoPadButton are passed over, as many
    // may have none at once.
    for (int loser = firstToGiveUp(buttons_, Defaults, lines, NoPadButton, holder); loser >= 0;
         loser = firstToGiveUp(buttons_, Defaults, lines, NoPadButton, holder)) {
        const KeyCommandName& entry = KeyCommandNames[slotOf(loser)];
        found.push_back({lines[slotOf(loser)], buttonWords(buttons_[slotOf(loser)]) + " is " +
                                                   KeyCommandNames[slotOf(holder)].name + "'s already; " + entry.name +
                                                   " keeps " + buttonWords(Defaults[slotOf(loser)])});
        buttons_[slotOf(loser)] = Defaults[slotOf(loser)];
        held[slotOf(loser)] = DefaultPadButton;
    }
    appendLineWarnings(std::move(found), fileName, warnings);
    fillCommands();
    return held;
}

int PadBindings::buttonFor(KeyCommand command) const { return buttons_[slotOf(keyCommandIndex(command))]; }

Command PadBindings::commandOfButton(int button) const {
    if (button < 0 || button >= PadButtonCount) return Command::None;
    return commands_[slotOf(button)];
}

void PadBindings::fillCommands() {
    commands_.fill(Command::None);
    for (int command = 0; command < KeyCommandCount; ++command) {
        const int button = buttons_[slotOf(command)];
        // NoPadButton is -1, which as an unsigned index would lie far outside commands_.
        if (button != NoPadButton) commands_[slotOf(button)] = commandOf(static_cast<KeyCommand>(command));
    }
}

PadBindings& playerPadBindings() {
    static PadBindings bindings;
    return bindings;
}
