// What a frame of the game costs, in each of its states, beside the floor:
// one copy of the frame's bytes. Every figure is CPU time per iteration.
#include "BenchGame.h"

#include "HeadlessSession.h"
#include "LiteralPixelEffects.h"

#include "achievements/AchievementScreen.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/Shell.h"
#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/GameTap.h"
#include "base/Pointer.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "gfx/PackedPicture.h"
#include "gfx/PixelEffects.h"
#include "gfx/Present.h"
#include "gfx/SharpScale.h"
#include "menu/Menu.h"
#include "overlay/HelpOverlay.h"
#include "overlay/OverlayStack.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The balls of the play state land after a few hundred frames; they are put
// back this often.
constexpr int FramesBetweenRestores = 120;

// Four rounds of play, an achievement and its story: 14,047 frames.
constexpr const char* BenchReplayPath = VORN_REPLAY_DIR "/first-achievement-then-its-story.vrnreplay";

void Floor(benchmark::State& state) {
    std::vector<unsigned char> from(FrameBytes, 7);
    std::vector<unsigned char> to(FrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Floor);

// Frames as the shell composes them; shown calmly, the overlays are told
// of each frame as the shell tells them, and paint the calm light.
enum class Flashes { AsDrawn, Calm };

template <typename Setup>
void composeFrames(benchmark::State& state, Setup setup, bool movingBalls, Flashes flashes = Flashes::AsDrawn) {
    const bool calm = flashes == Flashes::Calm;
    setFlashesReduced(calm);
    setup();
    int frames = 0;
    for (auto _ : state) {
        if (movingBalls && ++frames % FramesBetweenRestores == 0) {
            state.PauseTiming();
            restoreBalls();
            state.ResumeTiming();
        }
        advanceOneFrame();
        game().composeFrame();
        if (calm) overlayStack().frameComposed();
        showFrame();
    }
    setFlashesReduced(false);
}

void FrameTitle(benchmark::State& state) {
    composeFrames(
        state, [] { showTitle(false); }, false);
}
BENCHMARK(FrameTitle);

void FrameTitleWithDisc(benchmark::State& state) {
    composeFrames(
        state, [] { showTitle(true); }, false);
}
BENCHMARK(FrameTitleWithDisc);

void FramePlay(benchmark::State& state) {
    composeFrames(
        state, [] { startPlayWithBalls(); }, true);
}
BENCHMARK(FramePlay);

// The game's window opened at 32 bits, as most desktops and the browser's
// page have it, and made ready for the game's conversion; false (the
// benchmark skipped) when the driver gives none.
bool openWindowOf32Bits(benchmark::State& state) {
    constexpr int DisplayDepth = 32;
    SDL_Surface* const window = SDL_SetVideoMode(ScreenWidth, ScreenHeight, DisplayDepth, SDL_SWSURFACE);
    if (window == nullptr) {
        state.SkipWithError("no window of 32 bits");
        return false;
    }
    screen = window;
    preparePresent(window);
    return true;
}

// A frame of play on a display of 32 bits: each frame's changed rows are
// converted by the game's table. The game's own window comes back after.
void FramePlayOn32BitDisplay(benchmark::State& state) {
    if (!openWindowOf32Bits(state)) return;
    composeFrames(
        state, [] { startPlayWithBalls(); }, true);
    openWindow(currentDisplayChoice());
}
BENCHMARK(FramePlayOn32BitDisplay);

// The same at the game's own rate: a frame's time of sleep before each
// frame, as the game's loop sleeps between frames, so that each frame finds
// in the caches what the time between frames left there. The wall time of
// the frame alone is the figure.
void FramePlayOn32BitDisplayAtGameRate(benchmark::State& state) {
    constexpr Uint32 SleepMs = 1000 / FramesPerSecond;
    if (!openWindowOf32Bits(state)) return;
    startPlayWithBalls();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % FramesBetweenRestores == 0) restoreBalls();
        SDL_Delay(SleepMs);
        const auto start = std::chrono::steady_clock::now();
        advanceOneFrame();
        game().composeFrame();
        showFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    openWindow(currentDisplayChoice());
}
BENCHMARK(FramePlayOn32BitDisplayAtGameRate)->UseManualTime()->Iterations(120);

