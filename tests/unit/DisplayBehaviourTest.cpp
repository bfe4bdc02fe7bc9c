// What the shell makes of the display SDL gives it: which motion events are
// the player's, which presses the rules must hear a motion before, and which
// video drivers show nothing a person can see.
#include "app/VideoDriver.h"
#include "input/HeardPointer.h"
#include "input/PointerMotion.h"

#include <gtest/gtest.h>

namespace {

// The struct is zeroed first, so the fields not set here have fixed values. The casts fit SDL's
// 16-bit fields, where the position is unsigned and the relative motion may be negative.
SDL_MouseMotionEvent motion(int x, int y, int xrel, int yrel) {
    SDL_MouseMotionEvent event{};
    event.type = SDL_MOUSEMOTION;
    event.x = static_cast<Uint16>(x);
    event.y = static_cast<Uint16>(y);
    event.xrel = static_cast<Sint16>(xrel);
    event.yrel = static_cast<Sint16>(yrel);
    return event;
}

// The relative motion can't be trusted once the resting place is known: (100, 80) with a motion of
// (100, 80) is no movement for a pointer already resting there, while (120, 90) is. With no
// resting place known, a motion of (0, 0) counts as none and (120, 90) as a movement.
TEST(PointerMotion, OnlyAMotionThatMovesThePointerIsThePlayers) {
    struct Case {
        const char* what;
        bool restingKnown;
        SDL_MouseMotionEvent event;
        bool moves;
    };
    // The pointer is known to rest at (100, 80) where `restingKnown`.
    const Case cases[] = {
        {"sdl12-compat's report as the window appears", false, motion(199, 279, 0, 0), false},
        {"sdl12-compat's report as the focus comes back", true, motion(100, 80, 0, 0), false},
        {"the classic library's first report, from (0, 0)", true, motion(100, 80, 100, 80), false},
        {"the classic library's first report of a pointer that moved", true, motion(120, 90, 120, 90), true},
        {"a first movement while the resting place is unknown", false, motion(120, 90, 120, 90), true},
        {"a movement of one pixel", true, motion(101, 80, 1, 0), true},
        {"a movement back to the same place", true, motion(100, 80, -3, 2), false},
    };
    for (const Case& c : cases) {
        // A new object for each case, since moves() remembers the position it was given.
        PointerMotion pointer;
        if (c.restingKnown) pointer.restsAt(PointerPosition{100, 80});
        EXPECT_EQ(pointer.moves(c.event), c.moves) << c.what;
    }
}

// The order of calls matters. The second event repeats (10, 10) and is refused despite its motion
// of (4, 4). The last two events are identical, yet only the first counts, because by then (11,
// 10) is the resting place.
TEST(PointerMotion, EachMotionIsTheNextRestingPlace) {
    PointerMotion pointer;
    EXPECT_TRUE(pointer.moves(motion(10, 10, 10, 10)));
    EXPECT_FALSE(pointer.moves(motion(10, 10, 4, 4)));
    EXPECT_TRUE(pointer.moves(motion(11, 10, 1, 0)));
    EXPECT_FALSE(pointer.moves(motion(11, 10, 1, 0)));
}

TEST(HeardPointer, APressNeedsAMotionFirstOnlyWhereTheRulesHaveNotHeardThePointer) {
    struct Case {
        const char* what;
        bool heard;
        PointerPosition press;
        bool needsMotion;
    };
    // The rules last heard the pointer at (100, 80) where `heard`.
    const Case cases[] = {
        {"nothing heard yet: the title's click before any motion", false, PointerPosition{30, 40}, false},
        {"where they heard it", true, PointerPosition{100, 80}, false},
        {"one pixel off, the motion there used up or dropped", true, PointerPosition{101, 80}, true},
    };
    for (const Case& c : cases) {
        HeardPointer pointer;
        if (c.heard) pointer.heardAt(PointerPosition{100, 80});
        EXPECT_EQ(pointer.unheard(c.press), c.needsMotion) << c.what;
    }
}

// Both directions are tested, so an answer that is the same for each name would fail one of the
// loops.
TEST(VideoDriver, DriversThatShowNothingToAPerson) {
    for (const char* nothing : {"aalib", "caca", "dummy", "offscreen", "evdev"})
        EXPECT_TRUE(showsNothing(nothing)) << nothing;
    for (const char* shown : {"x11", "wayland", "fbcon", "directfb", "KMSDRM", ""})
        EXPECT_FALSE(showsNothing(shown)) << shown;
}

// The drivers the game hands the classic library one by one are never one
// that would take over the terminal or draw nowhere.
TEST(VideoDriver, ThePictureDriversTriedShowTheGame) {
    for (const char* driver : ClassicPictureDrivers) EXPECT_FALSE(showsNothing(driver)) << driver;
}

TEST(VideoDriver, OnlyTheClassicLibraryFallsBackToTextMode) {
    const struct {
        SDL_version linked;
        bool fallsBack;
    } cases[] = {
        {{1, 2, 15}, true},  // the classic library's last release
        {{1, 2, 14}, true},
        {{1, 2, 50}, false},  // sdl12-compat's first
        {{1, 2, 60}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fallsBackToTextMode(c.linked), c.fallsBack) << int{c.linked.patch};
}

}  // namespace
