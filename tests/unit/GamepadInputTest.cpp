// The first joystick as the game's commands: which command each pad event
// presses or lets go, with the stick and d-pad held like keys.
#include "input/GamepadInput.h"
#include "platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<CommandAction>;

// The joystick defaults to 0, the one whose events count, so only the cases that must be ignored
// name another.
SDL_Event button(Uint8 number, bool down, Uint8 joystick = 0) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = joystick;
    event.jbutton.button = number;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The value is the raw axis reading, from -32768 to 32767. Axis 0 runs from left to right and axis
// 1 from up to down, negative first.
SDL_Event stick(Uint8 axis, Sint16 value, Uint8 joystick = 0) {
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.type = event.type;
    event.jaxis.which = joystick;
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    return event;
}

// A hat event carries the whole position as a mask of directions, not what changed, so the pad has
// to compare it with what it already holds.
SDL_Event hat(Uint8 value, Uint8 number = 0) {
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.type = event.type;
    event.jhat.hat = number;
    event.jhat.value = value;
    return event;
}

TEST(GamepadInput, ButtonsPressAndReleaseTheirCommands) {
    struct Case {
        Uint8 button;
        Command key;
    };
    // Button 5 is skipped because it stands for nothing by default; the next test has it among the
    // ignored events.
    const Case cases[] = {{0, Command::Release}, {1, Command::Focus},    {2, Command::Action}, {3, Command::Call},
                          {4, Command::Options}, {6, Command::Tutorial}, {7, Command::Menu}};
    for (const Case& c : cases) {
        // A fresh pad for each button, so nothing held carries over, but the same pad for the
        // press and its release.
        GamepadInput pad;
        EXPECT_EQ(pad.translate(button(c.button, true)), (Keys{{c.key, true}})) << int(c.button);
        EXPECT_EQ(pad.translate(button(c.button, false)), (Keys{{c.key, false}})) << int(c.button);
    }
}

TEST(GamepadInput, OtherButtonsJoysticksAndEventsAreNoCommands) {
    // One pad takes all the events in a row, so none of them may leave a command held that a later
    // one would let go.
    GamepadInput pad;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    const SDL_Event ignored[] = {button(5, true),
                                 button(8, true),
                                 button(0, true, 1),
                                 stick(0, -32768, 1),
                                 stick(2, 32767),
                                 hat(SDL_HAT_UP, 1),
                                 key};
    for (const SDL_Event& event : ignored) EXPECT_EQ(pad.translate(event), Keys{}) << int(event.type);
}

// A walk of the stick, each step with the keys it must press and release.
TEST(GamepadInput, TheStickHoldsAnArrowPastTheDeadZone) {
    struct Step {
        Uint8 axis;
        Sint16 value;
        Keys keys;
    };
    // The dead zone includes its edge: at exactly -StickDeadZone nothing happens, one further
    // presses Left. Going on to -32768 gives nothing, as Left is held already. Crossing straight
    // to the right lets Left go before Right is pressed. The axes are held apart, so Up and Down
    // come and go while Right stays down, and a return to the edge is enough to release.
    const Step steps[] = {
        {0, -StickDeadZone, {}},
        {0, -StickDeadZone - 1, {{Command::Left, true}}},
        {0, -32768, {}},
        {0, StickDeadZone + 1, {{Command::Left, false}, {Command::Right, true}}},
        {1, -20000, {{Command::Up, true}}},
        {1, 20000, {{Command::Up, false}, {Command::Down, true}}},
        {0, 0, {{Command::Right, false}}},
        {1, StickDeadZone, {{Command::Down, false}}},
        {1, 0, {}},
    };
    // The same pad walks through every step, so each expectation rests on what the steps before it
    // left held; they cannot be reordered.
    GamepadInput pad;
    for (const Step& step : steps) {
        EXPECT_EQ(pad.translate(stick(step.axis, step.value)), step.keys) << int(step.axis) << " " << step.value;
    }
}

TEST(GamepadInput, TheDpadHoldsItsArrowsReleasesFirst) {
    struct Step {
        Uint8 value;
        Keys keys;
    };
    // Only differences come out: from up to right-up just Right is pressed, and from there to
    // right just Up is let go. From right to left-down the release comes first, then Down before
    // Left, since the lists are compared in order. A second centred event finds nothing held.
    const Step steps[] = {
        {SDL_HAT_UP, {{Command::Up, true}}},
        {SDL_HAT_RIGHTUP, {{Command::Right, true}}},
        {SDL_HAT_RIGHT, {{Command::Up, false}}},
        {SDL_HAT_LEFTDOWN, {{Command::Right, false}, {Command::Down, true}, {Command::Left, true}}},
        {SDL_HAT_CENTERED, {{Command::Down, false}, {Command::Left, false}}},
        {SDL_HAT_CENTERED, {}},
    };
    GamepadInput pad;
    for (const Step& step : steps) EXPECT_EQ(pad.translate(hat(step.value)), step.keys) << int(step.value);
}

TEST(GamepadInput, NoGamepadOptionLeavesThePadOff) {
    // The strings own the characters argv points into, so they must outlive both parses. The
    // closing nullptr is not counted in the 2, as in main.
    std::string words[] = {"vorn", "--no-gamepad"};
    char* argv[] = {words[0].data(), words[1].data(), nullptr};
    const ParsedLaunch parsed = parseLaunchOptions(2, argv);
    EXPECT_EQ(parsed.action, LaunchAction::Play);
    EXPECT_FALSE(parsed.options.gamepad);
    // Without the option the pad is on, which shows that the false above came from the option.
    char* plain[] = {words[0].data(), nullptr};
    EXPECT_TRUE(parseLaunchOptions(1, plain).options.gamepad);
}

}  // namespace
