#pragma once
// Every command a player gives, from whatever device: what a key, a pad's
// button or its stick stands for once the input stage has read it
// (input/InputStage.h). The rules, the overlays and the shell act on these,
// never on a raw key or button.
//
// The first commands are those of settings.ini's [keys] section
// (platform/KeyCommands.h), in their order and with the same numbers, which
// a player may move to keys of their own; the rest keep their keys.
#include "platform/KeyCommands.h"

#include <SDL.h>

#include <array>

enum class Command : int {
    // The rules' own, each on the key the game's design gives it.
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
    // Around the game, on keys a player may choose.
    Pause,
    Help,
    Scores,
    Tutorial,
    Guides,
    Options,
    Today,
    // Around the game, on keys no command may take.
    Fullscreen,
    EffectsDown,
    EffectsUp,
    MusicDown,
    MusicUp,
    MusicMute,
    PagePrevious,
    PageNext,
    // A chosen key or button back to its default (Delete, Backspace).
    BackToDefault,
    None,
};
constexpr int CommandCount = static_cast<int>(Command::None);

static_assert(static_cast<int>(Command::Today) + 1 == KeyCommandCount, "the choosable commands come first");

constexpr Command commandOf(KeyCommand command) { return static_cast<Command>(static_cast<int>(command)); }
constexpr bool isChoosable(Command command) { return static_cast<int>(command) < KeyCommandCount; }
constexpr KeyCommand keyCommandOf(Command command) { return static_cast<KeyCommand>(static_cast<int>(command)); }
constexpr int commandIndex(Command command) { return static_cast<int>(command); }

// The commands the game's rules are routed (app's design of input routing):
// the arrows, the action and release keys, focus, call, menu and the bonus slots.
constexpr bool isRulesCommand(Command command) { return command <= Command::Bonus6; }

// The key each command has until the player chooses another: for the rules'
// commands the key their design routes, which is also what a replay records.
constexpr std::array<SDLKey, CommandCount> DefaultCommandKeys = {
    SDLK_UP,     SDLK_DOWN,        SDLK_LEFT,
    SDLK_RIGHT,  SDLK_e,           SDLK_RETURN,
    SDLK_r,      SDLK_q,           SDLK_ESCAPE,
    SDLK_F1,     SDLK_F2,          SDLK_F3,
    SDLK_F4,     SDLK_F5,          SDLK_F6,
    SDLK_p,      SDLK_h,           SDLK_TAB,
    SDLK_t,      SDLK_g,           SDLK_o,
    SDLK_b,      SDLK_F11,         SDLK_MINUS,
    SDLK_EQUALS, SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET,
    SDLK_m,      SDLK_PAGEUP,      SDLK_PAGEDOWN,
    SDLK_DELETE,
};

constexpr bool everyCommandHasAKey() {
    for (const SDLKey key : DefaultCommandKeys) {
        if (key == SDLK_UNKNOWN) return false;
    }
    return true;
}
static_assert(everyCommandHasAKey(), "each command has its default key in DefaultCommandKeys");

constexpr SDLKey defaultKeyOf(Command command) {
    return command == Command::None ? SDLK_UNKNOWN
                                    : DefaultCommandKeys[static_cast<std::size_t>(commandIndex(command))];
}

// The command whose default key this is; Command::None for any other key.
constexpr Command commandOfDefaultKey(SDLKey key) {
    for (int i = 0; i < CommandCount; ++i) {
        if (DefaultCommandKeys[static_cast<std::size_t>(i)] == key) return static_cast<Command>(i);
    }
    return Command::None;
}
