#include "overlay/CalmFlashes.h"

#include "base/FrameRate.h"
#include "base/ShellState.h"
#include "board/Layout.h"
#include "game/Game.h"
#include "gfx/PixelEffects.h"
#include "gfx/Rgb565.h"
#include "overlay/OverlayColours.h"
#include "overlay/PictureTouchUp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr double Pi = 3.14159265358979323846;
// Frames come one interval of the frame timer apart: the calm light counts
// them rather than reading a clock, so that a replay hears nothing of it.
constexpr double FrameMs = static_cast<double>(TicksPerSecond / FramesPerSecond);

// A round's glow: mint, the HUD's own light, at most this strong, on what
// the flash lights (the walls stay dark, as under the flash).
constexpr std::uint16_t RoundGlowColour = overlaycolour::Lit;
constexpr int RoundGlowPeak = 12;

// The disc's rings: the sun's warm light, this far apart, each moving out
// by one spacing in this long, at most this strong, faded in at first.
constexpr std::uint16_t DiscGlowColour = overlayColour(cabinet::WarmCore);
constexpr double DiscRingSpacing = 20;
constexpr double DiscRingPeriodMs = 4000;
constexpr int DiscGlowPeak = 16;
constexpr double DiscFadeInMs = 1500;
// The disc's outermost points lie half a pixel past its radius.
constexpr int DiscReach = TitleDiscRadius + 1;

double msOfFrame(int frame) { return frame * FrameMs; }

int level(double strength) { return static_cast<int>(std::lround(strength)); }

}  // namespace

int roundGlowLevel(int frame) {
    const double progress = std::clamp(msOfFrame(frame) / FlashLengthMs, 0.0, 1.0);
    const double swell = std::sin(Pi * progress);
    return level(RoundGlowPeak * swell * swell);
}

int discGlowLevel(int radius, int frame) {
    const double ms = msOfFrame(frame);
    const double wave = 0.5 + 0.5 * std::cos(2 * Pi * (radius / DiscRingSpacing - ms / DiscRingPeriodMs));
    const double fadeIn = std::min(1.0, ms / DiscFadeInMs);
    return level(DiscGlowPeak * wave * fadeIn);
}

void CalmFlashes::keep(const SDL_Surface* frame, KeptFrame& into) {
    into.width = frame->w;
    into.height = frame->h;
    into.pixels.resize(static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(frame->h));
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch;
        std::memcpy(&into.pixels[static_cast<std::size_t>(y * frame->w)], row,
                    static_cast<std::size_t>(frame->w) * sizeof(std::uint16_t));
    }
}

void CalmFlashes::beforeFlash(const SDL_Surface* frame, FlashKind kind) {
    keptThisFrame_ = flashesReduced() && frame != nullptr && rgb565::isRgb565(frame) && SDL_MUSTLOCK(frame) == 0;
    if (!keptThisFrame_) return;
    keep(frame, before_);
    kind_ = kind;
}

void CalmFlashes::afterFlash(const SDL_Surface* frame) {
    if (keptThisFrame_) keep(frame, after_);
}

void CalmFlashes::frameComposed() {
    const bool kept = keptThisFrame_;
    keptThisFrame_ = false;
    if (!kept) {
        showing_ = false;
        return;
    }
    const bool sameEffect = showing_ && shownKind_ == kind_ && shownEnd_ == flashEnd;
    frame_ = sameEffect ? frame_ + 1 : 0;
    shownKind_ = kind_;
    shownEnd_ = flashEnd;
    showing_ = true;
    ++calmFrames_;
}

bool CalmFlashes::shown() const { return showing_ && flashesReduced(); }

bool CalmFlashes::keptFits(const SDL_Surface* presented) const {
    return presented != nullptr && rgb565::isRgb565(presented) && SDL_MUSTLOCK(presented) == 0 &&
           presented->w == before_.width && presented->h == before_.height && after_.width == before_.width &&
           after_.height == before_.height;
}

void CalmFlashes::paint(SDL_Surface* presented) const {
    if (!keptFits(presented)) return;
    if (shownKind_ == FlashKind::TitleDisc) paintTitleDisc(presented);
    else paintRoundEnd(presented);
}

// A pixel the frame still shows as the flash left it goes back to how it
// was, lit by the glow if the flash lit it; any other the frame drew after.
void CalmFlashes::paintRoundEnd(SDL_Surface* presented) const {
    const int glow = roundGlowLevel(frame_);
    for (int y = 0; y < presented->h; ++y) {
        std::uint16_t* pixel = pixelAt(presented, 0, y);
        for (int x = 0; x < presented->w; ++x, ++pixel) {
            if (*pixel != after_.at(x, y)) continue;
            const std::uint16_t was = before_.at(x, y);
            *pixel = isBrightPixel565(was) ? mixedColour(was, RoundGlowColour, glow) : was;
        }
    }
}

// The disc's area as it was, under rings of light by the distance from its
// centre; the points just past its edge that the disc reaches go back too.
void CalmFlashes::paintTitleDisc(SDL_Surface* presented) const {
    std::array<int, TitleDiscRadius + 1> glow{};
    for (int ring = 0; ring <= TitleDiscRadius; ++ring)
        glow[static_cast<std::size_t>(ring)] = discGlowLevel(ring, frame_);
    const int top = std::max(0, TitleDiscY - DiscReach);
    const int bottom = std::min(presented->h - 1, TitleDiscY + DiscReach);
    const int left = std::max(0, TitleDiscX - DiscReach);
    const int right = std::min(presented->w - 1, TitleDiscX + DiscReach);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            std::uint16_t* pixel = pixelAt(presented, x, y);
            if (*pixel != after_.at(x, y)) continue;
            const std::uint16_t was = before_.at(x, y);
            const int ring = static_cast<int>(std::lround(std::hypot(x - TitleDiscX, y - TitleDiscY)));
            *pixel =
                ring <= TitleDiscRadius ? mixedColour(was, DiscGlowColour, glow[static_cast<std::size_t>(ring)]) : was;
        }
    }
}

CalmFlashes& calmFlashes() {
    static CalmFlashes calm;
    return calm;
}
