// What the rules know to be held stays true across a pause: releases during
// it are handed over afterwards, presses during it never reach the rules,
// and neither do the releases of those presses.
#include "app/HeldInputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SDL_Event keyEvent(SDLKey key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event buttonEvent(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

struct PauseCase {
    const char* name;
    bool heldBefore;
    // Presses (true) and releases (false) of Return during the pause.
    std::vector<bool> duringPause;
    bool releasedAfter;
    // Whether a release of Return after the pause reaches the rules.
    bool laterReleaseLetThrough;
};

TEST(HeldInputs, KeepTheRulesAccountTrueAcrossAPause) {
    const PauseCase cases[] = {
        {"held through", true, {}, false, true},
        {"let go during", true, {false}, true, false},
        {"let go and pressed again", true, {false, true}, false, true},
        {"let go twice", true, {false, true, false}, true, false},
        {"pressed during", false, {true}, false, false},
        {"pressed and let go during", false, {true, false}, false, true},
    };
    for (const PauseCase& c : cases) {
        HeldInputs held;
        if (c.heldBefore) {
            EXPECT_TRUE(held.letThrough(keyEvent(SDLK_RETURN, true))) << c.name;
        }
        for (const bool down : c.duringPause) held.heldBack(keyEvent(SDLK_RETURN, down));
        const std::vector<SDL_Event> releases = held.takeReleases();
        ASSERT_EQ(releases.size(), c.releasedAfter ? 1u : 0u) << c.name;
        for (const SDL_Event& release : releases) {
            EXPECT_EQ(release.type, SDL_KEYUP) << c.name;
            EXPECT_EQ(release.key.keysym.sym, SDLK_RETURN) << c.name;
            EXPECT_TRUE(held.letThrough(release)) << c.name;
        }
        EXPECT_TRUE(held.takeReleases().empty()) << c.name;
        // After a handed-over release the key is up: a stray release is let through.
        const bool expected = c.releasedAfter || c.laterReleaseLetThrough;
        EXPECT_EQ(held.letThrough(keyEvent(SDLK_RETURN, false)), expected) << c.name;
    }
}

TEST(HeldInputs, KeysAndButtonsAreEachTheirOwn) {
    HeldInputs held;
    EXPECT_TRUE(held.letThrough(keyEvent(SDLK_e, true)));
    EXPECT_TRUE(held.letThrough(buttonEvent(SDL_BUTTON_LEFT, true)));
    held.heldBack(buttonEvent(SDL_BUTTON_LEFT, false));
    held.heldBack(keyEvent(SDLK_q, true));
    const std::vector<SDL_Event> releases = held.takeReleases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(releases[0].button.button, SDL_BUTTON_LEFT);
    EXPECT_TRUE(held.letThrough(releases[0]));
    EXPECT_FALSE(held.letThrough(keyEvent(SDLK_q, false)));
    EXPECT_TRUE(held.letThrough(keyEvent(SDLK_e, false)));
}

// Motion and the window's events pass as they are.
TEST(HeldInputs, LetOtherEventsThrough) {
    HeldInputs held;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    held.heldBack(motion);
    EXPECT_TRUE(held.letThrough(motion));
    EXPECT_TRUE(held.takeReleases().empty());
}

}  // namespace
