// Replays against the real game, started headless once for this program: a
// recorded start is put back exactly, no value from a file reaches past one
// of the game's tables, and a replay that no longer plays the same stops
// where it departs and says so.
#include "GameState.h"
#include "HeadlessEnvironment.h"
#include "HeadlessSession.h"
#include "ScriptLines.h"
#include "ScriptRunner.h"

#include "app/FrameTimer.h"
#include "base/GameTap.h"
#include "base/Random.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "bonus/BonusBar.h"
#include "game/Game.h"
#include "gfx/Present.h"
#include "input/RulesDoor.h"
#include "menu/Menu.h"
#include "overlay/CalmFlashes.h"
#include "overlay/OverlayColours.h"
#include "overlay/ReplayLabels.h"
#include "replay/GameSnapshot.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

const auto* const headlessGame = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment("vorn-headless-tests"));

// Where a field sits in the snapshot: the one value that changes with it.
std::size_t snapshotIndexOf(const std::function<void(int)>& setField) {
    setField(1);
    const SnapshotValues one = takeSnapshot();
    setField(2);
    const SnapshotValues two = takeSnapshot();
    setField(1);
    for (std::size_t i = 0; i < one.size(); ++i) {
        if (one[i] != two[i]) return i;
    }
    ADD_FAILURE() << "the field is not in the snapshot";
    return 0;
}

Replay corpusReplay() {
    Replay replay;
    std::string problem;
    EXPECT_TRUE(loadReplay(VORN_REPLAY_DIR "/first-achievement-then-its-story.vrnreplay", replay, problem)) << problem;
    return replay;
}

}  // namespace

TEST(GameSnapshot, PutsBackEveryFieldAndTheGeneratorsPlace) {
    Game& g = game();
    const SnapshotValues taken = takeSnapshot();
    const int nextRandom = gameRand();
    g.totalScore += 77;
    g.tileGrid.cursor = (g.tileGrid.cursor + 1) % CellCount;
    g.ballRelease.columns[2][3].x += 5;
    menu().selected = 0;
    focus = FocusBonusBar;
    for (int i = 0; i < 10; ++i) gameRand();
    std::string problem;
    ASSERT_TRUE(restoreSnapshot(taken, problem)) << problem;
    EXPECT_EQ(takeSnapshot(), taken);
    EXPECT_EQ(gameRand(), nextRandom);
}

// Whatever a file holds, a refused snapshot changes nothing.
TEST(GameSnapshot, RefusesAValueNoFieldCanHoldAtEveryPlace) {
    const SnapshotValues taken = takeSnapshot();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SnapshotValues damaged = taken;
        damaged[i] = std::numeric_limits<std::int64_t>::max();
        std::string problem;
        ASSERT_FALSE(restoreSnapshot(damaged, problem)) << "value " << i;
        ASSERT_EQ(takeSnapshot(), taken) << "value " << i;
    }
    SnapshotValues shorter(taken.begin(), taken.end() - 1);
    SnapshotValues longer = taken;
    longer.push_back(0);
    std::string problem;
    EXPECT_FALSE(restoreSnapshot(shorter, problem));
    EXPECT_FALSE(restoreSnapshot(longer, problem));
    EXPECT_EQ(problem, "the saved game holds more than this game keeps");
}

TEST(GameSnapshot, RefusesIndexesPastTheGamesTables) {
    Game& g = game();
    struct Case {
        const char* field;
        std::function<void(int)> set;
        std::int64_t refused;
    };
    const Case cases[] = {
        {"grid.cursor", [&g](int v) { g.tileGrid.cursor = v; }, CellCount},
        {"grid.cursor", [&g](int v) { g.tileGrid.cursor = v; }, -1},
        {"grid.kinds[0]", [&g](int v) { g.tileGrid.tile(0).setKind(v); }, 8},
        {"grid.dragSource", [&g](int v) { g.tileGrid.dragSource = v; }, CellCount},
        {"release.balls[0][0].kind", [&g](int v) { g.ballRelease.columns[0][0].kind = v; }, BallKindCount},
        {"release.selectedColumn", [&g](int v) { g.ballRelease.selectedColumn = v; }, ReleaseColumns},
        {"bonus.slots[0]", [&g](int v) { g.bonusBar.slots[0] = v; }, BonusKindCount + 1},
        {"bonus.selected", [&g](int v) { g.bonusBar.selected = v; }, BonusSlots},
        {"menu.selected", [](int v) { menu().selected = v; }, MenuItemCount + 1},
        {"focus", [](int v) { focus = v; }, FocusBonusBar + 1},
        {"random.emptyIndex", [](int v) { randomState.emptyIndex = v; }, EntropyTableSize},
    };
    for (const Case& c : cases) {
        const std::size_t index = snapshotIndexOf(c.set);
        SnapshotValues damaged = takeSnapshot();
        damaged[index] = c.refused;
        std::string problem;
        EXPECT_FALSE(restoreSnapshot(damaged, problem)) << c.field;
        EXPECT_EQ(problem, std::string(c.field) + " holds " + std::to_string(c.refused));
    }
}

