#pragma once
// The keys the player chose for the game's commands (settings.ini's [keys]).
// Before routing, the shell turns a chosen key into the command's default
// key, the one the game's rules listen to: the rules, the replays and the
// scenario scripts only ever see the usual keys. A default key whose command
// moved to another key no longer does anything, unless it was chosen for
// another command. Keys no command is given to pass as they are; a gamepad's
// presses become the default keys themselves and are not turned again.
#include "platform/KeyCommands.h"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

// The key the game's rules know for a command: its default key.
SDLKey defaultKeyFor(KeyCommand command);

// The key SDL names so (SDL_GetKeyName's spelling, in any case); SDLK_UNKNOWN
// for a name SDL does not know. SDL names keys only once its video has
// started: before, every name is unknown.
SDLKey keyNamed(const std::string& name);

// The name SDL gives a key, as the [keys] section spells it.
std::string nameOfKey(SDLKey key);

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

    // The key the rules are given for a pressed key: the same key when no
    // command was moved onto or away from it, SDLK_UNKNOWN when it no longer
    // does anything.
    SDLKey ruleKeyOf(SDLKey pressed) const;

private:
    void fillTranslation();

    std::array<SDLKey, KeyCommandCount> keys_{};
    std::array<SDLKey, SDLK_LAST> ruleKeys_{};
};

// The running game's bindings: the defaults until the settings file's are
// bound (app/KeptSettings).
KeyBindings& playerKeyBindings();

// The key the player presses for a command. For the keys the shell and the
// overlays handle themselves (pause, help, scores), compared with the
// pressed key before the shell's turning; after it, the default key stands
// in its place.
SDLKey keyFor(KeyCommand command);

// The shell's step before routing: a key event gets the key the rules know
// for it. False when the key no longer does anything and the event is to be
// dropped; any other event is left alone.
bool turnToRuleKey(SDL_Event& event);