// A frame of play as a player sees it on a 1920 x 1080 desktop of 32 bits:
// composed, and its changed rows presented into the game's window, here a
// window of factor 2 (796 x 1116, what a whole factor needs) and the fitted
// full screen of 1920 x 1080 (770 x 1080 of picture, about 1.94x). The
// game's own window comes back after.
void framePlayInWindow(benchmark::State& state, int width, int height, bool fitted) {
    constexpr int DisplayDepth = 32;
    SDL_Surface* const window = SDL_SetVideoMode(width, height, DisplayDepth, SDL_SWSURFACE);
    if (window == nullptr) {
        state.SkipWithError("no window of 32 bits");
        return;
    }
    screen = window;
    preparePresent(window, fitted ? fitFrame(width, height) : placeFrame(width, height));
    composeFrames(
        state, [] { startPlayWithBalls(); }, true);
    openWindow(currentDisplayChoice());
}

void FramePlayAtFactor2(benchmark::State& state) { framePlayInWindow(state, ScreenWidth * 2, ScreenHeight * 2, false); }
BENCHMARK(FramePlayAtFactor2);

void FramePlayFittedTo1080p(benchmark::State& state) { framePlayInWindow(state, 1920, 1080, true); }
BENCHMARK(FramePlayFittedTo1080p);

// The help's first page over a game in play: the frame copied, the page
// painted on the copy, and the copy presented (the frame's own cost included).
void pressHelpKey() {
    Input press;
    press.kind = InputKind::CommandPressed;
    press.command = Command::Help;
    overlaysTakeInput(press);
}

void FrameHelpOverPlay(benchmark::State& state) {
    composeFrames(
        state,
        [] {
            startPlayWithBalls();
            pressHelpKey();
        },
        true);
    pressHelpKey();
}
BENCHMARK(FrameHelpOverPlay);

// What recording adds to a frame of play, as every game is recorded: the
// frame's check and a frame's worth of logged reads (a recorded game holds
// about 200 bytes a frame: some 100 clock reads and a few pointer reads).
// Compare with FramePlay.
void FrameRecording(benchmark::State& state) {
    constexpr int ClockReadsPerFrame = 100;
    constexpr int PointerReadsPerFrame = 4;
    startPlayWithBalls();
    game().composeFrame();
    ReplayRecorder recorder("", "bench");
    setGameTap(&recorder);
    beginTappedPass();
    recorder.newGameStarted();
    endTappedPass();
    for (auto _ : state) {
        beginTappedPass();
        for (int i = 0; i < ClockReadsPerFrame; ++i) benchmark::DoNotOptimize(currentTicks());
        for (int i = 0; i < PointerReadsPerFrame; ++i) benchmark::DoNotOptimize(currentPointer());
        tapInPass()->frameComposed(game().backBuffer.get());
        endTappedPass();
    }
    setGameTap(nullptr);
}
BENCHMARK(FrameRecording);

void FrameFlash(benchmark::State& state) {
    composeFrames(
        state,
        [] {
            startPlayWithBalls();
            showFlash();
        },
        true);
}
BENCHMARK(FrameFlash);

// The same two effects shown calmly: the frame kept on either side of its
// shift and the calm light painted on the presented copy. Compare with
// FrameFlash and FrameTitleWithDisc.

void FrameFlashShownCalmly(benchmark::State& state) {
    composeFrames(
        state,
        [] {
            startPlayWithBalls();
            showFlash();
        },
        true, Flashes::Calm);
}
BENCHMARK(FrameFlashShownCalmly);

void FrameTitleWithDiscShownCalmly(benchmark::State& state) {
    composeFrames(
        state, [] { showTitle(true); }, false, Flashes::Calm);
}
BENCHMARK(FrameTitleWithDiscShownCalmly);

void FrameMenuOverBoard(benchmark::State& state) {
    composeFrames(
        state,
        [] {
            startPlayWithBalls();
            openMenuOverBoard();
        },
        true);
}
BENCHMARK(FrameMenuOverBoard);

void FrameStoryPage(benchmark::State& state) {
    composeFrames(
        state,
        [] {
            startPlayWithBalls();
            showStoryPage();
        },
        false);
}
BENCHMARK(FrameStoryPage);

