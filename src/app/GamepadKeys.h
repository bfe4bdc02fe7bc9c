#pragma once
// The first joystick played as the keyboard: the d-pad or the left stick are
// the arrow keys, button 0 is Return, 1 "r", 2 "e", 3 "q" and 7 (start)
// Escape. Held buttons and directions are held keys, so every key rule holds
// for the pad as it is.
#include <SDL.h>

#include <vector>

// The stick must lean this far from the centre before it counts as an arrow.
constexpr Sint16 StickDeadZone = 16000;

struct KeyAction {
    SDLKey key;
    bool down;

    bool operator==(const KeyAction& other) const { return key == other.key && down == other.down; }
};

class GamepadKeys {
public:
    // The key presses and releases that one event of joystick 0 stands for,
    // releases first; none for any other event.
    std::vector<KeyAction> translate(const SDL_Event& event);

private:
    std::vector<KeyAction> stickMoved(const SDL_JoyAxisEvent& axis);
    std::vector<KeyAction> hatMoved(const SDL_JoyHatEvent& hat);

    // The arrow each stick axis holds (SDLK_UNKNOWN: none). The stick and the
    // d-pad hold their arrows each on their own.
    SDLKey stickArrows_[2] = {SDLK_UNKNOWN, SDLK_UNKNOWN};
    Uint8 hat_ = SDL_HAT_CENTERED;
};
