// The flash count the calm flashes are measured by: a flash is a pair of
// opposing changes of a tenth of the luminance or more, the darker state
// under 0.80; it counts for the screen over more than a quarter of it; a
// pixel of its own counts as over the limit past three a second.
#include "FlashMeter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr ShownColour Black{0, 0, 0};
constexpr ShownColour White{255, 255, 255};
constexpr ShownColour Grey{128, 128, 128};
constexpr std::uint32_t FrameMs = 33;

// Frames of `pixels` pixels, frame n showing colourOf(n, pixel).
FlashFigures measured(int frames, std::size_t pixels, const std::function<ShownColour(int, std::size_t)>& colourOf) {
    FlashMeter meter(pixels);
    for (int n = 0; n < frames; ++n) {
        std::vector<ShownColour> frame(pixels);
        for (std::size_t i = 0; i < pixels; ++i) frame[i] = colourOf(n, i);
        meter.addFrame(static_cast<std::uint32_t>(n) * FrameMs, frame);
    }
    return meter.figures();
}

ShownColour grey(int level) {
    return ShownColour{static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
                       static_cast<std::uint8_t>(level)};
}

TEST(FlashMeter, RelativeLuminanceAndSaturatedRedFollowTheGuidelinesFormulas) {
    EXPECT_DOUBLE_EQ(relativeLuminance(Black), 0.0);
    EXPECT_NEAR(relativeLuminance(White), 1.0, 1e-12);
    EXPECT_NEAR(relativeLuminance(Grey), 0.2158605, 1e-6);
    EXPECT_NEAR(relativeLuminance(ShownColour{0, 255, 0}), 0.7152, 1e-12);
    EXPECT_NEAR(saturatedRed(ShownColour{255, 0, 0}), 320.0, 1e-9);
    // Red, but not saturated enough: no red at all for the red threshold.
    EXPECT_EQ(saturatedRed(ShownColour{255, 120, 120}), 0.0);
    EXPECT_EQ(saturatedRed(Black), 0.0);
}

struct FlashCase {
    const char* name;
    // Frame n's colour, for every pixel of a screen that changes as one.
    std::function<ShownColour(int)> colourOf;
    int frames;
    int flashesPerSecond;
    int redFlashesPerSecond;
};

TEST(FlashMeter, CountsTheFlashesOfAWholeScreenInAnySecond) {
    const FlashCase cases[] = {
        // Black and white in turn: thirty changes a second, fifteen flashes.
        {"black and white at 15 Hz", [](int n) { return n % 2 ? White : Black; }, 60, 15, 0},
        // Four frames of each: eight changes fit in a second, four flashes.
        {"black and white at 4 Hz", [](int n) { return n / 4 % 2 ? White : Black; }, 60, 4, 0},
        // A change of 5% of the luminance is no flash.
        {"dim flicker", [](int n) { return grey(n % 2 ? 128 : 121); }, 60, 0, 0},
        // Both states above 0.80: too bright to count.
        {"bright flicker", [](int n) { return grey(n % 2 ? 255 : 238); }, 60, 0, 0},
        // A swell by a fifth of the luminance and back: however slow, its
        // rise and fall past a tenth fall within a second, one flash.
        {"slow swell", [](int n) { return grey(n < 30 ? 4 * n : 4 * (60 - n)); }, 60, 1, 0},
        // The same swell kept under a tenth: none.
        {"gentle swell", [](int n) { return grey(n < 30 ? 60 + n : 120 - n); }, 60, 0, 0},
        // Saturated red on and off: a red flash as well as a general one.
        {"red at 5 Hz",
         [](int n) {
             return n / 3 % 2 ? ShownColour{255, 0, 0} : Black;
         },
         60, 5, 5},
        {"still", [](int) { return Grey; }, 60, 0, 0},
    };
    for (const FlashCase& c : cases) {
        const FlashFigures figures = measured(c.frames, 16, [&c](int n, std::size_t) { return c.colourOf(n); });
        EXPECT_EQ(figures.flashesPerSecond, c.flashesPerSecond) << c.name;
        EXPECT_EQ(figures.redFlashesPerSecond, c.redFlashesPerSecond) << c.name;
        EXPECT_EQ(figures.frames, c.frames) << c.name;
    }
}

// Over a quarter of the screen counts, a quarter or less does not; a patch
// too small for the screen's count still shows as pixels over the limit.
TEST(FlashMeter, AFlashCountsForTheScreenOnlyOverAQuarterOfIt) {
    const auto patch = [](std::size_t size) {
        return [size](int n, std::size_t i) { return i < size && n % 2 ? White : Black; };
    };
    const FlashFigures third = measured(30, 12, patch(4));
    EXPECT_EQ(third.flashesPerSecond, 14);
    EXPECT_NEAR(third.largestArea, 4.0 / 12, 1e-12);
    EXPECT_NEAR(third.swing, 1.0, 1e-6);
    const FlashFigures quarter = measured(30, 12, patch(3));
    EXPECT_EQ(quarter.flashesPerSecond, 0);
    EXPECT_NEAR(quarter.overLimitArea, 3.0 / 12, 1e-12);
    EXPECT_NEAR(quarter.largestFrameChange, 3.0 / 12, 1e-6);
}

// A pixel that changes a little every frame in one direction is followed
// from where it last turned: its creep adds up to one change, not none.
TEST(FlashMeter, ASlowCreepCountsOnceItHasGoneATenth) {
    const FlashFigures creep =
        measured(40, 4, [](int n, std::size_t) { return grey(n < 20 ? 90 + 3 * n : 150 - 3 * (n - 20)); });
    EXPECT_GT(creep.largestArea, 0.25);
    EXPECT_LT(creep.largestFrameChange, 0.02);
}

}  // namespace
