/*
 * Turns the first gamepad's events into key presses and releases. Buttons map straight through a
 * table, while the stick and the d-pad report positions, so the last state of each is kept and
 * only its changes become key actions. One event can therefore yield none, one or several actions,
 * in the order they must be applied.
 */
#include "app/GamepadKeys.h"

namespace {

constexpr Uint8 FirstJoystick = 0;
constexpr Uint8 StickAcross = 0;
constexpr Uint8 StickUpDown = 1;
// The d-pad.
constexpr Uint8 FirstHat = 0;

struct ButtonKey {
    Uint8 button;
    SDLKey key;
};

constexpr ButtonKey ButtonKeys[] = {
    {0, SDLK_RETURN}, {1, SDLK_r}, {2, SDLK_e}, {3, SDLK_q}, {7, SDLK_ESCAPE},
};

struct HatArrow {
    Uint8 direction;
    SDLKey key;
};

constexpr HatArrow HatArrows[] = {
    {SDL_HAT_UP, SDLK_UP},
    {SDL_HAT_RIGHT, SDLK_RIGHT},
    {SDL_HAT_DOWN, SDLK_DOWN},
    {SDL_HAT_LEFT, SDLK_LEFT},
};

SDLKey keyOfButton(Uint8 button) {
    for (const ButtonKey& entry : ButtonKeys) {
        if (entry.button == button) return entry.key;
    }
    // A button outside the table ends up as no action at all in translate.
    return SDLK_UNKNOWN;
}

// The arrow a stick axis leans to past the dead zone; SDLK_UNKNOWN near the centre.
SDLKey arrowOfStick(Uint8 axis, Sint16 value) {
    // Both bounds are strict: a value exactly at the dead zone's edge still counts as centred.
    const bool negative = value < -StickDeadZone;
    const bool positive = value > StickDeadZone;
    if (!negative && !positive) return SDLK_UNKNOWN;
    if (axis == StickAcross) return negative ? SDLK_LEFT : SDLK_RIGHT;
    return negative ? SDLK_UP : SDLK_DOWN;
}

bool buttonEvent(const SDL_Event& event) { return event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP; }

}  // namespace

std::vector<KeyAction> GamepadKeys::translate(const SDL_Event& event) {
    if (buttonEvent(event) && event.jbutton.which == FirstJoystick) {
        const SDLKey key = keyOfButton(event.jbutton.button);
        if (key == SDLK_UNKNOWN) return {};
        return {{key, event.type == SDL_JOYBUTTONDOWN}};
    }
    if (event.type == SDL_JOYAXISMOTION && event.jaxis.which == FirstJoystick) return stickMoved(event.jaxis);
    if (event.type == SDL_JOYHATMOTION && event.jhat.which == FirstJoystick && event.jhat.hat == FirstHat)
        return hatMoved(event.jhat);
    return {};
}

std::vector<KeyAction> GamepadKeys::stickMoved(const SDL_JoyAxisEvent& axis) {
    // Besides ruling out triggers and further sticks, this keeps the axis number, 0 or 1, a valid
    // index into the held arrows.
    if (axis.axis != StickAcross && axis.axis != StickUpDown) return {};
    SDLKey& held = stickArrows_[axis.axis];
    const SDLKey leaning = arrowOfStick(axis.axis, axis.value);
    // A stick sends many events while it moves; those that leave the arrow unchanged must not
    // press the key again.
    if (leaning == held) return {};
    std::vector<KeyAction> actions;
    // The old arrow is let go before the new one goes down. A stick thrown from right to left in
    // one event gives right up, then left down, so the two are never held together.
    if (held != SDLK_UNKNOWN) actions.push_back({held, false});
    if (leaning != SDLK_UNKNOWN) actions.push_back({leaning, true});
    held = leaning;
    return actions;
}

std::vector<KeyAction> GamepadKeys::hatMoved(const SDL_JoyHatEvent& hat) {
    std::vector<KeyAction> actions;
    // The hat value is a set of direction bits, so a diagonal holds two arrows. Going from up to
    // up-right keeps up held and only presses right; going on to right only releases up.
    for (const HatArrow& arrow : HatArrows) {
        if ((hat_ & arrow.direction) && !(hat.value & arrow.direction)) actions.push_back({arrow.key, false});
    }
    for (const HatArrow& arrow : HatArrows) {
        if (!(hat_ & arrow.direction) && (hat.value & arrow.direction)) actions.push_back({arrow.key, true});
    }
    // Stored after both loops, as each compares the new value with the old one.
    hat_ = hat.value;
    return actions;
}
