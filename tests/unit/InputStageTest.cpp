// The one way in: each event read once into the inputs it stands for. Keys
// by the one key table (the player's keys, then the shell's fixed ones),
// Alt+Return as the full-screen command with its Return's release taken
// too, keys that stand for nothing dropped, the mouse in the game's pixels.
#include "input/InputStage.h"

#include "base/Pointer.h"
#include "input/KeyBindings.h"
#include "input/PadBindings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SDL_Event keyEvent(bool down, SDLKey key, SDLMod mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

// The commands read from a key event, in order; Command::None for a release.
std::vector<Command> commandsOf(const SDL_Event& event) {
    std::vector<Command> commands;
    for (const Input& input : readEvent(event)) commands.push_back(input.command);
    return commands;
}

TEST(InputStage, EachKeyIsItsCommandOnce) {
    struct Case {
        SDLKey key;
        SDLMod mod;
        std::vector<Command> commands;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, {Command::Release}},
        {SDLK_e, KMOD_NONE, {Command::Action}},
        {SDLK_F3, KMOD_NONE, {Command::Bonus3}},
        {SDLK_t, KMOD_NONE, {Command::Tutorial}},
        {SDLK_F11, KMOD_NONE, {Command::Fullscreen}},
        {SDLK_MINUS, KMOD_NONE, {Command::EffectsDown}},
        {SDLK_m, KMOD_NONE, {Command::MusicMute}},
        {SDLK_PAGEDOWN, KMOD_NONE, {Command::PageNext}},
        {SDLK_PAUSE, KMOD_NONE, {Command::Pause}},
        {SDLK_QUESTION, KMOD_NONE, {Command::Help}},
        {SDLK_SLASH, KMOD_LSHIFT, {Command::Help}},
        {SDLK_DELETE, KMOD_NONE, {Command::BackToDefault}},
        {SDLK_BACKSPACE, KMOD_NONE, {Command::BackToDefault}},
        {SDLK_o, KMOD_NONE, {Command::Options}},
        {SDLK_SLASH, KMOD_NONE, {}},
        {SDLK_x, KMOD_NONE, {}},
        {SDLK_UNKNOWN, KMOD_NONE, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandsOf(keyEvent(true, c.key, c.mod)), c.commands) << c.key;
        const std::vector<Input> release = readEvent(keyEvent(false, c.key, c.mod));
        ASSERT_EQ(release.size(), c.commands.size()) << c.key;
        if (!release.empty()) {
            EXPECT_TRUE(release.front().released(c.commands.front())) << c.key;
        }
    }
}

TEST(InputStage, AltReturnIsTheFullScreensAndNoRelease) {
    const std::vector<Input> press = readEvent(keyEvent(true, SDLK_RETURN, KMOD_LALT));
    ASSERT_EQ(press.size(), 1u);
    EXPECT_TRUE(press.front().pressed(Command::Fullscreen));
    // Alt is let go first, as hands do: the Return's release is still the full screen's.
    const std::vector<Input> release = readEvent(keyEvent(false, SDLK_RETURN));
    ASSERT_EQ(release.size(), 1u);
    EXPECT_TRUE(release.front().released(Command::Fullscreen));
    EXPECT_EQ(commandsOf(keyEvent(true, SDLK_RETURN)), std::vector<Command>{Command::Release});
}

TEST(InputStage, AChosenKeyIsItsCommandAndTheDefaultNone) {
    KeyBindings::Names names{};
    KeyBindings::Lines lines{};
    names[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Release))] = "space";
    lines[static_cast<std::size_t>(keyCommandIndex(KeyCommand::Release))] = 2;
    std::vector<std::string> warnings;
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    playerKeyBindings().choose(names, lines, "settings.ini", warnings);
    EXPECT_EQ(commandsOf(keyEvent(true, SDLK_SPACE)), std::vector<Command>{Command::Release});
    EXPECT_TRUE(commandsOf(keyEvent(true, SDLK_RETURN)).empty());
    playerKeyBindings().choose(KeyBindings::Names{}, KeyBindings::Lines{}, "settings.ini", warnings);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(warnings.empty());
}

TEST(InputStage, TheMouseComesInTheGamesPixels) {
    setPointerPlacement(FramePlacement{3, 100, 20});
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.type = click.type;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100 + 3 * 50;
    click.button.y = 20 + 3 * 60 + 2;
    const std::vector<Input> inputs = readEvent(click);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs.front().kind, InputKind::ButtonPressed);
    EXPECT_EQ(inputs.front().at.x, 50);
    EXPECT_EQ(inputs.front().at.y, 60);
    EXPECT_EQ(inputs.front().inWindow.x, 250);
    setPointerPlacement(FramePlacement{});
}

