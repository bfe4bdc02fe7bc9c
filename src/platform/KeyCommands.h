#pragma once
// The game's commands a player may move to keys of their own, in the order
// of settings.ini's [keys] section, each with the key it has by default as
// SDL names it (SDL_GetKeyName's spelling). Only names here: the shell turns
// them into keys (input/KeyBindings).
#include <array>
#include <cstddef>

enum class KeyCommand : int {
    Up,
    Down,
    Left,
    Right,
    Action,
    Release,
    Focus,
    Call,
    Menu,
    Bonus1,
    Bonus2,
    Bonus3,
    Bonus4,
    Bonus5,
    Bonus6,
    Pause,
    Help,
    Scores,
    Tutorial,
    Guides,
    Options,
    Today,
};
constexpr int KeyCommandCount = static_cast<int>(KeyCommand::Today) + 1;

struct KeyCommandName {
    KeyCommand command;
    // The command's name in the [keys] section.
    const char* name;
    const char* defaultKey;
    // What it does, for --help and the options.
    const char* does;
    // Its name among the options' controls.
    const char* label;
};

// One entry per command, in KeyCommand order. Adding a command is one line.
constexpr std::array<KeyCommandName, KeyCommandCount> KeyCommandNames = {{
    {KeyCommand::Up, "up", "up", "grid cursor up, or slide a tile up with action held", "Up"},
    {KeyCommand::Down, "down", "down", "grid cursor down, or slide a tile down", "Down"},
    {KeyCommand::Left, "left", "left", "cursor, column, bonus or menu item to the left", "Left"},
    {KeyCommand::Right, "right", "right", "cursor, column, bonus or menu item to the right", "Right"},
    {KeyCommand::Action, "action", "e", "held, arrows slide tiles; pressed, release or use a bonus", "Action"},
    {KeyCommand::Release, "release", "return", "held, the chosen column's balls fall; chooses menu items",
     "Release balls"},
    {KeyCommand::Focus, "focus", "r", "move the keyboard focus: grid, release columns, bonus bar", "Focus"},
    {KeyCommand::Call, "call", "q", "call a ball into a random column", "Call a ball"},
    {KeyCommand::Menu, "menu", "escape", "open and close the menu", "Menu"},
    {KeyCommand::Bonus1, "bonus1", "f1", "use the bonus in slot 1", "Bonus 1"},
    {KeyCommand::Bonus2, "bonus2", "f2", "use the bonus in slot 2", "Bonus 2"},
    {KeyCommand::Bonus3, "bonus3", "f3", "use the bonus in slot 3", "Bonus 3"},
    {KeyCommand::Bonus4, "bonus4", "f4", "use the bonus in slot 4", "Bonus 4"},
    {KeyCommand::Bonus5, "bonus5", "f5", "use the bonus in slot 5", "Bonus 5"},
    {KeyCommand::Bonus6, "bonus6", "f6", "use the bonus in slot 6", "Bonus 6"},
    {KeyCommand::Pause, "pause", "p", "pause and go on", "Pause"},
    {KeyCommand::Help, "help", "h", "show the help pages", "Help"},
    {KeyCommand::Scores, "scores", "tab", "held in a game, its scores; else the ten best games", "Scores"},
    {KeyCommand::Tutorial, "tutorial", "t", "First steps: the lessons that teach the game", "First steps"},
    {KeyCommand::Guides, "guides", "g", "show or hide the guides: the board's marks of what it does", "Guides"},
    {KeyCommand::Options, "options", "o", "the options: keys, sound, display, guides and flashes", "Options"},
    {KeyCommand::Today, "today", "b", "today's game: the day's board, the same for every player", "Today's game"},
}};

constexpr int keyCommandIndex(KeyCommand command) { return static_cast<int>(command); }

// Each entry sits at its command's place, so the table can be indexed.
constexpr bool keyCommandTableInOrder() {
    for (int i = 0; i < KeyCommandCount; ++i) {
        if (keyCommandIndex(KeyCommandNames[static_cast<std::size_t>(i)].command) != i) return false;
    }
    return true;
}
static_assert(keyCommandTableInOrder(), "KeyCommandNames follows KeyCommand's order");

constexpr const KeyCommandName& keyCommandName(KeyCommand command) {
    return KeyCommandNames[static_cast<std::size_t>(keyCommandIndex(command))];
}
