#pragma once
// The first joystick as the game's commands: the d-pad or the left stick are
// the arrows, each button the command the player's pad bindings give it
// (input/PadBindings.h: by default 0 is Release, 1 Focus, 2 Action, 3 Call,
// 4 Options, 6 First steps and 7 Menu). Held buttons and
// directions are held commands, so every rule of a held key holds for the
// pad as it is. The input stage keeps the one reader of the pad.
#include "input/Commands.h"

#include <SDL.h>

#include <vector>

// The stick must lean this far from the centre before it counts as an arrow.
constexpr Sint16 StickDeadZone = 16000;

struct CommandAction {
    Command command;
    bool down;

    bool operator==(const CommandAction& other) const { return command == other.command && down == other.down; }
};

class GamepadInput {
public:
    // The commands pressed and let go that one event of joystick 0 stands
    // for, releases first; none for any other event.
    std::vector<CommandAction> translate(const SDL_Event& event);

private:
    std::vector<CommandAction> stickMoved(const SDL_JoyAxisEvent& axis);
    std::vector<CommandAction> hatMoved(const SDL_JoyHatEvent& hat);

    // The arrow each stick axis holds (Command::None: none). The stick and
    // the d-pad hold their arrows each on their own.
    Command stickArrows_[2] = {Command::None, Command::None};
    Uint8 hat_ = SDL_HAT_CENTERED;
};
