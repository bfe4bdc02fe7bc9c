/*
 * Measures how much a sequence of frames flashes, in luminance and in saturated red. addFrame
 * turns each pixel into those two values, and follow decides whether either has swung far enough
 * to count as a change. Changes of enough pixels in one frame become a change of the whole screen,
 * and two opposite screen changes make one flash. Separately, each pixel's own luminance changes
 * are timed to find those that flash too often. The first frame only sets the starting values, and
 * frames must come in order of time; the figures keep the worst seen so far.
 */
#include "FlashMeter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// A change of luminance counts from a tenth of the maximum, while the darker
// state is below 0.80; a red change from more than 20.
constexpr float LuminanceStep = 0.1f;
constexpr float DarkerBelow = 0.8f;
constexpr float RedStep = 20.0f;
// Lets red use the same follow as luminance: every value is below infinity, so the test of the
// darker state always passes.
constexpr float NoDarkerLimit = std::numeric_limits<float>::infinity();
constexpr double SaturatedRedShare = 0.8;
constexpr double RedScale = 320;
constexpr std::uint32_t SecondMs = 1000;
// A pixel of its own over the limit: this many changes within a second.
constexpr std::size_t ChangesOverLimit = 2 * (FlashMeter::MostFlashesASecond + 1);

// The sRGB component, 0 to 255, in linear light.
const std::array<double, 256>& linearComponents() {
    // Built once, at the first call, so that converting a pixel costs lookups and not a power for
    // each component. Components 0 to 10 take the straight part (10 / 255 is 0.039), 11 and up the
    // curve.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            made[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return made;
    }();
    return table;
}

}  // namespace

double relativeLuminance(ShownColour colour) {
    const std::array<double, 256>& linear = linearComponents();
    return 0.2126 * linear[colour.r] + 0.7152 * linear[colour.g] + 0.0722 * linear[colour.b];
}

// 0 unless red holds at least 0.8 of the linear light; pure red gives 320. The test of the sum
// keeps black from dividing by zero.
double saturatedRed(ShownColour colour) {
    const std::array<double, 256>& linear = linearComponents();
    const double r = linear[colour.r];
    const double g = linear[colour.g];
    const double b = linear[colour.b];
    const double sum = r + g + b;
    if (sum <= 0 || r / sum < SaturatedRedShare) return 0;
    return std::max(0.0, (r - g - b) * RedScale);
}

FlashMeter::FlashMeter(std::size_t pixels)
    : pixels_(pixels),
      light_(pixels),
      red_(pixels),
      lastLight_(pixels),
      pixelChanges_(pixels * ChangesOverLimit),
      pixelChangeCount_(pixels),
      overLimit_(pixels) {}

int FlashMeter::follow(Track& track, float value, float step, float darkerBelow) {
    switch (track.direction) {
        case 0:
            if (value - track.low >= step && track.low < darkerBelow) break;
            if (track.high - value >= step && value < darkerBelow) break;
            track.low = std::min(track.low, value);
            track.high = std::max(track.high, value);
            return 0;
        case 1:
            if (value > track.extreme) track.extreme = value;
            if (track.extreme - value < step || value >= darkerBelow) return 0;
            break;
        default:
            if (value < track.extreme) track.extreme = value;
            if (value - track.extreme < step || track.extreme >= darkerBelow) return 0;
            break;
    }
    // Asking for the step alone is enough: a value that fell below the limit and also lies a step
    // above low would already have passed the first test.
    const bool rising = track.direction == 0 ? value - track.low >= step : track.direction < 0;
    track.direction = rising ? 1 : -1;
    track.extreme = value;
    return track.direction;
}

// Repeated changes in one direction count once, so the kept ones alternate and two make a flash. A
// change exactly 1000 ms old is outside the second; five changes inside it are two flashes.
void FlashMeter::ScreenCount::add(std::uint32_t ms, int direction) {
    if (direction == lastDirection) return;
    lastDirection = direction;
    changes.push_back(ms);
    const auto inTheSecond =
        std::count_if(changes.begin(), changes.end(), [ms](std::uint32_t at) { return ms - at < SecondMs; });
    mostInASecond = std::max(mostInASecond, static_cast<int>(inTheSecond / 2));
}

