// The main loop without a display connection to wait on (Wayland, the dummy
// driver), played on a clock the test moves: between frames it naps, each nap
// as long as napLength allows. A game left alone then wakes a few times a
// frame rather than every millisecond, and input that arrives at any moment
// is looked at before the frame after it is due.
#include "TestSupport.h"
#include "app/FrameTimer.h"
#include "app/IdleWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The loop's passes, one frame's worth after the frame at 0: a pass composes
// the frame when one is due, or else naps. Returns the moments it woke at.
std::vector<Ticks> wakeMomentsOverOneFrame(ManualClock& clock, FrameTimer& timer) {
    std::vector<Ticks> woke;
    const Ticks end = clock.now + static_cast<Ticks>(timer.interval);
    while (clock.now < end) {
        if (timer.tick()) continue;
        clock.now += napLength(timer.untilNext());
        woke.push_back(clock.now);
    }
    return woke;
}

TEST(IdleWait, NapsAFewTimesAFrameAndLooksAtInputWithinOne) {
    ManualClock clock;
    FrameTimer timer;
    timer.setFps(FramesPerSecond);
    const std::vector<Ticks> woke = wakeMomentsOverOneFrame(clock, timer);
    ASSERT_FALSE(woke.empty());
    // A few wake-ups a frame, where naps of a millisecond made 33.
    EXPECT_LE(woke.size(), 4u);
    // Input arriving at any moment of the frame waits for the next wake-up:
    // never longer than a nap, and well within the frame.
    Ticks looked = 0;
    for (const Ticks wake : woke) {
        EXPECT_LE(wake - looked, MaxNapMs);
        looked = wake;
    }
    EXPECT_LT(MaxNapMs, static_cast<Ticks>(timer.interval));
}

// A nap never runs past the frame that is due, and a frame due now means no nap.
TEST(IdleWait, NapEndsByTheNextFrame) {
    const struct {
        Uint32 untilFrame;
        Uint32 nap;
    } cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {33, MaxNapMs}, {250, MaxNapMs}};
    for (const auto& c : cases) EXPECT_EQ(napLength(c.untilFrame), c.nap) << c.untilFrame;
}

}  // namespace
