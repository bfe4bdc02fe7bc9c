/*
 * Turns the view last handed to show() into one line of text on a panel fitted to that text. The
 * view is the only state: while it is empty nothing is painted, and each call of show() replaces
 * it whole.
 */
#include "overlay/ReplayLabels.h"

#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <cstdio>

namespace {

constexpr Ticks SecondsPerMinute = 60;
// Top left, over the board's frame, where it hides the least of the game.
constexpr int PanelLeft = 4;
constexpr int PanelTop = 4;
constexpr int Padding = 5;

}  // namespace

// Minutes are not carried into hours: 190 seconds give 190 / 60 = 3 and 190 % 60 = 10, so "3:10",
// while 3600 seconds give "60:00".
std::string minutesAndSeconds(Ticks ms) {
    const Ticks seconds = ms / TicksPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / SecondsPerMinute),
                  static_cast<unsigned>(seconds % SecondsPerMinute));
    return text;
}

std::string replayLabelText(const ReplayView& view) {
    std::string text = "REPLAY " + minutesAndSeconds(view.watchedMs) + " / " + minutesAndSeconds(view.totalMs);
    if (view.paused) text += "  PAUSED";
    if (view.speed != 1) text += "  x" + std::to_string(view.speed);
    return text;
}

void ReplayLabels::paint(SDL_Surface* presented) const {
    // The view is dereferenced below, so a paint after hide() has to stop here.
    if (!view_) return;
    const std::string text = replayLabelText(*view_);
    const int width = overlayTextWidth(text, FontStyle::Bold) + 2 * Padding;
    const int height = overlayLineHeight(FontStyle::Bold) + 2 * Padding;
    drawOverlayPanel(presented, makeRect(PanelLeft, PanelTop, width, height));
    drawOverlayText(presented, PanelLeft + Padding, PanelTop + Padding, text, overlaycolour::Lit, FontStyle::Bold);
}

ReplayLabels& replayLabels() {
    static ReplayLabels labels;
    return labels;
}
