/*
 * Reads ticks and wall time from the set source, or from SDL and the system, takes off the time
 * stood still, and lets the tap of a running pass replace the result. A counted wall clock is
 * built on currentTicks instead, so its pauses are already taken off. Stops are kept in the
 * source's ticks.
 */
#include "base/Clock.h"

#include "base/GameTap.h"

#include <SDL.h>

#include <chrono>

namespace {

const TimeSource* activeSource = nullptr;

ClockStops stops;

struct CountedWallClock {
    bool counting = false;
    std::time_t seconds = 0;
    Ticks origin = 0;
};
CountedWallClock counted;

// Whole seconds of the game's clock since the origin; none before it.
std::time_t countedWallSeconds() {
    // The signed difference keeps an origin ahead of the present from counting as a huge elapsed
    // time; 2500 ms past it adds 2 seconds.
    const std::int32_t elapsed = ticksAfter(currentTicks(), counted.origin);
    return counted.seconds + (elapsed > 0 ? static_cast<std::time_t>(elapsed / TicksPerSecond) : 0);
}

Ticks sourceTicks() { return activeSource != nullptr ? activeSource->ticks() : SDL_GetTicks(); }

// The real wall clock, read to the millisecond only when it must be set back:
// a game never paused reads time() exactly as it always did.
std::time_t realWallSecondsBefore(Ticks earlier) {
    if (earlier == 0) return std::time(nullptr);
    const auto then = std::chrono::system_clock::now() - std::chrono::milliseconds(earlier);
    return std::chrono::system_clock::to_time_t(then);
}

}  // namespace

Ticks untappedTicks() { return sourceTicks(); }

Ticks currentTicks() {
    const Ticks live = stops.read(sourceTicks());
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->ticksRead(live) : live;
}

std::time_t wallClockSeconds() {
    if (counted.counting) {
        // The tap hears two reads here: the ticks behind countedWallSeconds first, then the
        // seconds.
        const std::time_t live = countedWallSeconds();
        GameTap* tap = tapInPass();
        return tap != nullptr ? tap->wallSecondsRead(live) : live;
    }
    const Ticks behind = stops.stoppedBy(sourceTicks());
    const std::time_t live =
        activeSource != nullptr ? activeSource->wallSecondsBefore(behind) : realWallSecondsBefore(behind);
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->wallSecondsRead(live) : live;
}

void setTimeSource(const TimeSource* source) { activeSource = source; }

void countWallClockFrom(std::time_t seconds, Ticks origin) { counted = CountedWallClock{true, seconds, origin}; }

void stopCountingWallClock() { counted = CountedWallClock{}; }

void ClockStops::stop(Ticks sourceNow) {
    // A second stop must not move stoppedAt_, or the stretch already stood still would be lost.
    if (stopped_) return;
    stoppedAt_ = sourceNow;
    stopped_ = true;
}

void ClockStops::restart(Ticks sourceNow) {
    if (!stopped_) return;
    ended_ += sourceNow - stoppedAt_;
    stopped_ = false;
}

// With 2000 ms ended and a stop at 5000, a sourceNow of 5300 gives 2300 here, so read() stays at
// 3000.
Ticks ClockStops::stoppedBy(Ticks sourceNow) const { return ended_ + (stopped_ ? sourceNow - stoppedAt_ : 0); }

void stopGameClocks() { stops.stop(sourceTicks()); }

void restartGameClocks() { stops.restart(sourceTicks()); }

Ticks stoppedMilliseconds() { return stops.stoppedBy(sourceTicks()); }
