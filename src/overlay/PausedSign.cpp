/*
 * Draws a panel in the middle of the screen with a title and a hint under it, sized anew at each
 * paint from the measured text. Whether it shows is worked out at each call from the pause state,
 * the help and the other overlays, so nothing has to switch it on or off.
 */
#include "overlay/PausedSign.h"

#include "base/ShellState.h"
#include "board/Geometry.h"
#include "overlay/HelpOverlay.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayStack.h"
#include "overlay/OverlayText.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* SignText = "PAUSED";
constexpr int Padding = 12;
constexpr int LineGap = 4;
constexpr int CentreX = ScreenWidth / 2;
constexpr int CentreY = ScreenHeight / 2;

}  // namespace

std::string pausedSignHint() { return "PRESS " + keyLabel(KeyCommand::Pause) + " TO GO ON"; }

// An overlay that stands the game still (the help, a card of the lessons)
// says itself why; the sign is for the other pauses.
bool PausedSign::shown() const { return gamePaused() && !helpOverlay().shown() && !overlaysWantPause(); }

void PausedSign::paint(SDL_Surface* presented) const {
    const std::string goOn = pausedSignHint();
    const int titleHeight = overlayLineHeight(FontStyle::Title);
    // The wider line sets the width, as the hint grows with the key's label.
    const int width = std::max(overlayTextWidth(SignText, FontStyle::Title), overlayTextWidth(goOn)) + 2 * Padding;
    // With a title line of 40 and a regular line of 20 the panel is 40 + 4 + 20 + 24 = 88 high,
    // and its top lies 44 above the centre.
    const int height = titleHeight + LineGap + overlayLineHeight() + 2 * Padding;
    const int top = CentreY - height / 2;
    drawOverlayPanel(presented, makeRect(CentreX - width / 2, top, width, height));
    drawCentredOverlayText(presented, CentreX, top + Padding, SignText, overlaycolour::Lit, FontStyle::Title);
    drawCentredOverlayText(presented, CentreX, top + Padding + titleHeight + LineGap, goOn, overlaycolour::Text);
}

PausedSign& pausedSign() {
    static PausedSign sign;
    return sign;
}
