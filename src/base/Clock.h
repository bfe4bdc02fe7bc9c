#pragma once
// The one place where the game reads time: SDL's millisecond ticks and the
// wall clock. A replay or a test can put a virtual clock in their place.
#include <cstdint>
#include <ctime>

using Ticks = std::uint32_t;

constexpr Ticks TicksPerSecond = 1000;

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual Ticks ticks() const = 0;
    virtual std::time_t wallSeconds() const = 0;
    // The wall clock as it read `earlier` milliseconds ago. A source that
    // knows its wall clock to the millisecond says so exactly; this default
    // takes whole seconds off the present one.
    virtual std::time_t wallSecondsBefore(Ticks earlier) const {
        return wallSeconds() - static_cast<std::time_t>(earlier / TicksPerSecond);
    }
};

// Milliseconds since SDL started (or the virtual clock), less the time the
// game's clocks have stood still.
Ticks currentTicks();

// The source's ticks, paused time included, for what the shell does around the game (a volume level
// shown for a moment): never handed to a replay's tap, since a replay does
// not hold the keys that asked for it.
Ticks untappedTicks();

// Seconds since 1970 (or the virtual wall clock), less the time the game's
// clocks have stood still.
std::time_t wallClockSeconds();

// nullptr goes back to the real clocks.
void setTimeSource(const TimeSource* source);

// A game on a ticket reads its wall clock from the ticket: `seconds` at the
// tick `origin` of the game's own clock, counted on by that clock (read as
// the game reads it, so that a replay counts it the same). Stopped, the wall
// clock is the source's again.
void countWallClockFrom(std::time_t seconds, Ticks origin);
void stopCountingWallClock();

// The stretches a clock has stood still, kept in the ticks of the clock
// underneath, and what that clock reads less them.
class ClockStops {
public:
    void stop(Ticks sourceNow);
    void restart(Ticks sourceNow);
    bool stopped() const { return stopped_; }
    // Milliseconds stood still up to sourceNow, the stop under way included.
    Ticks stoppedBy(Ticks sourceNow) const;
    // The clock underneath less its stops: the moment of the stop while stopped.
    Ticks read(Ticks sourceNow) const { return sourceNow - stoppedBy(sourceNow); }

private:
    // The stops that have ended, added up.
    Ticks ended_ = 0;
    bool stopped_ = false;
    Ticks stoppedAt_ = 0;
};

// A paused game's clocks stand still: from stopGameClocks to
// restartGameClocks both clocks read the moment they stopped at, and then
// run on from there, so that the game never sees the stretch between.
// Stopping stopped clocks, or restarting running ones, changes nothing.
void stopGameClocks();
void restartGameClocks();

// Milliseconds the game's clocks have stood still, the stop under way included.
Ticks stoppedMilliseconds();

// Every comparison of ticks goes through these. The 32-bit tick count wraps
// to 0 after 49.7 days, so moments are compared by their signed difference:
// right across the wrap for any two moments less than 24.8 days apart.
constexpr std::int32_t ticksAfter(Ticks now, Ticks moment) { return static_cast<std::int32_t>(now - moment); }

// A moment is reached when the tick count is at or past it.
constexpr bool tickReached(Ticks now, Ticks moment) { return ticksAfter(now, moment) >= 0; }

// Strictly past it.
constexpr bool tickPassed(Ticks now, Ticks moment) { return ticksAfter(now, moment) > 0; }

// A timer that takes 0 for "off" is set to the moment one tick later when
// its moment falls exactly on the wrap, so that it never stops by chance.
constexpr Ticks timerMoment(Ticks now, Ticks delay) { return now + delay != 0 ? now + delay : 1; }
