#pragma once
#include "base/Clock.h"
#include "base/FrameRate.h"

// Decides when the next frame may be drawn. A late frame is not made up for:
// the next one is always due one interval after the due one was noticed.
class FrameTimer {
public:
    void setFps(int fps);
    // True when a frame is due; then schedules the next one.
    bool tick();
    // Milliseconds until the next frame is due: 0 when it is due now, one
    // interval when the timer is stopped.
    Ticks untilNext() const;

    int interval = 0;
    // 0 means stopped: the timer never fires (a moment is never set to 0).
    Ticks next = 0;
};

extern FrameTimer frameTimer;
