// The keys of the player's choice: SDL's key names, the keys that cannot be
// had, and the command each pressed key stands for.
#include "input/KeyBindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// SDL names its keys once its video has started; the names stay after.
class KeyNames : public ::testing::Test {
protected:
    // Runs once for the whole suite, before its first test, since the tests only look names up.
    static void SetUpTestSuite() {
        // Must come before the video starts, because SDL picks its driver then. The dummy driver
        // needs no display, and the 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

using Choices = std::vector<std::pair<KeyCommand, std::string>>;

// The one index used for names, lines and held names alike, so a command's entries in the three
// arrays match.
std::size_t slotOf(KeyCommand command) { return static_cast<std::size_t>(keyCommandIndex(command)); }

// What one call to choose gives: the bindings it set, the names it kept (empty for a refused
// command) and its warnings.
struct Chosen {
    KeyBindings bindings;
    KeyBindings::Names held;
    std::vector<std::string> warnings;
};

// Each choice on its own line, from line 2 on, in the order given.
Chosen choose(const Choices& choices) {
    KeyBindings::Names names{};
    KeyBindings::Lines lines{};
    int line = 2;
    for (const auto& [command, name] : choices) {
        names[slotOf(command)] = name;
        lines[slotOf(command)] = line++;
    }
    Chosen chosen;
    chosen.held = chosen.bindings.choose(names, lines, "settings.ini", chosen.warnings);
    return chosen;
}

TEST_F(KeyNames, EachDefaultKeyIsTheOneTheFileNames) {
    // Checked both ways, from key to name and back, so a default written out by name reads as the
    // same key again.
    for (const KeyCommandName& command : KeyCommandNames) {
        EXPECT_EQ(nameOfKey(defaultKeyFor(command.command)), command.defaultKey) << command.name;
        EXPECT_EQ(keyNamed(command.defaultKey), defaultKeyFor(command.command)) << command.name;
    }
}

// A name is looked up in any case, so SDL must not give two keys names that
// differ only in case.
TEST_F(KeyNames, NamesAreSdlsInAnyCase) {
    // "[0]" is the keypad's zero, not the digit. "unknown key" is what SDL calls a code it has no
    // name for, so as a name it must find no key.
    const std::pair<const char*, SDLKey> cases[] = {
        {"Return", SDLK_RETURN}, {"LEFT CTRL", SDLK_LCTRL},
        {"[0]", SDLK_KP0},       {"-", SDLK_MINUS},
        {"space", SDLK_SPACE},   {"F9", SDLK_F9},
        {"w", SDLK_w},           {"nonsense", SDLK_UNKNOWN},
        {"", SDLK_UNKNOWN},      {"unknown key", SDLK_UNKNOWN},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(keyNamed(name), key) << name;
    // Starts past SDLK_FIRST, which is SDLK_UNKNOWN itself. If two keys had names alike but for
    // case, the lookup would return one key for both and this round trip would fail for the other.
    for (int a = SDLK_FIRST + 1; a < SDLK_LAST; ++a) {
        const std::string name = nameOfKey(static_cast<SDLKey>(a));
        if (name == "unknown key") continue;
        EXPECT_EQ(keyNamed(name), a) << name;
    }
}

TEST_F(KeyNames, WithTheDefaultsEachDefaultKeyIsItsCommand) {
    const Chosen chosen = choose({});
    EXPECT_TRUE(chosen.warnings.empty());
    // Goes over every key code, not just the defaults, so a key that should do nothing is caught
    // if it does something.
    for (int key = SDLK_FIRST; key < SDLK_LAST; ++key) {
        const Command command = commandOfDefaultKey(static_cast<SDLKey>(key));
        // A default key whose command the player cannot choose must give None here, as these
        // bindings answer for choosable commands only.
        const Command expected = isChoosable(command) ? command : Command::None;
        EXPECT_EQ(chosen.bindings.commandOfKey(static_cast<SDLKey>(key)), expected) << key;
    }
    for (const KeyCommandName& command : KeyCommandNames)
        EXPECT_EQ(chosen.bindings.keyFor(command.command), defaultKeyFor(command.command)) << command.name;
}

// The command each pressed key stands for; Command::None: nothing.
struct Turn {
    SDLKey pressed;
    Command command;
};

TEST_F(KeyNames, AChosenKeyActsAsTheDefaultWhichNoLongerActs) {
    struct Case {
        const char* what;
        Choices choices;
        std::vector<Turn> turns;
    };
    // In "swapped", each command asks for the other's default. That is no clash, because both have
    // moved away by the time the keys are compared. Likewise Call may have "e" once Action has
    // left it for "x", and "q" then stands for nothing. Keys nobody touched, such as "q" in
    // "moved", keep their commands.
    const Case cases[] = {
        {"moved",
         {{KeyCommand::Release, "space"}, {KeyCommand::Focus, "f"}},
         {{SDLK_SPACE, Command::Release},
          {SDLK_RETURN, Command::None},
          {SDLK_f, Command::Focus},
          {SDLK_r, Command::None},
          {SDLK_q, Command::Call},
          {SDLK_x, Command::None}}},
        {"swapped",
         {{KeyCommand::Up, "down"}, {KeyCommand::Down, "up"}},
         {{SDLK_UP, Command::Down}, {SDLK_DOWN, Command::Up}, {SDLK_LEFT, Command::Left}}},
        {"a free default taken by another command",
         {{KeyCommand::Action, "x"}, {KeyCommand::Call, "e"}},
         {{SDLK_x, Command::Action}, {SDLK_e, Command::Call}, {SDLK_q, Command::None}}},
        {"a command on its own key", {{KeyCommand::Menu, "Escape"}}, {{SDLK_ESCAPE, Command::Menu}}},
        {"the shell's own commands", {{KeyCommand::Pause, "f9"}}, {{SDLK_F9, Command::Pause}, {SDLK_p, Command::None}}},
    };
    for (const Case& c : cases) {
        const Chosen chosen = choose(c.choices);
        EXPECT_TRUE(chosen.warnings.empty()) << c.what;
        for (const auto& [command, name] : c.choices) {
            EXPECT_EQ(chosen.bindings.keyFor(command), keyNamed(name)) << c.what;
            // The kept name is spelt as the player wrote it, "Escape" with its capital, while the
            // key itself is compared through the lookup that ignores case.
            EXPECT_EQ(chosen.held[slotOf(command)], name) << c.what;
        }
        for (const Turn& turn : c.turns)
            EXPECT_EQ(chosen.bindings.commandOfKey(turn.pressed), turn.command) << c.what << ": " << turn.pressed;
    }
}

// One warning for each key that cannot be had, in line order; its command
// keeps its default key and its name is dropped from what is kept.
TEST_F(KeyNames, AKeyThatCannotBeHadIsOneWarningAndTheDefaultStays) {
    struct Case {
        Choices choices;
        std::vector<std::string> warnings;
        std::vector<KeyCommand> refused;
    };
    const Case cases[] = {
        {{{KeyCommand::Up, "nonsense"}},
         {"settings.ini:2: \"nonsense\" is not a key name; up keeps \"up\""},
         {KeyCommand::Up}},
        {{{KeyCommand::Call, "m"}, {KeyCommand::Menu, "F11"}, {KeyCommand::Help, "="}},
         {"settings.ini:2: \"m\" is kept for muting the music; call keeps \"q\"",
          "settings.ini:3: \"F11\" is kept for switching full screen; menu keeps \"escape\"",
          "settings.ini:4: \"=\" is kept for turning the effects up; help keeps \"h\""},
         {KeyCommand::Call, KeyCommand::Menu, KeyCommand::Help}},
        {{{KeyCommand::Pause, "e"}},
         {"settings.ini:2: \"e\" is action's key already; pause keeps \"p\""},
         {KeyCommand::Pause}},
        {{{KeyCommand::Up, "w"}, {KeyCommand::Down, "w"}},
         {"settings.ini:3: \"w\" is up's key already; down keeps \"down\""},
         {KeyCommand::Down}},
        // The unknown name puts up back on its key, which down then shares.
        {{{KeyCommand::Down, "up"}, {KeyCommand::Up, "nonsense"}},
         {"settings.ini:2: \"up\" is up's key already; down keeps \"down\"",
          "settings.ini:3: \"nonsense\" is not a key name; up keeps \"up\""},
         {KeyCommand::Down, KeyCommand::Up}},
    };
    for (const Case& c : cases) {
        const Chosen chosen = choose(c.choices);
        // Compares the whole list, so an extra warning, a missing one or a wrong order fails.
        EXPECT_EQ(chosen.warnings, c.warnings);
        for (const KeyCommand command : c.refused) {
            EXPECT_EQ(chosen.bindings.keyFor(command), defaultKeyFor(command)) << c.warnings.front();
            EXPECT_EQ(chosen.held[slotOf(command)], "") << c.warnings.front();
            // The default key must act for its own command again, not merely be listed for it: in
            // the last case the up arrow has to give Up, although Down asked for it first.
            EXPECT_EQ(chosen.bindings.commandOfKey(defaultKeyFor(command)), commandOf(command));
        }
    }
}

}  // namespace
