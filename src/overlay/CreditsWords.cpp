#include "overlay/CreditsWords.h"

#include "base/Singletons.h"
#include "board/Layout.h"
#include "menu/Menu.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"
#include "overlay/PictureTouchUp.h"

namespace {

// The game is under the MIT licence (LICENSE).
constexpr const char* Licence = "MIT licence";

// Inside the credits picture: the home on the line of its "VORN", up to a
// gap before the BACK button; the version and the licence under the button,
// ending at its right edge, on the lines of the picture's last two (which
// step 12 rows). The glass is read where no words stand.
constexpr int BackLeft = MenuItemLeft[QuitItem - NewGameItem];
constexpr int HomeLeft = 96;
constexpr int HomeTop = 17;
constexpr int HomeGap = 8;
constexpr int HomeWidth = BackLeft - HomeGap - HomeLeft;
constexpr int FactsRight = BackLeft + MenuItemSize;
constexpr int FactsTop = 73;
constexpr int FactsLineStep = 12;
constexpr int GlassColumn = BackLeft - 20;

constexpr std::string_view Schemes[] = {"https://", "http://"};

void letterRightAligned(SDL_Surface* panel, int right, int y, const std::string& text) {
    letterLikeThePicture(panel, right - overlayTextWidth(text, PictureLettering), y, text, overlaycolour::TextDim,
                         GlassColumn);
}

bool letterFacts(SDL_Surface* panel) {
    if (panel->w < FactsRight || panel->h < FactsTop + 2 * FactsLineStep) return false;
    const CreditsFacts facts = creditsFacts();
    const std::string home = shownHome(facts.home, HomeWidth, overlayFont(PictureLettering));
    letterLikeThePicture(panel, HomeLeft, HomeTop, home, overlaycolour::Text, GlassColumn);
    letterRightAligned(panel, FactsRight, FactsTop, facts.version);
    letterRightAligned(panel, FactsRight, FactsTop + FactsLineStep, facts.licence);
    return true;
}

const PictureFix& creditsWithFacts() {
    static const PictureFix fix(letterFacts);
    return fix;
}

}  // namespace

CreditsFacts creditsFacts() { return CreditsFacts{std::string("Version ") + VORN_VERSION, Licence, VORN_HOMEPAGE}; }

std::string shownHome(std::string_view home, int width, const OverlayFont& font) {
    if (font.width(home) <= width) return std::string(home);
    for (const std::string_view scheme : Schemes) {
        if (home.substr(0, scheme.size()) == scheme) home.remove_prefix(scheme.size());
    }
    return fittedText(home, width, font);
}

bool CreditsWords::shown() const { return menu().page() == MenuPage::Credits && menu().creditsPicture != nullptr; }

void CreditsWords::paint(SDL_Surface* presented) const {
    const Menu& m = menu();
    creditsWithFacts().paint(presented, m.creditsPicture.get(), m.x, m.y);
}

CreditsWords& creditsWords() {
    static CreditsWords words;
    return words;
}
