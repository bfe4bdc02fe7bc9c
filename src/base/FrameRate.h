#pragma once
// The game draws 30 frames a second (app/FrameTimer paces them); what counts
// frames instead of reading a clock (the calm flashes) reckons with it too.
constexpr int FramesPerSecond = 30;
