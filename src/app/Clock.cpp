#include "app/Clock.h"

#include <SDL.h>

namespace {
const TimeSource* activeSource = nullptr;
}  // namespace

Ticks currentTicks() { return activeSource != nullptr ? activeSource->ticks() : SDL_GetTicks(); }

std::time_t wallClockSeconds() { return activeSource != nullptr ? activeSource->wallSeconds() : std::time(nullptr); }

void setTimeSource(const TimeSource* source) { activeSource = source; }
