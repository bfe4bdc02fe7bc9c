#pragma once
// The one place where the game reads time: SDL's millisecond ticks and the
// wall clock. A replay or a test can put a virtual clock in their place.
#include <cstdint>
#include <ctime>

using Ticks = std::uint32_t;

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual Ticks ticks() const = 0;
    virtual std::time_t wallSeconds() const = 0;
};

// Milliseconds since SDL started (or the virtual clock).
Ticks currentTicks();

// The same ticks for what the shell does around the game (a volume level
// shown for a moment): never handed to a replay's tap, since a replay does
// not hold the keys that asked for it.
Ticks untappedTicks();

// Seconds since 1970 (or the virtual wall clock).
std::time_t wallClockSeconds();

// nullptr goes back to the real clocks.
void setTimeSource(const TimeSource* source);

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
