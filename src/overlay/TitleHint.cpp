#include "overlay/TitleHint.h"

#include "achievements/AchievementScreen.h"
#include "base/Singletons.h"
#include "board/Geometry.h"
#include "menu/Menu.h"
#include "overlay/HelpOverlay.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <string>

namespace {

// On the open floor between the title's disc and its menu.
constexpr int HintTop = 414;
constexpr int Padding = 6;

}  // namespace

std::string titleHintText() {
    return keyLabel(KeyCommand::Tutorial) + ": FIRST STEPS   " + keyLabel(KeyCommand::Help) + ": HOW TO PLAY";
}

bool TitleHint::shown() const {
    const Menu& m = menu();
    return m.page() == MenuPage::Title && !helpOverlay().shown();
}

void TitleHint::paint(SDL_Surface* presented) const {
    const std::string text = titleHintText();
    const int width = overlayTextWidth(text, FontStyle::Bold) + 2 * Padding;
    const int height = overlayLineHeight(FontStyle::Bold) + Padding;
    drawOverlayPanel(presented, makeRect(ScreenWidth / 2 - width / 2, HintTop, width, height));
    drawCentredOverlayText(presented, ScreenWidth / 2, HintTop + Padding / 2, text, overlaycolour::Lit,
                           FontStyle::Bold);
}

TitleHint& titleHint() {
    static TitleHint hint;
    return hint;
}
