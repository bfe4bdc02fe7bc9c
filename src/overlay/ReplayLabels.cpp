/*
 * Turns the last ReplayView given to show() into a one-line panel at the top left and, once the
 * recording has ended, a second panel in the middle of the screen. Text and panel sizes are worked
 * out anew at each paint, so a new view shows at the next one without any further call. While no
 * view is set, the overlay is hidden and paint does nothing.
 */
#include "overlay/ReplayLabels.h"

#include "board/Geometry.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr Ticks SecondsPerMinute = 60;
// Top left, over the board's frame, where it hides the least of the game.
constexpr int PanelLeft = 4;
constexpr int PanelTop = 4;
constexpr int Padding = 5;

}  // namespace

std::string minutesAndSeconds(Ticks ms) {
    const Ticks seconds = ms / TicksPerSecond;
    // The longest result is ten digits, a colon, two digits and the terminator, 14 bytes, so 16
    // are enough.
    char text[16];
    // Minutes are not carried into hours: 190 seconds read "3:10" and 3700 seconds read "61:40".
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / SecondsPerMinute),
                  static_cast<unsigned>(seconds % SecondsPerMinute));
    return text;
}

std::string replayLabelText(const ReplayView& view) {
    std::string text = "REPLAY " + minutesAndSeconds(view.watchedMs) + " / " + minutesAndSeconds(view.totalMs);
    // An ended replay returns here, so a view that is also paused or sped up still reads only
    // ENDED. Paused and speed can stand together: "PAUSED  x4".
    if (view.ended) return text + "  ENDED";
    if (view.paused) text += "  PAUSED";
    if (view.speed != 1) text += "  x" + std::to_string(view.speed);
    return text;
}

std::string replayEndHint() { return keyWord(KeyCommand::Menu) + " closes the window"; }

namespace {

constexpr const char* EndTitle = "END OF THE REPLAY";
constexpr int EndPadding = 12;
constexpr int EndLineGap = 4;

// The game stands still on its last recorded frame: the sign says so.
void paintEndSign(SDL_Surface* presented) {
    const std::string endHint = replayEndHint();
    const int titleHeight = overlayLineHeight(FontStyle::Title);
    // The wider of the two lines sets the width, each measured in the style it is drawn in.
    const int width =
        std::max(overlayTextWidth(EndTitle, FontStyle::Title), overlayTextWidth(endHint)) + 2 * EndPadding;
    const int height = titleHeight + EndLineGap + overlayLineHeight() + 2 * EndPadding;
    const int top = ScreenHeight / 2 - height / 2;
    drawOverlayPanel(presented, makeRect(ScreenWidth / 2 - width / 2, top, width, height));
    drawCentredOverlayText(presented, ScreenWidth / 2, top + EndPadding, EndTitle, overlaycolour::Lit,
                           FontStyle::Title);
    drawCentredOverlayText(presented, ScreenWidth / 2, top + EndPadding + titleHeight + EndLineGap, endHint,
                           overlaycolour::Text);
}

}  // namespace

void ReplayLabels::paint(SDL_Surface* presented) const {
    // view_ is dereferenced below, so this test must stay first even though shown() already
    // reports an empty view as hidden.
    if (!view_) return;
    const std::string text = replayLabelText(*view_);
    const int width = overlayTextWidth(text, FontStyle::Bold) + 2 * Padding;
    const int height = overlayLineHeight(FontStyle::Bold) + 2 * Padding;
    drawOverlayPanel(presented, makeRect(PanelLeft, PanelTop, width, height));
    drawOverlayText(presented, PanelLeft + Padding, PanelTop + Padding, text, overlaycolour::Lit, FontStyle::Bold);
    if (view_->ended) paintEndSign(presented);
}

ReplayLabels& replayLabels() {
    static ReplayLabels labels;
    return labels;
}