TEST(InputStage, ThePadGivesCommandsOnlyWhileItPlays) {
    SDL_Event press{};
    press.type = SDL_JOYBUTTONDOWN;
    press.jbutton.type = press.type;
    press.jbutton.button = 0;
    const std::vector<Input> inputs = readEvent(press);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_TRUE(inputs.front().pressed(Command::Release));
    EXPECT_TRUE(inputs.front().fromPad);
    setGamepadEnabled(false);
    press.jbutton.button = 1;
    EXPECT_TRUE(readEvent(press).empty());
    setGamepadEnabled(true);
}

SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.button = button;
    return event;
}

// A player choosing a key: the next presses come as they are, whatever
// they stand for (F11 and Escape too), and their releases reach nobody,
// even once the catching is over, so that no command is let go that was
// never pressed.
TEST(InputStage, CaughtPressesComeAsTheyAreAndTheirReleasesAsNothing) {
    catchPresses(true);
    for (const SDLKey key : {SDLK_x, SDLK_F11, SDLK_ESCAPE}) {
        const std::vector<Input> press = readEvent(keyEvent(true, key));
        ASSERT_EQ(press.size(), 1u) << key;
        EXPECT_EQ(press.front().kind, InputKind::KeyCaught) << key;
        EXPECT_EQ(press.front().key, key) << key;
        EXPECT_EQ(press.front().command, Command::None) << key;
    }
    const std::vector<Input> button = readEvent(padButton(5, true));
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button.front().kind, InputKind::PadButtonCaught);
    EXPECT_EQ(button.front().padButton, 5);
    catchPresses(false);
    EXPECT_TRUE(readEvent(keyEvent(false, SDLK_ESCAPE)).empty());
    EXPECT_TRUE(readEvent(padButton(5, false)).empty());
    // Caught once: the next release of the key is its command's again.
    EXPECT_EQ(commandsOf(keyEvent(true, SDLK_ESCAPE)), std::vector<Command>{Command::Menu});
    EXPECT_EQ(readEvent(keyEvent(false, SDLK_ESCAPE)).size(), 1u);
    EXPECT_TRUE(readEvent(keyEvent(false, SDLK_x)).empty());
    EXPECT_TRUE(readEvent(keyEvent(false, SDLK_F11)).empty());
}

// Pad buttons of the player's choice: a chosen button is its command, the
// default it left none, and two commands never share one.
TEST(PadBindings, AChosenButtonIsItsCommandAndASharedOneIsRefused) {
    const auto slot = [](KeyCommand command) { return static_cast<std::size_t>(keyCommandIndex(command)); };
    PadButtons chosen = noChosenButtons();
    PadBindings::Lines lines{};
    chosen[slot(KeyCommand::Release)] = 5;
    lines[slot(KeyCommand::Release)] = 2;
    chosen[slot(KeyCommand::Pause)] = 2;  // Action's
    lines[slot(KeyCommand::Pause)] = 3;
    chosen[slot(KeyCommand::Help)] = 5;  // Release's new one, on a later line
    lines[slot(KeyCommand::Help)] = 4;
    std::vector<std::string> warnings;
    PadBindings pad;
    const PadButtons held = pad.choose(chosen, lines, "settings.ini", warnings);
    EXPECT_EQ(pad.commandOfButton(5), Command::Release);
    EXPECT_EQ(pad.commandOfButton(0), Command::None);
    EXPECT_EQ(pad.commandOfButton(2), Command::Action);
    EXPECT_EQ(pad.buttonFor(KeyCommand::Pause), NoPadButton);
    EXPECT_EQ(pad.buttonFor(KeyCommand::Help), NoPadButton);
    EXPECT_EQ(held[slot(KeyCommand::Release)], 5);
    EXPECT_EQ(held[slot(KeyCommand::Pause)], DefaultPadButton);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "settings.ini:3: button 2 is action's already; pause keeps no button",
                            "settings.ini:4: button 5 is release's already; help keeps no button",
                        }));

    playerPadBindings().choose(chosen, lines, "settings.ini", warnings);
    const std::vector<Input> press = readEvent(padButton(5, true));
    ASSERT_EQ(press.size(), 1u);
    EXPECT_TRUE(press.front().pressed(Command::Release));
    EXPECT_TRUE(readEvent(padButton(0, true)).empty());
    playerPadBindings().choose(noChosenButtons(), PadBindings::Lines{}, "settings.ini", warnings);
}

}  // namespace
