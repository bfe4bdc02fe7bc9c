#pragma once
// The keys the player chose for the game's commands (settings.ini's [keys]),
// and the command each pressed key stands for. A default key whose command
// moved to another key no longer does anything, unless it was chosen for
// another command. The rules never see a key: the input stage turns each
// into its command (input/InputStage.h), and a replay records the command's
// default key, so that a game recorded with anyone's keys plays anywhere.
#include "input/Commands.h"
#include "platform/KeyCommands.h"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

// A command's default key: the key the game's design routes for it.
SDLKey defaultKeyFor(KeyCommand command);

// The key SDL names so (SDL_GetKeyName's spelling, in any case); SDLK_UNKNOWN
// for a name SDL does not know. SDL names keys only once its video has
// started: before, every name is unknown.
SDLKey keyNamed(const std::string& name);

// The name SDL gives a key, as the [keys] section spells it.
std::string nameOfKey(SDLKey key);

// What the shell keeps a key for, which no command may take ("switching
// full screen"); "" for a key a command may have.
std::string shellUseOfKey(SDLKey key);

class KeyBindings {
public:
    using Names = std::array<std::string, KeyCommandCount>;
    using Lines = std::array<int, KeyCommandCount>;

    // Every command on its default key.
    KeyBindings();

    // Puts each command with a name in names on that key. A name SDL does not
    // know, a key the shell keeps for itself, or a key that two commands
    // would share costs one warning "FILE:LINE: why" (lines from lines,
    // warnings in line order) and leaves the command on its default key.
    // Returns names with the choices that could not be had cleared.
    Names choose(const Names& names, const Lines& lines, const std::string& fileName,
                 std::vector<std::string>& warnings);

    // The key the player presses for a command.
    SDLKey keyFor(KeyCommand command) const;

    // The command a pressed key stands for among those a player may choose;
    // Command::None when it is none of theirs.
    Command commandOfKey(SDLKey pressed) const;

private:
    void fillCommands();

    std::array<SDLKey, KeyCommandCount> keys_{};
    std::array<Command, SDLK_LAST> commands_{};
};

// The running game's bindings: the defaults until the settings file's are
// bound (app/KeptSettings).
KeyBindings& playerKeyBindings();

// The key the player presses for a command, for the words that name it.
SDLKey keyFor(KeyCommand command);
