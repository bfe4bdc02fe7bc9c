#include "overlay/HelpPainter.h"

#include "base/Singletons.h"
#include "board/Geometry.h"
#include "bonus/BonusBar.h"
#include "game/Game.h"
#include "overlay/HelpPages.h"
#include "overlay/HelpPicturePainter.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The panel covers nearly the whole board; text keeps a margin inside it.
constexpr Rect HelpPanel = makeRect(8, 8, ScreenWidth - 16, ScreenHeight - 16);
constexpr int Margin = 16;
constexpr int Left = HelpPanel.x + Margin;
constexpr int Right = HelpPanel.x + HelpPanel.w - Margin;
constexpr int TitleTop = HelpPanel.y + 12;
constexpr int BodyTop = TitleTop + 36;
// Key rows: the key in a column of its own, what it does beside it; a long
// key name wraps inside its column.
constexpr int KeyColumn = 112;
constexpr int KeyGap = 6;
// Bonus rows: the bonus's picture, its words beside it.
constexpr int PictureSide = 55;
constexpr int PictureGap = 10;
constexpr int BonusRowGap = 8;
constexpr int HeadingGap = 6;
// Picture rows: the picture, and its notes beside it; a picture without
// notes stands in the page's middle.
constexpr int NoteGap = 12;
constexpr int NoteLabelWidth = 14;
constexpr int NoteGapBelow = 6;
constexpr int PictureRowGap = 8;
constexpr int RowGap = 3;
constexpr int FooterTop = HelpPanel.y + HelpPanel.h - 44;
constexpr int CentreX = ScreenWidth / 2;

// Draws lines from y down; returns the y under them.
int drawLines(SDL_Surface* target, int x, int y, const std::vector<std::string>& lines, std::uint16_t colour) {
    for (const std::string& line : lines) {
        drawOverlayText(target, x, y, line, colour);
        y += overlayLineHeight();
    }
    return y;
}

int drawHeading(SDL_Surface* target, const HelpRow& row, int y) {
    // A heading that opens the page starts right at BodyTop with no gap above it; a later one
    // given y 100 is drawn at 106.
    const int top = y == BodyTop ? y : y + HeadingGap;
    drawOverlayText(target, Left, top, row.label, overlaycolour::Lit, FontStyle::Bold);
    return top + overlayLineHeight(FontStyle::Bold);
}

int drawText(SDL_Surface* target, const HelpRow& row, int y) {
    return drawLines(target, Left, y, wrapOverlayText(row.text, Right - Left), overlaycolour::Text) + RowGap;
}

int drawKey(SDL_Surface* target, const HelpRow& row, int y) {
    const std::vector<std::string> label = wrapOverlayText(row.label, KeyColumn - KeyGap, FontStyle::Bold);
    int labelBottom = y;
    for (const std::string& line : label) {
        drawOverlayText(target, Left, labelBottom, line, row.labelColour, FontStyle::Bold);
        labelBottom += overlayLineHeight(FontStyle::Bold);
    }
    const int x = Left + KeyColumn;
    const int textBottom = drawLines(target, x, y, wrapOverlayText(row.text, Right - x), overlaycolour::Text);
    return std::max(labelBottom, textBottom) + RowGap;
}

// The bonus bar's own picture of the kind, as the game shows it.
void drawBonusPicture(SDL_Surface* target, int kind, int y) {
    SDL_Surface* picture = game().bonusBar.pictures[static_cast<std::size_t>(kind - 1)].get();
    if (picture == nullptr || target == nullptr) return;
    SDL_Rect where{static_cast<Sint16>(Left), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture, nullptr, target, &where);
}

int drawBonus(SDL_Surface* target, const HelpRow& row, int y) {
    drawBonusPicture(target, row.bonusKind, y);
    const int x = Left + PictureSide + PictureGap;
    drawOverlayText(target, x, y, row.label, overlaycolour::Lit, FontStyle::Bold);
    const int textTop = y + overlayLineHeight(FontStyle::Bold);
    const int bottom = drawLines(target, x, textTop, wrapOverlayText(row.text, Right - x), overlaycolour::Text);
    // A short text must not let the next row run into the picture: words ending at y + 30 still
    // give y + 55 + 8 = y + 63, while words ending at y + 70 give y + 78.
    return std::max(bottom, y + PictureSide) + BonusRowGap;
}

// The notes from x: each its label (a step's number) and its words.
int drawNotes(SDL_Surface* target, const std::vector<HelpNote>& notes, int x, int y) {
    for (const HelpNote& note : notes) {
        const int textX = note.label.empty() ? x : x + NoteLabelWidth;
        drawOverlayText(target, x, y, note.label, overlaycolour::Lit, FontStyle::Bold);
        y = drawLines(target, textX, y, wrapOverlayText(note.text, Right - textX), overlaycolour::Text) + NoteGapBelow;
    }
    return y;
}

int drawPicture(SDL_Surface* target, const HelpRow& row, int y) {
    const HelpScene& scene = helpScene(row.picture);
    const int left = row.notes.empty() ? CentreX - scene.width / 2 : Left;
    paintHelpPicture(target, row.picture, left, y);
    const int notesBottom = drawNotes(target, row.notes, left + scene.width + NoteGap, y);
    return std::max(notesBottom, y + scene.height) + PictureRowGap;
}

int drawRow(SDL_Surface* target, const HelpRow& row, int y) {
    switch (row.kind) {
        case HelpRowKind::Heading: return drawHeading(target, row, y);
        case HelpRowKind::Text: return drawText(target, row, y);
        case HelpRowKind::Key: return drawKey(target, row, y);
        case HelpRowKind::Bonus: return drawBonus(target, row, y);
        case HelpRowKind::Picture: return drawPicture(target, row, y);
    }
    return y;
}

void drawFooter(SDL_Surface* target, int index, int count) {
    const std::string number = std::to_string(index + 1) + "/" + std::to_string(count);
    drawCentredOverlayText(target, CentreX, FooterTop, number, overlaycolour::Lit, FontStyle::Bold);
    const std::uint16_t back = index > 0 ? overlaycolour::Text : overlaycolour::TextDim;
    const std::uint16_t on = index + 1 < count ? overlaycolour::Text : overlaycolour::TextDim;
    const HelpFooterWords words = helpFooterWords();
    drawOverlayText(target, Left, FooterTop, words.back, back);
    drawOverlayText(target, Right - overlayTextWidth(words.on), FooterTop, words.on, on);
    drawCentredOverlayText(target, CentreX, FooterTop + overlayLineHeight() + 4, words.closing, overlaycolour::TextDim);
}

// The rows of the page from the body's top; the y under the last of them.
// Without a target nothing is drawn, and the rows are only measured.
int drawRows(SDL_Surface* target, const HelpPage& page) {
    int y = BodyTop;
    for (const HelpRow& row : page.rows) y = drawRow(target, row, y);
    return y;
}

}  // namespace

void paintHelpPage(SDL_Surface* presented, int index, int count) {
    if (index < 0 || index >= helpPageCount()) return;
    const HelpPage page = helpPage(index);
    drawOverlayPanel(presented, HelpPanel);
    drawCentredOverlayText(presented, CentreX, TitleTop, page.title, overlaycolour::Lit, FontStyle::Title);
    drawRows(presented, page);
    drawFooter(presented, index, count);
}

bool helpPageFits(int index) {
    if (index < 0 || index >= helpPageCount()) return false;
    return drawRows(nullptr, helpPage(index)) <= FooterTop;
}
