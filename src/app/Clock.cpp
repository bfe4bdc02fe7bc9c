#include "app/Clock.h"

#include "app/GameTap.h"

#include <SDL.h>

namespace {
const TimeSource* activeSource = nullptr;
}  // namespace

Ticks currentTicks() {
    const Ticks live = activeSource != nullptr ? activeSource->ticks() : SDL_GetTicks();
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->ticksRead(live) : live;
}

std::time_t wallClockSeconds() {
    const std::time_t live = activeSource != nullptr ? activeSource->wallSeconds() : std::time(nullptr);
    GameTap* tap = tapInPass();
    return tap != nullptr ? tap->wallSecondsRead(live) : live;
}

void setTimeSource(const TimeSource* source) { activeSource = source; }
