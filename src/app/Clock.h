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

// Seconds since 1970 (or the virtual wall clock).
std::time_t wallClockSeconds();

// nullptr goes back to the real clocks.
void setTimeSource(const TimeSource* source);

// A moment is reached when the tick count is at or past it (plain unsigned
// comparison, as the game has always compared its ticks).
constexpr bool tickReached(Ticks now, Ticks moment) { return now >= moment; }
