// Ticks compared across the wrap of the 32-bit tick count.
#include "TestSupport.h"
#include "base/Clock.h"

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

// A clock stopped at 1000 reads 1000 until restarted, then runs on from
// there: the stops add up, and a second stop or restart in a row is nothing.
TEST(ClockStops, StandStillWhileStoppedAndRunOnFromThere) {
    ClockStops stops;
    EXPECT_EQ(stops.read(1000), 1000u);
    stops.stop(1000);
    EXPECT_EQ(stops.read(6000), 1000u);
    EXPECT_EQ(stops.stoppedBy(6000), 5000u);
    stops.stop(6000);
    stops.restart(6000);
    EXPECT_EQ(stops.read(6001), 1001u);
    stops.restart(7000);
    EXPECT_EQ(stops.read(9000), 4000u);
    stops.stop(9000);
    stops.restart(9250);
    EXPECT_EQ(stops.read(9250), 4000u);
    EXPECT_EQ(stops.stoppedBy(10000), 5250u);
}

TEST(ClockStops, HoldAcrossTheWrap) {
    ClockStops stops;
    stops.stop(LastTick - 99);
    EXPECT_EQ(stops.read(300), LastTick - 99);
    stops.restart(400);
    EXPECT_EQ(stops.stoppedBy(400), 500u);
    EXPECT_EQ(stops.read(1000), LastTick - 99 + 600);
}

}  // namespace

// A ticket's wall clock reads the ticket's moment at the deal and counts on
// by the game's own clock, whole seconds, its stops left out; stopped, the
// wall clock is the source's again.
TEST(CountedWallClock, CountsFromTheTicketByTheGamesClock) {
    ManualClock clock;
    clock.now = 10000;
    countWallClockFrom(1800000000, 9000);
    struct Case {
        Ticks now;
        std::time_t seconds;
    };
    for (const Case c : {Case{9000, 1800000000}, Case{9999, 1800000000}, Case{10000, 1800000001},
                         Case{8000, 1800000000}, Case{9000 + 3600 * 1000, 1800003600}}) {
        clock.now = c.now;
        EXPECT_EQ(wallClockSeconds(), c.seconds) << c.now;
    }
    clock.now = 20000;
    stopGameClocks();
    clock.now = 80000;
    EXPECT_EQ(wallClockSeconds(), 1800000011);
    restartGameClocks();
    stopCountingWallClock();
    EXPECT_EQ(wallClockSeconds(), clock.wallSeconds() - 60);
}
