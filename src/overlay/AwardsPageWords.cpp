#include "overlay/AwardsPageWords.h"

#include "achievements/AchievementScreen.h"
#include "achievements/IndexPageBoxes.h"
#include "base/Singletons.h"
#include "gfx/Rgb565.h"
#include "gfx/SurfaceHandle.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"
#include "overlay/PictureTouchUp.h"

#include <cstdint>

namespace {

// Where the page's picture letters an entry's two lines, from the entry's
// top: the lines' left edge and tops, and the rows and columns they ink
// (their shadow and descenders included), which the glass behind fills
// again. The glass is one colour across each row, read at GlassColumn.
constexpr int WordsLeft = 74;
constexpr int FirstLineTop = 26;
constexpr int SecondLineTop = 39;
constexpr int WordsFromRow = 21;
constexpr int WordsToRow = 52;
constexpr int WordsFromColumn = 72;
constexpr int WordsToColumn = 220;
constexpr int GlassColumn = 70;
// A locked button goes this far towards the shade, and its "OPEN STORY"
// band, rows from the entry's top, gives way to "LOCKED".
constexpr int LockedShadeLevel = 40;
constexpr int BandFromRow = 29;
constexpr int BandToRow = 43;
constexpr int BandInset = 12;
constexpr int BandEdgeColumn = 6;
constexpr int LockedTextTop = 31;
constexpr const char* LockedText = "LOCKED";

void drawLabel(SDL_Surface* page, int x, int y, const std::string& text) {
    letterLikeThePicture(page, x, y, text, overlaycolour::TextDim, GlassColumn);
}

void rewordEntry(SDL_Surface* page, int entry) {
    const int top = AchievementEntryBoxes[entry].top;
    fillWithRowGlass(
        page,
        makeRect(WordsFromColumn, top + WordsFromRow, WordsToColumn - WordsFromColumn, WordsToRow - WordsFromRow + 1),
        GlassColumn);
    drawLabel(page, WordsLeft, top + FirstLineTop, awardsEntryFirstLine());
    drawLabel(page, WordsLeft, top + SecondLineTop, awardsEntrySecondLine(AchievementTotal[entry]));
}

std::uint16_t lockedPixel(std::uint16_t pixel) { return mixedColour(pixel, overlaycolour::Shade, LockedShadeLevel); }

void lockEntry(SDL_Surface* page, int entry) {
    const AchievementEntryBox& box = AchievementEntryBoxes[entry];
    for (int y = box.top; y <= box.bottom; ++y) {
        const bool band = y >= box.top + BandFromRow && y <= box.top + BandToRow;
        const std::uint16_t edge = pixelOf(page, box.left + BandEdgeColumn, y);
        for (int x = box.left; x <= box.right; ++x) {
            const bool inBand = band && x >= box.left + BandInset && x <= box.right - BandInset;
            std::uint16_t* pixel = pixelAt(page, x, y);
            *pixel = lockedPixel(inBand ? edge : *pixel);
        }
    }
    drawCentredOverlayText(page, (box.left + box.right + 1) / 2, box.top + LockedTextTop, LockedText,
                           overlaycolour::TextDim, FontStyle::SmallBold);
}

// The page's picture with the words put right, in a copy of its own.
SurfaceHandle correctedPage(const SDL_Surface* background, const UnlockFlags& unlocked) {
    SurfaceHandle page = pictureAsDrawn(background);
    if (!page) return page;
    for (int entry = 0; entry < AchievementCount; ++entry) {
        rewordEntry(page.get(), entry);
        if (unlocked[static_cast<std::size_t>(entry)] == 0) lockEntry(page.get(), entry);
    }
    return page;
}

}  // namespace

std::string awardsEntryFirstLine() { return "Reach a total score"; }

std::string awardsEntrySecondLine(int total) { return "of " + std::to_string(total) + " points."; }

bool AwardsPageWords::shown() const {
    const AchievementScreen& awards = achievementScreen();
    return awards.visible != 0 && awards.page == 0 && awards.background != nullptr;
}

void AwardsPageWords::paint(SDL_Surface* presented) const {
    const AchievementScreen& awards = achievementScreen();
    const SDL_Surface* background = awards.background.get();
    if (background == nullptr || !rgb565::isRgb565(background) || !rgb565::isRgb565(presented)) return;
    // Only where the presented image still shows the page's own picture: the
    // cursor and the close mark drawn over it stay on top.
    const SurfaceHandle corrected = correctedPage(background, awards.unlocked);
    if (corrected) paintWherePictureShows(presented, background, corrected.get(), 0, 0);
}

AwardsPageWords& awardsPageWords() {
    static AwardsPageWords words;
    return words;
}
