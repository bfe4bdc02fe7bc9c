#pragma once
// What the game's rules know to be held down: the commands and mouse buttons
// whose press they were given and whose release they were not yet. While the
// game is paused its input is kept from it; this keeps the rules' account
// true across the pause. A key let go during the pause is let go for the
// rules as soon as the game runs again; a key pressed during the pause was
// never pressed for them, so its release is kept from them too.
#include "input/Input.h"

#include <vector>

class HeldInputs {
public:
    // Before an event goes to the rules: false when it must not, being the
    // release of a press they never saw. Otherwise notes what it presses or
    // lets go.
    bool letThrough(const Input& input);

    // An input kept from the rules while the game is paused.
    void heldBack(const Input& input);

    // The releases, held back during the pause, of what the rules still hold
    // down: each once, in the order they came, for the rules to be given now.
    std::vector<Input> takeReleases();

private:
    // A command (its number) or a mouse button (its number).
    struct Held {
        bool button;
        int code;

        bool operator==(const Held& other) const { return button == other.button && code == other.code; }
    };

    static Held heldOf(const ::Input& input);
    bool holdsDown(Held held) const;
    bool letGoDuringPause(Held held) const;
    void forgetRelease(Held held);

    std::vector<Held> down_;
    // Pressed while the game was paused: the rules never saw the press.
    std::vector<Held> unseen_;
    std::vector<::Input> releases_;
};