TEST(ReplayPlayer, ARecordingThatNoLongerFitsStopsWhereItDeparts) {
    Replay replay = corpusReplay();
    replay.header.gameVersion = "0.9";
    ReplayPlayer fresh(replay);
    std::string problem;
    ASSERT_TRUE(fresh.begin(problem)) << problem;
    // The same start with one tile changed: the first frame already differs.
    const std::size_t kind = snapshotIndexOf([](int v) { game().tileGrid.tile(0).setKind(v); });
    replay.start[kind] = replay.start[kind] == 3 ? 4 : 3;
    ReplayPlayer player(replay);
    ASSERT_TRUE(player.begin(problem)) << problem;
    setGameTap(&player);
    while (player.playPass() == ReplayState::Playing) {}
    setGameTap(nullptr);
    EXPECT_EQ(player.state(), ReplayState::Departed);
    EXPECT_EQ(player.framesPlayed(), 0);
    EXPECT_EQ(player.departure(),
              "the replay departs from the recorded game at 0:00 (frame 1): the frame differs from the recorded "
              "one; it was recorded by Vorn 0.9, this is Vorn " VORN_VERSION);
}

// Game over and a new game in one pass: the game that ended is kept once, as
// left after its last whole pass, and the new one is recorded from there.
TEST(ReplayRecorder, KeepsEachGameOnceWhenGameOverAndNewGameShareAPass) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "vorn-recorder-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    {
        ReplayRecorder recorder(folder, "test");
        setGameTap(&recorder);
        const auto pass = [](const std::function<void()>& during) {
            beginTappedPass();
            currentTicks();
            during();
            endTappedPass();
        };
        pass([] { tapNewGameStarted(); });
        pass([] {});
        pass([] {
            tapGameOverReached();
            tapNewGameStarted();
        });
        pass([] {});
        recorder.finishGame();
        setGameTap(nullptr);
    }
    int kept = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        Replay replay;
        std::string problem;
        EXPECT_TRUE(loadReplay(entry.path().string(), replay, problem)) << entry.path() << ": " << problem;
        EXPECT_FALSE(replay.start.empty()) << entry.path();
        EXPECT_EQ(replay.header.ending, ReplayEnding::Left) << entry.path();
        ++kept;
    }
    EXPECT_EQ(kept, 2);
    fs::remove_all(folder);
}

// A game paused by the player for two minutes and by the window looking away,
// with Return let go during a pause, is recorded as the game its rules
// played: it plays back to its recorded end, and its length leaves out the
// time it stood still.
TEST(ReplayRecorder, RecordsAPausedGameAsTheGameItsRulesPlayed) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "vorn-paused-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("paused-game", launchDirectory(), harness, state);
    ReplayRecorder recorder(folder, "test");
    setGameTap(&recorder);
    // The title, and frames due from now, whatever the tests before left.
    frameTimer.setFps(FramesPerSecond);
    runLines(runner, {"set menu = {\"open\":1,\"titleMode\":1,\"gameOverMode\":0,\"selected\":1}", "key return"});
    const Ticks started = harness.clock.now;
    constexpr Ticks PausedMs = 165000;
    runLines(runner, {"frames 30", "key r", "key down return", "frames 10", "key p", "wait 120000", "key up return",
                      "key pause", "frames 30", "window focus-lost", "wait 45000", "window focus-gained", "key escape",
                      "frames 60"});
    const Ticks played = harness.clock.now - started - PausedMs;
    recorder.finishGame();
    setGameTap(nullptr);
    Replay replay;
    std::string problem;
    ASSERT_TRUE(loadReplay(recorder.lastSaved(), replay, problem)) << problem;
    EXPECT_LE(replay.header.durationMs, played);
    EXPECT_GE(replay.header.durationMs + static_cast<Ticks>(frameTimer.interval), played);
    ReplayPlayer player(replay);
    ASSERT_TRUE(player.begin(problem)) << problem;
    setGameTap(&player);
    while (player.playPass() == ReplayState::Playing) {}
    setGameTap(nullptr);
    EXPECT_TRUE(player.endedAsRecorded()) << describeReplayEnd(player, replay);
    fs::remove_all(folder);
}

