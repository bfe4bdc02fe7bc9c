/*
 * Turns the key names a player chose into one SDL key for each command, and answers which command
 * a pressed key stands for. choose starts again from the defaults, places the names that can be
 * had, sends commands back while two share a key, then writes the warnings and rebuilds the
 * reverse table. keys_ is the source and commands_ is derived from it, so a change to keys_ counts
 * for pressed keys only after fillCommands.
 */
#include "input/KeyBindings.h"

#include "input/SharedChoices.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

// The choosable commands' default keys, in KeyCommand order.
std::array<SDLKey, KeyCommandCount> defaultChoosableKeys() {
    std::array<SDLKey, KeyCommandCount> keys{};
    for (int i = 0; i < KeyCommandCount; ++i)
        keys[static_cast<std::size_t>(i)] = DefaultCommandKeys[static_cast<std::size_t>(i)];
    return keys;
}

const std::array<SDLKey, KeyCommandCount> DefaultKeys = defaultChoosableKeys();

// What SDL calls a key it has no name for.
constexpr const char* NoKeyName = "unknown key";

std::size_t slotOf(int command) { return static_cast<std::size_t>(command); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// What the shell's fixed keys do: no command may take them.
struct KeptKey {
    Command command;
    // Ends the warning that reasonAgainst builds after "is kept for", so it has to read on from
    // those words.
    const char* use;
};

constexpr KeptKey KeptKeys[] = {
    {Command::Fullscreen, "switching full screen"}, {Command::EffectsDown, "turning the effects down"},
    {Command::EffectsUp, "turning the effects up"}, {Command::MusicDown, "turning the music down"},
    {Command::MusicUp, "turning the music up"},     {Command::MusicMute, "muting the music"},
};

// Why a command cannot have the key of that name; "" when it can.
std::string reasonAgainst(const std::string& name) {
    const SDLKey key = keyNamed(name);
    if (key == SDLK_UNKNOWN) return quoted(name) + " is not a key name";
    const std::string use = shellUseOfKey(key);
    if (!use.empty()) return quoted(name) + " is kept for " + use;
    return "";
}

std::string keepsDefault(int command) {
    const KeyCommandName& entry = KeyCommandNames[slotOf(command)];
    return "; " + std::string(entry.name) + " keeps " + quoted(entry.defaultKey);
}

// Each command named puts its key in keys, unless the name cannot be had.
void placeNamedKeys(std::array<SDLKey, KeyCommandCount>& keys, const KeyBindings::Names& names,
                    const KeyBindings::Lines& lines, KeyBindings::Names& held, std::vector<LineWarning>& found) {
    for (int command = 0; command < KeyCommandCount; ++command) {
        const std::string& name = names[slotOf(command)];
        // No name means no choice: the command stays on its default and costs no warning.
        if (name.empty()) continue;
        const std::string why = reasonAgainst(name);
        if (why.empty()) {
            // Sharing is not looked at here, because a later command may still move away. Two
            // commands that swap their default keys pass through a shared key while being placed,
            // yet end without a clash.
            keys[slotOf(command)] = keyNamed(name);
            continue;
        }
        found.push_back({lines[slotOf(command)], why + keepsDefault(command)});
        held[slotOf(command)].clear();
    }
}

// Sends commands back to their defaults until no two share a key. Each
// round one more command is back for good, so the rounds come to an end.
void settleSharedKeys(std::array<SDLKey, KeyCommandCount>& keys, const KeyBindings::Lines& lines,
                      KeyBindings::Names& held, std::vector<LineWarning>& found) {
    // firstToGiveUp sets it whenever it returns a loser, so it is a real command's index inside
    // the loop.
    int holder = -1;
    // One return can cause the next clash, so the search starts over each round. Say command 0
    // took 1's default key and 1 took 2's, while 2 stayed: 1 gives way to 2 first, and back on its
    // default it now clashes with 0, which gives way in the second round.
    for (int loser = firstToGiveUp(keys, DefaultKeys, lines, SDLK_UNKNOWN, holder); loser >= 0;
         loser = firstToGiveUp(keys, DefaultKeys, lines, SDLK_UNKNOWN, holder)) {
        // Read before the key is put back below, or the warning would name the default key instead
        // of the one refused.
        const std::string taken = quoted(nameOfKey(keys[slotOf(loser)]));
        found.push_back({lines[slotOf(loser)], taken + " is " + KeyCommandNames[slotOf(holder)].name +
                                                   "'s key already" + keepsDefault(loser)});
        keys[slotOf(loser)] = DefaultKeys[slotOf(loser)];
        held[slotOf(loser)].clear();
    }
}

}  // namespace

std::string shellUseOfKey(SDLKey key) {
    for (const KeptKey& kept : KeptKeys) {
        if (defaultKeyOf(kept.command) == key) return kept.use;
    }
    return "";
}

SDLKey defaultKeyFor(KeyCommand command) { return DefaultKeys[slotOf(keyCommandIndex(command))]; }

SDLKey keyNamed(const std::string& name) {
    // Starts past SDLK_UNKNOWN, which is the answer for no match. Should two keys have the same
    // name, the lower key code wins.
    for (int key = SDLK_FIRST + 1; key < SDLK_LAST; ++key) {
        const char* known = SDL_GetKeyName(static_cast<SDLKey>(key));
        // Keys without a name all share NoKeyName, so that text typed as a choice must not match
        // the first of them.
        if (std::strcmp(known, NoKeyName) != 0 && strcasecmp(known, name.c_str()) == 0) return static_cast<SDLKey>(key);
    }
    return SDLK_UNKNOWN;
}

std::string nameOfKey(SDLKey key) { return SDL_GetKeyName(key); }

KeyBindings::KeyBindings() : keys_(DefaultKeys) { fillCommands(); }

KeyBindings::Names KeyBindings::choose(const Names& names, const Lines& lines, const std::string& fileName,
                                       std::vector<std::string>& warnings) {
    keys_ = DefaultKeys;
    Names held = names;
    std::vector<LineWarning> found;
    placeNamedKeys(keys_, names, lines, held, found);
    settleSharedKeys(keys_, lines, held, found);
    appendLineWarnings(std::move(found), fileName, warnings);
    fillCommands();
    return held;
}

SDLKey KeyBindings::keyFor(KeyCommand command) const { return keys_[slotOf(keyCommandIndex(command))]; }

Command KeyBindings::commandOfKey(SDLKey pressed) const {
    // Keeps the index inside commands_, which has SDLK_LAST entries.
    if (pressed <= SDLK_UNKNOWN || pressed >= SDLK_LAST) return Command::None;
    return commands_[slotOf(pressed)];
}

void KeyBindings::fillCommands() {
    // Emptied first, or a default key whose command moved away would go on giving that command.
    commands_.fill(Command::None);
    // The cast needs Command to begin with the choosable commands in KeyCommand order. If two
    // commands shared a key the later would overwrite the earlier, so choose settles sharing
    // first.
    for (int command = 0; command < KeyCommandCount; ++command)
        commands_[slotOf(keys_[slotOf(command)])] = static_cast<Command>(command);
}

KeyBindings& playerKeyBindings() {
    static KeyBindings bindings;
    return bindings;
}

SDLKey keyFor(KeyCommand command) { return playerKeyBindings().keyFor(command); }
