// Whatever is shown over the game can ask for the pause: asked before every
// pass of the main loop, it stops a game in play for as long as it asks, and
// asks in vain at the title.
#include "GameState.h"
#include "HeadlessSession.h"
#include "ScriptLines.h"
#include "ScriptRunner.h"

#include "app/FrameTimer.h"
#include "app/Pause.h"
#include "base/Clock.h"

#include <gtest/gtest.h>

namespace {

bool overlayAsks = false;

TEST(PauseRequestSource, StopsAGameInPlayWhileItAsks) {
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("overlay-pause", launchDirectory(), harness, state);
    frameTimer.setFps(FramesPerSecond);
    setPauseRequestSource([] { return overlayAsks; });
    runLines(runner, {"set menu = {\"open\":1,\"titleMode\":1,\"gameOverMode\":0,\"selected\":1}", "frames 1"});
    overlayAsks = true;
    runLines(runner, {"pass", "expect paused == 0", "key return", "expect paused == 1"});
    const int frames = harness.frames;
    const Ticks stoppedBefore = stoppedMilliseconds();
    runLines(runner, {"wait 700", "key escape", "expect menu.open == 0", "expect sound.paused == 1"});
    EXPECT_EQ(harness.frames, frames);
    EXPECT_EQ(stoppedMilliseconds() - stoppedBefore, 700u);
    overlayAsks = false;
    runLines(runner, {"pass", "expect paused == 0", "expect sound.paused == 0", "frames 1"});
    EXPECT_EQ(harness.frames, frames + 1);
    setPauseRequestSource(nullptr);
}

}  // namespace
