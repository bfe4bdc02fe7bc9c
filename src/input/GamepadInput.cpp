/*
 * Turns joystick events into presses and releases of commands. SDL reports the state a stick or
 * hat has come to, not what changed, so stickMoved and hatMoved compare it with the state kept
 * from the event before and then store the new one; buttons need no such memory. Events must
 * therefore be handed over in order.
 */
#include "input/GamepadInput.h"

#include "input/PadBindings.h"

namespace {

constexpr Uint8 FirstJoystick = 0;
constexpr Uint8 StickAcross = 0;
constexpr Uint8 StickUpDown = 1;
// The d-pad.
constexpr Uint8 FirstHat = 0;

struct HatArrow {
    Uint8 direction;
    Command command;
};

constexpr HatArrow HatArrows[] = {
    {SDL_HAT_UP, Command::Up},
    {SDL_HAT_RIGHT, Command::Right},
    {SDL_HAT_DOWN, Command::Down},
    {SDL_HAT_LEFT, Command::Left},
};

// The arrow a stick axis leans to past the dead zone; Command::None near the centre.
Command arrowOfStick(Uint8 axis, Sint16 value) {
    // The bounds themselves count as centred: 16000 gives no arrow, 16001 does.
    const bool negative = value < -StickDeadZone;
    const bool positive = value > StickDeadZone;
    if (!negative && !positive) return Command::None;
    if (axis == StickAcross) return negative ? Command::Left : Command::Right;
    return negative ? Command::Up : Command::Down;
}

bool buttonEvent(const SDL_Event& event) { return event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP; }

}  // namespace

std::vector<CommandAction> GamepadInput::translate(const SDL_Event& event) {
    if (buttonEvent(event) && event.jbutton.which == FirstJoystick) {
        const Command command = playerPadBindings().commandOfButton(event.jbutton.button);
        if (command == Command::None) return {};
        return {{command, event.type == SDL_JOYBUTTONDOWN}};
    }
    if (event.type == SDL_JOYAXISMOTION && event.jaxis.which == FirstJoystick) return stickMoved(event.jaxis);
    if (event.type == SDL_JOYHATMOTION && event.jhat.which == FirstJoystick && event.jhat.hat == FirstHat)
        return hatMoved(event.jhat);
    return {};
}

std::vector<CommandAction> GamepadInput::stickMoved(const SDL_JoyAxisEvent& axis) {
    // The axis number indexes stickArrows_, which has room for these two only.
    if (axis.axis != StickAcross && axis.axis != StickUpDown) return {};
    Command& held = stickArrows_[axis.axis];
    const Command leaning = arrowOfStick(axis.axis, axis.value);
    if (leaning == held) return {};
    std::vector<CommandAction> actions;
    // A swing from -20000 to 20000 in one event lets go of Left and then presses Right.
    if (held != Command::None) actions.push_back({held, false});
    if (leaning != Command::None) actions.push_back({leaning, true});
    held = leaning;
    return actions;
}

std::vector<CommandAction> GamepadInput::hatMoved(const SDL_JoyHatEvent& hat) {
    std::vector<CommandAction> actions;
    for (const HatArrow& arrow : HatArrows) {
        // Hat values are bit sets, so a diagonal holds two arrows: going from up to up and right
        // presses Right and leaves Up held.
        if ((hat_ & arrow.direction) && !(hat.value & arrow.direction)) actions.push_back({arrow.command, false});
    }
    // A second pass, so that no press comes before a release.
    for (const HatArrow& arrow : HatArrows) {
        if (!(hat_ & arrow.direction) && (hat.value & arrow.direction)) actions.push_back({arrow.command, true});
    }
    hat_ = hat.value;
    return actions;
}