// A round's end: points, a bonus, a new grid, 90 new balls, the sounds.
void RoundEnd(benchmark::State& state) {
    startPlayWithBalls();
    Game& g = game();
    for (auto _ : state) {
        g.roundTarget = 16;
        g.setRoundPoints(16);
    }
}
BENCHMARK(RoundEnd);

// The four long-lived objects, built and torn down, pictures, sounds and
// unpacked files included; as at a real start, no unpacked file is there yet.
void Construction(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        removeUnpackedFiles();
        state.ResumeTiming();
        auto builtGame = std::make_unique<Game>();
        auto builtSound = std::make_unique<SoundBank>();
        auto builtMenu = std::make_unique<Menu>();
        auto builtScreen = std::make_unique<AchievementScreen>();
        finishUnpacking();
        benchmark::DoNotOptimize(builtScreen.get());
        builtScreen.reset();
        builtMenu.reset();
        builtSound.reset();
        builtGame.reset();
    }
}
// Wall-clock time: the unpacking runs on helper threads too.
BENCHMARK(Construction)->Unit(benchmark::kMillisecond)->UseRealTime();

void Present(benchmark::State& state) {
    startPlayWithBalls();
    game().composeFrame();
    for (auto _ : state) presentFrame(game().backBuffer.get(), screen);
}
BENCHMARK(Present);

// A window on a 32-bit display: the frame converted by the game's table, and
// by SDL's own blit (what a 16-bit window on such a display costs SDL_Flip).
SDL_Surface* makeWindowOf32Bits() {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 398, 558, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

void PresentTo32Bits(benchmark::State& state) {
    startPlayWithBalls();
    game().composeFrame();
    SDL_Surface* window = makeWindowOf32Bits();
    preparePresent(window);
    for (auto _ : state) presentFrame(game().backBuffer.get(), window);
    preparePresent(screen);
    SDL_FreeSurface(window);
}
BENCHMARK(PresentTo32Bits);

void PresentTo32BitsBySdl(benchmark::State& state) {
    startPlayWithBalls();
    game().composeFrame();
    SDL_Surface* window = makeWindowOf32Bits();
    for (auto _ : state) SDL_BlitSurface(game().backBuffer.get(), nullptr, window, nullptr);
    SDL_FreeSurface(window);
}
BENCHMARK(PresentTo32BitsBySdl);

// The frame enlarged into a window of factor N (the argument): every row
// sent, as after a change of window. A 32-bit window converts by the table;
// a 16-bit one of the game's own format copies the pixels as they are.
void presentEnlarged(benchmark::State& state, int depth) {
    startPlayWithBalls();
    game().composeFrame();
    const int scale = static_cast<int>(state.range(0));
    SDL_Surface* window = depth == 32 ? SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth * scale, ScreenHeight * scale,
                                                             32, 0xFF0000, 0x00FF00, 0x0000FF, 0)
                                      : SDL_CreateRGBSurface(SDL_SWSURFACE, ScreenWidth * scale, ScreenHeight * scale,
                                                             16, 0xF800, 0x07E0, 0x001F, 0);
    preparePresent(window);
    for (auto _ : state) {
        presentFrame(game().backBuffer.get(), window);
        benchmark::ClobberMemory();
    }
    preparePresent(screen);
    SDL_FreeSurface(window);
}

void PresentEnlargedTo32Bits(benchmark::State& state) { presentEnlarged(state, 32); }
BENCHMARK(PresentEnlargedTo32Bits)->Arg(2)->Arg(3)->Arg(4)->Arg(6);
void PresentEnlargedTo16Bits(benchmark::State& state) { presentEnlarged(state, 16); }
BENCHMARK(PresentEnlargedTo16Bits)->Arg(2)->Arg(3)->Arg(4)->Arg(6);

// The frame fitted to a full screen of width x height (the arguments), every
// row sent: at 1920 x 1080 the picture is 770 x 1080, about 1.94x, to set
// beside PresentEnlargedTo32Bits/2 (796 x 1116). The other sizes: the
// 1080p desktop's window (693 x 972), a 1366 x 768 screen and a 4K one.
void presentFitted(benchmark::State& state, int depth) {
    startPlayWithBalls();
    game().composeFrame();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    SDL_Surface* window = depth == 32
                              ? SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0)
                              : SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    preparePresent(window, fitFrame(width, height));
    for (auto _ : state) {
        presentFrame(game().backBuffer.get(), window);
        benchmark::ClobberMemory();
    }
    preparePresent(screen);
    SDL_FreeSurface(window);
}

