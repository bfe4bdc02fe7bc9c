#include "overlay/AwardsPageWords.h"

#include "achievements/AchievementScreen.h"
#include "achievements/IndexPageBoxes.h"
#include "base/Singletons.h"
#include "gfx/Rgb565.h"
#include "gfx/SurfaceHandle.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"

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
// The page's lettering casts a shadow one pixel down and right, 3/4 dark.
constexpr int ShadowOffset = 1;
constexpr int ShadowLevel = fontsheet::LargestLevel * 3 / 4;
// A locked button goes this far towards the shade, and its "OPEN STORY"
// band, rows from the entry's top, gives way to "LOCKED".
constexpr int LockedShadeLevel = 40;
constexpr int BandFromRow = 29;
constexpr int BandToRow = 43;
constexpr int BandInset = 12;
constexpr int BandEdgeColumn = 6;
constexpr int LockedTextTop = 31;
constexpr const char* LockedText = "LOCKED";

std::uint16_t* pixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch) + x;
}

std::uint16_t pixelOf(const SDL_Surface* surface, int x, int y) {
    return *pixelAt(const_cast<SDL_Surface*>(surface), x, y);
}

void drawLabel(SDL_Surface* page, int x, int y, const std::string& text) {
    const std::uint16_t glass = pixelOf(page, GlassColumn, y);
    drawOverlayText(page, x + ShadowOffset, y + ShadowOffset, text,
                    mixedColour(glass, overlaycolour::Shade, ShadowLevel));
    drawOverlayText(page, x, y, text, overlaycolour::TextDim);
}

void fillWordRows(SDL_Surface* page, int top) {
    for (int y = top + WordsFromRow; y <= top + WordsToRow; ++y) {
        const std::uint16_t glass = pixelOf(page, GlassColumn, y);
        for (int x = WordsFromColumn; x < WordsToColumn; ++x) *pixelAt(page, x, y) = glass;
    }
}

void rewordEntry(SDL_Surface* page, int entry) {
    const int top = AchievementEntryBoxes[entry].top;
    fillWordRows(page, top);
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
                           overlaycolour::TextDim, FontStyle::Bold);
}

// The page's picture with the words put right, in a copy of its own.
SurfaceHandle correctedPage(const SDL_Surface* background, const UnlockFlags& unlocked) {
    SurfaceHandle page(SDL_ConvertSurface(const_cast<SDL_Surface*>(background), background->format, SDL_SWSURFACE));
    if (!page) return page;
    for (int entry = 0; entry < AchievementCount; ++entry) {
        rewordEntry(page.get(), entry);
        if (unlocked[static_cast<std::size_t>(entry)] == 0) lockEntry(page.get(), entry);
    }
    return page;
}

// Only where the presented image still shows the page's own picture: the
// cursor and the close mark drawn over it stay on top.
void paintOver(SDL_Surface* presented, const SDL_Surface* background, const SDL_Surface* corrected) {
    const int width = std::min(presented->w, background->w);
    const int height = std::min(presented->h, background->h);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint16_t page = pixelOf(background, x, y);
            std::uint16_t* shown = pixelAt(presented, x, y);
            if (*shown == page) *shown = pixelOf(corrected, x, y);
        }
    }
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
    const SurfaceHandle corrected = correctedPage(background, awards.unlocked);
    if (!corrected || SDL_MUSTLOCK(presented) != 0) return;
    paintOver(presented, background, corrected.get());
}

AwardsPageWords& awardsPageWords() {
    static AwardsPageWords words;
    return words;
}
