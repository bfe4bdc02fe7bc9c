// Ticks compared across the wrap of the 32-bit tick count.
#include "app/Clock.h"

#include <gtest/gtest.h>

namespace {

constexpr Ticks LastTick = 0xFFFFFFFFu;

struct Comparison {
    Ticks now;
    Ticks moment;
    bool reached;
    bool passed;
};

TEST(TickComparison, HoldsAcrossTheWrap) {
    const Comparison cases[] = {
        {1000, 1000, true, false},
        {1001, 1000, true, true},
        {999, 1000, false, false},
        // The moment lies after the wrap, the clock before it.
        {LastTick - 4999, 3000, false, false},
        {LastTick, 0, false, false},
        // The clock has wrapped, the moment lay before the wrap.
        {5, LastTick - 800, true, true},
        {0, LastTick, true, true},
        {LastTick, LastTick, true, false},
        // The 800 ms gate just after the wrap: the ball added at the last
        // tick before it, the clock 800 ms later.
        {799, LastTick + 800u, true, false},
        {800, LastTick + 800u, true, true},
    };
    for (const Comparison& c : cases) {
        EXPECT_EQ(tickReached(c.now, c.moment), c.reached) << c.now << " vs " << c.moment;
        EXPECT_EQ(tickPassed(c.now, c.moment), c.passed) << c.now << " vs " << c.moment;
    }
}

TEST(TickComparison, TimerMomentNeverLandsOnZero) {
    EXPECT_EQ(timerMoment(LastTick - 32, 33), 1u);
    EXPECT_EQ(timerMoment(LastTick - 33, 33), LastTick);
    EXPECT_EQ(timerMoment(LastTick - 30, 33), 2u);
    EXPECT_EQ(timerMoment(100, 33), 133u);
}

}  // namespace
