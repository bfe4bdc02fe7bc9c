// The frame timer on a clock the test moves: at most one frame per interval,
// and none at all once stopped.
#include "TestSupport.h"
#include "app/FrameTimer.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimer, FiresAtMostOncePer33Ms) {
    ManualClock clock;
    FrameTimer timer;
    timer.setFps(30);
    EXPECT_EQ(timer.interval, 33);
    EXPECT_EQ(timer.next, 33u);
    int fired = 0;
    for (clock.now = 0; clock.now <= 1000; ++clock.now) {
        if (timer.tick()) {
            ++fired;
            EXPECT_EQ(clock.now % 33, 0u);
        }
    }
    EXPECT_EQ(fired, 30);
}

TEST(FrameTimer, StoppedNeverFires) {
    ManualClock clock;
    FrameTimer timer;
    timer.next = 0;
    timer.interval = 33;
    for (clock.now = 0; clock.now < 200; ++clock.now) EXPECT_FALSE(timer.tick());
}

}  // namespace
