/*
 * Builds the title's key hint from one table of entries and draws it in a panel centred across the
 * screen. Each entry is joined with the name of its key, the entries are broken into lines, and
 * paint fits the panel to the widest line. A new entry in the table needs no change to the layout,
 * since the panel's bottom is fixed and its top moves up with the number of lines.
 */
#include "overlay/TitleHint.h"

#include "base/Singletons.h"
#include "board/Geometry.h"
#include "menu/Menu.h"
#include "overlay/HelpOverlay.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <algorithm>
#include <string>

namespace {

// On the open floor between the title's disc and its menu; more lines grow
// upwards, towards the disc.
constexpr int HintBottom = 434;
constexpr int Padding = 6;
constexpr int ScreenMargin = 4;
constexpr const char* EntryGap = "   ";
constexpr FontStyle HintStyle = FontStyle::Bold;

std::string entryText(const TitleHintEntry& entry) { return keyLabel(entry.command) + ": " + entry.opens; }

}  // namespace

const std::vector<TitleHintEntry>& titleHintEntries() {
    static const std::vector<TitleHintEntry> entries = {
        {KeyCommand::Tutorial, "FIRST STEPS"},
        {KeyCommand::Today, "TODAY'S GAME"},
        {KeyCommand::Help, "HOW TO PLAY"},
        {KeyCommand::Options, "OPTIONS"},
    };
    return entries;
}

std::string titleHintText() {
    std::string text;
    for (const TitleHintEntry& entry : titleHintEntries()) text += (text.empty() ? "" : EntryGap) + entryText(entry);
    return text;
}

std::vector<std::string> titleHintLines(int width) {
    std::vector<std::string> lines;
    for (const TitleHintEntry& entry : titleHintEntries()) {
        const std::string words = entryText(entry);
        const std::string longer = lines.empty() ? words : lines.back() + EntryGap + words;
        // An entry joins the last line if it still fits and otherwise starts a new one. With
        // entries 100 wide, gaps of 10 and a width of 330, three share a line (320) and the
        // fourth, which would make 430, goes below. Entries are never split, so one wider than
        // width stands alone.
        if (!lines.empty() && overlayTextWidth(longer, HintStyle) <= width) lines.back() = longer;
        else lines.push_back(words);
    }
    return lines;
}

bool TitleHint::shown() const {
    const Menu& m = menu();
    return m.page() == MenuPage::Title && !helpOverlay().shown();
}

void TitleHint::paint(SDL_Surface* presented) const {
    // Takes 10 pixels off each side; the padding is added back to the panel below, which leaves
    // the margin of 4 free at both edges of the screen.
    const std::vector<std::string> lines = titleHintLines(ScreenWidth - 2 * (ScreenMargin + Padding));
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, overlayTextWidth(line, HintStyle));
    width += 2 * Padding;
    const int lineHeight = overlayLineHeight(HintStyle);
    // The padding counts once here, half above the text and half below. Two lines of 14 give a
    // height of 34, a top of 400 and a first line at 403.
    const int height = static_cast<int>(lines.size()) * lineHeight + Padding;
    const int top = HintBottom - height;
    drawOverlayPanel(presented, makeRect(ScreenWidth / 2 - width / 2, top, width, height));
    int y = top + Padding / 2;
    for (const std::string& line : lines) {
        drawCentredOverlayText(presented, ScreenWidth / 2, y, line, overlaycolour::Lit, HintStyle);
        y += lineHeight;
    }
}

TitleHint& titleHint() {
    static TitleHint hint;
    return hint;
}
