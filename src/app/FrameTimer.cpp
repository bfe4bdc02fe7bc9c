/*
 * Paces frames by one due moment on the game's clock, so no new frame falls due while that clock
 * is stopped.
 */
#include "app/FrameTimer.h"

FrameTimer frameTimer;

void FrameTimer::setFps(int fps) {
    // Whole division: 30 frames a second give 33 ms.
    interval = 1000 / fps;
    next = timerMoment(currentTicks(), static_cast<Ticks>(interval));
}

bool FrameTimer::tick() {
    if (next == 0) return false;
    if (!tickReached(currentTicks(), next)) return false;
    next = timerMoment(currentTicks(), static_cast<Ticks>(interval));
    return true;
}

Ticks FrameTimer::untilNext() const {
    if (next == 0) return static_cast<Ticks>(interval);
    const Ticks now = currentTicks();
    return tickReached(now, next) ? 0 : next - now;
}