void PresentFittedTo32Bits(benchmark::State& state) { presentFitted(state, 32); }
BENCHMARK(PresentFittedTo32Bits)->Args({1920, 1080})->Args({693, 972})->Args({1366, 768})->Args({3840, 2160});
void PresentFittedTo16Bits(benchmark::State& state) { presentFitted(state, 16); }
BENCHMARK(PresentFittedTo16Bits)->Args({1920, 1080});

// The same by the portable loops alone, as a processor without AVX2 makes it.
void PresentFittedTo32BitsPortably(benchmark::State& state) {
    allowVectorLoops(false);
    presentFitted(state, 32);
    allowVectorLoops(true);
}
BENCHMARK(PresentFittedTo32BitsPortably)->Args({1920, 1080});

// The tints on a copy of a composed play frame, the game's and the literal one.
template <typename Tint>
void tintFrames(benchmark::State& state, Tint tint) {
    startPlayWithBalls();
    game().composeFrame();
    SDL_Surface* frame = SDL_ConvertSurface(game().backBuffer.get(), game().backBuffer->format, SDL_SWSURFACE);
    int shift = 0;
    for (auto _ : state) tint(frame, shift += 3);
    SDL_FreeSurface(frame);
}

constexpr Rect WholeFrame = makeRect(0, 0, 398, 558);

void TintRect(benchmark::State& state) {
    tintFrames(state, [](SDL_Surface* f, int s) { tintRect(f, WholeFrame, s, s + 1, -s); });
}
BENCHMARK(TintRect);
void TintRectLiteral(benchmark::State& state) {
    tintFrames(state, [](SDL_Surface* f, int s) { literal::tintRect(f, WholeFrame, s, s + 1, -s); });
}
BENCHMARK(TintRectLiteral);
void TintBrightPixels(benchmark::State& state) {
    tintFrames(state, [](SDL_Surface* f, int s) { tintBrightPixels(f, WholeFrame, s, s + 1, s + 2); });
}
BENCHMARK(TintBrightPixels);
void TintBrightPixelsLiteral(benchmark::State& state) {
    tintFrames(state, [](SDL_Surface* f, int s) { literal::tintBrightPixels(f, WholeFrame, s, s + 1, s + 2); });
}
BENCHMARK(TintBrightPixelsLiteral);
void TintDisc(benchmark::State& state) {
    tintFrames(state, [](SDL_Surface* f, int s) { tintDisc(f, 206, 282, 80, s, s + 1, s + 2); });
}
BENCHMARK(TintDisc);
void TintDiscLiteral(benchmark::State& state) {
    tintFrames(state, [](SDL_Surface* f, int s) { literal::tintDisc(f, 206, 282, 80, s, s + 1, s + 2); });
}
BENCHMARK(TintDiscLiteral);

// A recorded game of the corpus played through back to back on a display
// of 32 bits, as the runner checks a replay: the time of the whole divided
// by its frames (the counter FrameMs). The page's benchmark plays the same
// file the same way (tests/bench/web-bench.js), so that both time the same
// frames. Last of all, since it leaves the game as the recording ended.
void ReplayOn32BitDisplay(benchmark::State& state) {
    Replay replay;
    std::string problem;
    if (!loadReplay(BenchReplayPath, replay, problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    if (!openWindowOf32Bits(state)) return;
    double frameMs = 0;
    for (auto _ : state) {
        ReplayPlayer player(replay);
        const auto start = std::chrono::steady_clock::now();
        if (!playReplayThrough(player, replay, problem) || !player.endedAsRecorded()) {
            state.SkipWithError(problem.empty() ? "the replay did not end as recorded" : problem.c_str());
            break;
        }
        const std::chrono::duration<double, std::milli> whole = std::chrono::steady_clock::now() - start;
        frameMs = whole.count() / player.framesPlayed();
    }
    state.counters["FrameMs"] = frameMs;
    openWindow(currentDisplayChoice());
}
BENCHMARK(ReplayOn32BitDisplay)->Iterations(1);

}  // namespace