// A game longer than a part of recording is kept in parts, each a replay
// that plays alone to its recorded end from the moment it started; no part
// holds more than a part and a pass.
TEST(ReplayRecorder, RecordsALongGameInPartsThatEachPlayBack) {
    namespace fs = std::filesystem;
    constexpr std::size_t PartBytes = 2048;
    constexpr std::size_t MostPassBytes = 256;
    std::string folder = (fs::temp_directory_path() / "vorn-parts-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner("long-game", launchDirectory(), harness, state);
    ReplayRecorder recorder(folder, "test", "", PartBytes);
    recorder.setDateClock([&harness] { return static_cast<std::int64_t>(harness.clock.now); });
    setGameTap(&recorder);
    frameTimer.setFps(FramesPerSecond);
    runLines(runner, {"set menu = {\"open\":1,\"titleMode\":1,\"gameOverMode\":0,\"selected\":1}", "key return"});
    runLines(runner, {"frames 200", "key r", "key down return", "frames 150", "key up return", "key right",
                      "key down return", "frames 250", "key up return", "mouse move 150 200", "frames 200"});
    recorder.finishGame();
    setGameTap(nullptr);
    std::vector<Replay> parts;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        Replay replay;
        std::string problem;
        ASSERT_TRUE(loadReplay(entry.path().string(), replay, problem)) << entry.path() << ": " << problem;
        EXPECT_LE(replay.passes.size(), PartBytes + MostPassBytes) << entry.path();
        parts.push_back(std::move(replay));
    }
    ASSERT_GE(parts.size(), 3u);
    for (const Replay& part : parts) {
        ReplayPlayer player(part);
        std::string problem;
        ASSERT_TRUE(player.begin(problem)) << problem;
        setGameTap(&player);
        while (player.playPass() == ReplayState::Playing) {}
        setGameTap(nullptr);
        EXPECT_TRUE(player.endedAsRecorded()) << describeReplayEnd(player, part);
    }
    fs::remove_all(folder);
}

// The viewer's labels stand over every presented frame of a replay, and the
// frame checks, made on the game's own frame, still find the game recorded.
TEST(ReplayViewer, LabelsOverTheFramesLeaveTheFrameChecksAlone) {
    const Replay replay = corpusReplay();
    ReplayPlayer player(replay);
    std::string problem;
    ASSERT_TRUE(player.begin(problem)) << problem;
    ReplayView view;
    view.totalMs = replay.header.durationMs;
    view.speed = 4;
    replayLabels().show(view);
    // Inside the labels' panel, on its frame's top edge.
    constexpr int LabelX = 20;
    constexpr int LabelY = 4;
    int framesLabelled = 0;
    int framesSeen = 0;
    setGameTap(&player);
    while (player.playPass() == ReplayState::Playing) {
        if (player.framesPlayed() == framesSeen) continue;
        framesSeen = player.framesPlayed();
        const SDL_Surface* shown = lastPresentedImage();
        if (shown == nullptr || shown == game().backBuffer.get()) continue;
        const auto* shownRow = static_cast<const std::uint8_t*>(shown->pixels) + LabelY * shown->pitch;
        const SDL_Surface* frame = game().backBuffer.get();
        const auto* frameRow = static_cast<const std::uint8_t*>(frame->pixels) + LabelY * frame->pitch;
        const auto shownPixel = reinterpret_cast<const std::uint16_t*>(shownRow)[LabelX];
        const auto framePixel = reinterpret_cast<const std::uint16_t*>(frameRow)[LabelX];
        if (shownPixel == overlaycolour::Frame && framePixel != overlaycolour::Frame) ++framesLabelled;
    }
    setGameTap(nullptr);
    replayLabels().hide();
    EXPECT_TRUE(player.endedAsRecorded()) << describeReplayEnd(player, replay);
    EXPECT_EQ(framesLabelled, player.framesPlayed());
    EXPECT_EQ(replayLabelText(view).rfind("REPLAY 0:00 / ", 0), 0u);
}

// A recorded game watched with calm flashes plays frame for frame as it was
// recorded, every frame of its round ends' flashes shown calmly: the frame
// checks are made on the game's own frame, which the calm image never enters.
TEST(ReplayViewer, CalmFlashesLeaveTheFrameChecksAlone) {
    const Replay replay = corpusReplay();
    ReplayPlayer player(replay);
    std::string problem;
    ASSERT_TRUE(player.begin(problem)) << problem;
    int flashFrames = 0;
    int framesShownCalm = 0;
    int framesSeen = 0;
    int flashStateBefore = game().flashState;
    setFlashesReduced(true);
    setGameTap(&player);
    while (player.playPass() == ReplayState::Playing) {
        if (player.framesPlayed() == framesSeen) continue;
        framesSeen = player.framesPlayed();
        // A frame draws the flash while it shows, its last frame included.
        const bool flashDrawn = game().flashState == OverlayShowing || flashStateBefore == OverlayShowing;
        flashStateBefore = game().flashState;
        flashFrames += flashDrawn ? 1 : 0;
        if (calmFlashes().shown() && lastPresentedImage() != game().backBuffer.get()) ++framesShownCalm;
    }
    setGameTap(nullptr);
    setFlashesReduced(false);
    EXPECT_TRUE(player.endedAsRecorded()) << describeReplayEnd(player, replay);
    // Three whole flashes of 41 frames, and the start of a fourth.
    EXPECT_GT(flashFrames, 3 * 41);
    EXPECT_EQ(framesShownCalm, flashFrames);
}
