// What the rules know to be held stays true across a pause: releases during
// it are handed over afterwards, presses during it never reach the rules,
// and neither do the releases of those presses.
#include "input/HeldInputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Input commandInput(Command command, bool down) {
    Input input;
    input.kind = down ? InputKind::CommandPressed : InputKind::CommandReleased;
    input.command = command;
    return input;
}

Input buttonInput(Uint8 button, bool down) {
    Input input;
    input.kind = down ? InputKind::ButtonPressed : InputKind::ButtonReleased;
    input.button = button;
    return input;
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
            EXPECT_TRUE(held.letThrough(commandInput(Command::Release, true))) << c.name;
        }
        for (const bool down : c.duringPause) held.heldBack(commandInput(Command::Release, down));
        const std::vector<Input> releases = held.takeReleases();
        ASSERT_EQ(releases.size(), c.releasedAfter ? 1u : 0u) << c.name;
        for (const Input& release : releases) {
            EXPECT_TRUE(release.released(Command::Release)) << c.name;
            EXPECT_TRUE(held.letThrough(release)) << c.name;
        }
        EXPECT_TRUE(held.takeReleases().empty()) << c.name;
        // After a handed-over release the key is up: a stray release is let through.
        const bool expected = c.releasedAfter || c.laterReleaseLetThrough;
        EXPECT_EQ(held.letThrough(commandInput(Command::Release, false)), expected) << c.name;
    }
}

TEST(HeldInputs, CommandsAndButtonsAreEachTheirOwn) {
    HeldInputs held;
    EXPECT_TRUE(held.letThrough(commandInput(Command::Action, true)));
    EXPECT_TRUE(held.letThrough(buttonInput(SDL_BUTTON_LEFT, true)));
    held.heldBack(buttonInput(SDL_BUTTON_LEFT, false));
    held.heldBack(commandInput(Command::Call, true));
    const std::vector<Input> releases = held.takeReleases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].kind, InputKind::ButtonReleased);
    EXPECT_EQ(releases[0].button, SDL_BUTTON_LEFT);
    EXPECT_TRUE(held.letThrough(releases[0]));
    EXPECT_FALSE(held.letThrough(commandInput(Command::Call, false)));
    EXPECT_TRUE(held.letThrough(commandInput(Command::Action, false)));
}

// Motion and the window's inputs pass as they are.
TEST(HeldInputs, LetOtherEventsThrough) {
    HeldInputs held;
    Input motion;
    motion.kind = InputKind::PointerMoved;
    held.heldBack(motion);
    EXPECT_TRUE(held.letThrough(motion));
    EXPECT_TRUE(held.takeReleases().empty());
}

}  // namespace
