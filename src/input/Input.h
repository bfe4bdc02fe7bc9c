#pragma once
// One input of the player's, read once from whatever device gave it: a
// command pressed or let go (a key, a pad's button or stick, by one key
// table), the pointer moved or a mouse button pressed or let go, in the
// game's own pixels, or an event of the window. Everything after the input
// stage acts on these.
#include "base/Pointer.h"
#include "input/Commands.h"

#include <SDL.h>

enum class InputKind {
    CommandPressed,
    CommandReleased,
    PointerMoved,
    ButtonPressed,
    ButtonReleased,
    // The window gained or lost the focus, was shown or hidden, drawn over.
    Window,
    Quit,
    // Anything else SDL queued (the program's own user events).
    Other,
    // While presses are caught (catchPresses): a key or a pad's button as
    // it is, whatever command it stands for.
    KeyCaught,
    PadButtonCaught,
};

struct Input {
    InputKind kind = InputKind::Other;
    Command command = Command::None;
    // The pad's commands, which the game hears as the keys they stand for.
    bool fromPad = false;
    // Mouse: the button, and the pointer's place, in the game's pixels and in the window's.
    Uint8 button = 0;
    PointerPosition at{0, 0};
    PointerPosition inWindow{0, 0};
    // A caught key or pad button.
    SDLKey key = SDLK_UNKNOWN;
    int padButton = -1;
    // The event as SDL queued it: the window's, a user event.
    SDL_Event event{};

    bool isPress() const { return kind == InputKind::CommandPressed || kind == InputKind::ButtonPressed; }
    bool isRelease() const { return kind == InputKind::CommandReleased || kind == InputKind::ButtonReleased; }
    bool pressed(Command which) const { return kind == InputKind::CommandPressed && command == which; }
    bool released(Command which) const { return kind == InputKind::CommandReleased && command == which; }
};
