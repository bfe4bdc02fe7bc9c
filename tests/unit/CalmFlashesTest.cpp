// The calm light that stands in for the round's flash and the title's disc
// changes gently: it starts from nothing, never leaps from one frame to the
// next, and the round's glow is gone again by the flash's last frame.
#include "base/Clock.h"
#include "base/FrameRate.h"
#include "board/Layout.h"
#include "game/Game.h"
#include "overlay/CalmFlashes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The flash's last frame is the first at or past its end.
constexpr int FrameMs = TicksPerSecond / FramesPerSecond;
constexpr int LastFlashFrame = (FlashLengthMs + FrameMs - 1) / FrameMs;
// The most a level may move between two frames in a row, of 63.
constexpr int GentleStep = 1;

TEST(CalmFlashes, TheLightSwellsAndFadesWithoutALeap) {
    EXPECT_EQ(roundGlowLevel(0), 0);
    EXPECT_EQ(roundGlowLevel(LastFlashFrame), 0);
    int brightest = 0;
    for (int frame = 1; frame <= LastFlashFrame + 5; ++frame) {
        EXPECT_LE(std::abs(roundGlowLevel(frame) - roundGlowLevel(frame - 1)), GentleStep) << "frame " << frame;
        brightest = std::max(brightest, roundGlowLevel(frame));
    }
    EXPECT_GT(brightest, 0);
    for (int ring = 0; ring <= TitleDiscRadius; ++ring) {
        EXPECT_EQ(discGlowLevel(ring, 0), 0) << "ring " << ring;
        for (int frame = 1; frame < 300; ++frame) {
            EXPECT_LE(std::abs(discGlowLevel(ring, frame) - discGlowLevel(ring, frame - 1)), GentleStep)
                << "ring " << ring << ", frame " << frame;
        }
    }
}

}  // namespace