// Keeps each pixel's latest changes in a ring of ChangesOverLimit times. A pixel once over the
// limit stays marked, so overLimitCount_ counts it a single time.
void FlashMeter::notePixelChange(std::size_t index, std::uint32_t ms) {
    std::uint32_t* changes = &pixelChanges_[index * ChangesOverLimit];
    std::size_t& count = pixelChangeCount_[index];
    changes[count % ChangesOverLimit] = ms;
    ++count;
    if (count < ChangesOverLimit || overLimit_[index]) return;
    // The oldest of the last changes kept is the next to be written over.
    const std::uint32_t oldest = changes[count % ChangesOverLimit];
    if (ms - oldest < SecondMs) {
        overLimit_[index] = true;
        ++overLimitCount_;
    }
}

void FlashMeter::followPixel(std::size_t index, std::uint32_t ms, ShownColour colour, FrameChanges& light,
                             FrameChanges& red) {
    const auto luminance = static_cast<float>(relativeLuminance(colour));
    const auto redValue = static_cast<float>(saturatedRed(colour));
    if (figures_.frames == 0) {
        light_[index] = Track{luminance, luminance, luminance, 0};
        red_[index] = Track{redValue, redValue, redValue, 0};
        lastLight_[index] = luminance;
        return;
    }
    light.frameChange += std::fabs(luminance - lastLight_[index]);
    lastLight_[index] = luminance;
    // Copied first because follow overwrites the extreme, and the swing is measured from the peak
    // or trough that the value left.
    const Track before = light_[index];
    const int lightChange = follow(light_[index], luminance, LuminanceStep, DarkerBelow);
    if (lightChange != 0) {
        (lightChange > 0 ? light.rising : light.falling) += 1;
        const float from = before.direction != 0 ? before.extreme : (lightChange > 0 ? before.low : before.high);
        light.swing += std::fabs(luminance - from);
        notePixelChange(index, ms);
    }
    const int redChange = follow(red_[index], redValue, RedStep, NoDarkerLimit);
    if (redChange != 0) (redChange > 0 ? red.rising : red.falling) += 1;
}

// Only the larger of the two directions is held against the share, so pixels that rise and pixels
// that fall do not add up to a screen change.
void FlashMeter::noteScreenChange(std::uint32_t ms, const FrameChanges& changes, ScreenCount& count) {
    const std::size_t most = std::max(changes.rising, changes.falling);
    if (static_cast<double>(most) > ScreenShare * static_cast<double>(pixels_))
        count.add(ms, changes.rising >= changes.falling ? 1 : -1);
}

void FlashMeter::addFrame(std::uint32_t ms, const std::vector<ShownColour>& pixels) {
    if (pixels.size() != pixels_) return;
    FrameChanges light;
    FrameChanges red;
    for (std::size_t i = 0; i < pixels_; ++i) followPixel(i, ms, pixels[i], light, red);
    if (figures_.frames > 0) {
        const double share = static_cast<double>(std::max(light.rising, light.falling)) / static_cast<double>(pixels_);
        if (share > figures_.largestArea) {
            figures_.largestArea = share;
            // The mean swing of all pixels that changed, in either direction, in the frame with
            // the largest area.
            figures_.swing = light.swing / static_cast<double>(light.rising + light.falling);
        }
        figures_.largestFrameChange =
            std::max(figures_.largestFrameChange, light.frameChange / static_cast<double>(pixels_));
        noteScreenChange(ms, light, screenLight_);
        noteScreenChange(ms, red, screenRed_);
        figures_.flashesPerSecond = screenLight_.mostInASecond;
        figures_.redFlashesPerSecond = screenRed_.mostInASecond;
        figures_.overLimitArea = static_cast<double>(overLimitCount_) / static_cast<double>(pixels_);
    }
    ++figures_.frames;
}
