// The first joystick played as the keyboard: which key each pad event
// presses or lets go, with the stick and d-pad held like keys.
#include "app/GamepadKeys.h"
#include "platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<KeyAction>;

// Builds the event SDL sends for a joystick button. The joystick defaults to 0, the one the pad
// listens to; passing 1 gives the same press from another joystick.
SDL_Event button(Uint8 number, bool down, Uint8 joystick = 0) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = joystick;
    event.jbutton.button = number;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// In the tests below axis 0 runs left to right and axis 1 up to down, with negative values meaning
// left and up.
SDL_Event stick(Uint8 axis, Sint16 value, Uint8 joystick = 0) {
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.type = event.type;
    event.jaxis.which = joystick;
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    return event;
}

// The joystick index stays 0 from the zeroed event, so only the hat's number can make it foreign.
SDL_Event hat(Uint8 value, Uint8 number = 0) {
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.type = event.type;
    event.jhat.hat = number;
    event.jhat.value = value;
    return event;
}

// A new pad for each button, so a key left held by one case cannot change the next.
TEST(GamepadKeys, ButtonsPressAndReleaseTheirKeys) {
    struct Case {
        Uint8 button;
        SDLKey key;
    };
    const Case cases[] = {{0, SDLK_RETURN}, {1, SDLK_r}, {2, SDLK_e}, {3, SDLK_q}, {7, SDLK_ESCAPE}};
    for (const Case& c : cases) {
        GamepadKeys pad;
        EXPECT_EQ(pad.translate(button(c.button, true)), (Keys{{c.key, true}})) << int(c.button);
        EXPECT_EQ(pad.translate(button(c.button, false)), (Keys{{c.key, false}})) << int(c.button);
    }
}

// Return is the key button 0 stands for, yet a real key press yields no action here.
TEST(GamepadKeys, OtherButtonsJoysticksAndEventsAreNoKeys) {
    GamepadKeys pad;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    // Buttons 4 and 6 have no key; the others are a known button or axis on joystick 1, a third
    // axis, a second hat and a keyboard event.
    const SDL_Event ignored[] = {button(4, true),
                                 button(6, true),
                                 button(0, true, 1),
                                 stick(0, -32768, 1),
                                 stick(2, 32767),
                                 hat(SDL_HAT_UP, 1),
                                 key};
    for (const SDL_Event& event : ignored) EXPECT_EQ(pad.translate(event), Keys{}) << int(event.type);
}

// A walk of the stick, each step with the keys it must press and release.
TEST(GamepadKeys, TheStickHoldsAnArrowPastTheDeadZone) {
    struct Step {
        Uint8 axis;
        Sint16 value;
        Keys keys;
    };
    // The steps build on each other. The dead zone's edge still counts as centred: one past it
    // presses, and coming back to exactly it releases. Moving further out while held gives
    // nothing, and a jump from -32768 to the right lets go of left before pressing right. Each
    // axis keeps its own arrow, so right stays held while up turns to down.
    const Step steps[] = {
        {0, -StickDeadZone, {}},
        {0, -StickDeadZone - 1, {{SDLK_LEFT, true}}},
        {0, -32768, {}},
        {0, StickDeadZone + 1, {{SDLK_LEFT, false}, {SDLK_RIGHT, true}}},
        {1, -20000, {{SDLK_UP, true}}},
        {1, 20000, {{SDLK_UP, false}, {SDLK_DOWN, true}}},
        {0, 0, {{SDLK_RIGHT, false}}},
        {1, StickDeadZone, {{SDLK_DOWN, false}}},
        {1, 0, {}},
    };
    GamepadKeys pad;
    for (const Step& step : steps) {
        EXPECT_EQ(pad.translate(stick(step.axis, step.value)), step.keys) << int(step.axis) << " " << step.value;
    }
}

TEST(GamepadKeys, TheDpadHoldsItsArrowsReleasesFirst) {
    struct Step {
        Uint8 value;
        Keys keys;
    };
    // A diagonal is two direction bits, so going from up to right-up presses right alone. From
    // right to left-down the release comes first, then down, then left; the comparison is
    // sensitive to that order.
    const Step steps[] = {
        {SDL_HAT_UP, {{SDLK_UP, true}}},
        {SDL_HAT_RIGHTUP, {{SDLK_RIGHT, true}}},
        {SDL_HAT_RIGHT, {{SDLK_UP, false}}},
        {SDL_HAT_LEFTDOWN, {{SDLK_RIGHT, false}, {SDLK_DOWN, true}, {SDLK_LEFT, true}}},
        {SDL_HAT_CENTERED, {{SDLK_DOWN, false}, {SDLK_LEFT, false}}},
        {SDL_HAT_CENTERED, {}},
    };
    GamepadKeys pad;
    for (const Step& step : steps) EXPECT_EQ(pad.translate(hat(step.value)), step.keys) << int(step.value);
}

TEST(GamepadKeys, NoGamepadOptionLeavesThePadOff) {
    std::string words[] = {"vorn", "--no-gamepad"};
    // The argument list needs writable characters, hence the strings; the count leaves out the
    // closing null.
    char* argv[] = {words[0].data(), words[1].data(), nullptr};
    const ParsedLaunch parsed = parseLaunchOptions(2, argv);
    EXPECT_EQ(parsed.action, LaunchAction::Play);
    EXPECT_FALSE(parsed.options.gamepad);
    char* plain[] = {words[0].data(), nullptr};
    EXPECT_TRUE(parseLaunchOptions(1, plain).options.gamepad);
}

}  // namespace
