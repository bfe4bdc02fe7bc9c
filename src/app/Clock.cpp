/*
 * Takes each time from the source set here, or from the real clocks without one; a tap in its pass
 * then decides the value returned.
 */
#include "app/Clock.h"

#include "app/GameTap.h"

#include <SDL.h>

namespace {
// Not owned: a source must outlive its use here.
const TimeSource* activeSource = nullptr;
}  // namespace

Ticks untappedTicks() { return activeSource != nullptr ? activeSource->ticks() : SDL_GetTicks(); }

Ticks currentTicks() {
    const Ticks live = untappedTicks();
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->ticksRead(live) : live;
}

std::time_t wallClockSeconds() {
    const std::time_t live = activeSource != nullptr ? activeSource->wallSeconds() : std::time(nullptr);
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->wallSecondsRead(live) : live;
}

void setTimeSource(const TimeSource* source) { activeSource = source; }
