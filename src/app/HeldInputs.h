#pragma once
// What the game's rules know to be held down: the keys and mouse buttons
// whose press they were given and whose release they were not yet. While the
// game is paused its input is kept from it; this keeps the rules' account
// true across the pause. A key let go during the pause is let go for the
// rules as soon as the game runs again; a key pressed during the pause was
// never pressed for them, so its release is kept from them too.
#include <SDL.h>

#include <vector>

class HeldInputs {
public:
    // Before an event goes to the rules: false when it must not, being the
    // release of a press they never saw. Otherwise notes what it presses or
    // lets go.
    bool letThrough(const SDL_Event& event);

    // An event kept from the rules while the game is paused.
    void heldBack(const SDL_Event& event);

    // The releases, held back during the pause, of what the rules still hold
    // down: each once, in the order they came, for the rules to be given now.
    std::vector<SDL_Event> takeReleases();

private:
    // A key (its symbol) or a mouse button (its number).
    struct Input {
        bool button;
        int code;

        bool operator==(const Input& other) const { return button == other.button && code == other.code; }
    };

    static bool isPress(const SDL_Event& event);
    static bool isRelease(const SDL_Event& event);
    static Input inputOf(const SDL_Event& event);
    bool holdsDown(Input input) const;
    bool letGoDuringPause(Input input) const;
    void forgetRelease(Input input);

    std::vector<Input> down_;
    // Pressed while the game was paused: the rules never saw the press.
    std::vector<Input> unseen_;
    std::vector<SDL_Event> releases_;
};
