/*
 * Draws the options page and tells which part of it lies at a point. Both jobs take their places
 * from the same constants and small helpers, so a change of layout moves what is seen and what can
 * be clicked together. Heights come from the fonts' line heights at run time: tabs, heading and
 * rows are laid down from the top, footer and words up from the bottom, and shownRowCount fits the
 * rows in between. The page's state is read here and not changed.
 */
#include "options/OptionsPainter.h"

#include "base/Singletons.h"
#include "board/Geometry.h"
#include "game/Game.h"
#include "gfx/Picture.h"
#include "options/OptionsPage.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"
#include "platform/Settings.h"

#include <algorithm>
#include <string>

namespace {

// Eight pixels of the frame stay free on each side; with Margin added, text begins at x = 8 + 16 =
// 24.
constexpr Rect Panel = makeRect(8, 8, ScreenWidth - 16, ScreenHeight - 16);
constexpr int Margin = 16;
constexpr int Left = Panel.x + Margin;
constexpr int Right = Panel.x + Panel.w - Margin;
constexpr int CentreX = ScreenWidth / 2;
constexpr int TitleTop = Panel.y + 10;
constexpr int TabsTop = TitleTop + 32;
constexpr int TabWidth = 104;
constexpr int TabGap = 8;
constexpr int TabUnderline = 2;
constexpr int TabPadding = 4;
constexpr int HeadingGap = 8;
constexpr int RowGap = 2;
// A row's mark reaches a little past its text on either side.
constexpr int RowMarkPadding = 4;
// Controls: the command, its key, its pad button.
constexpr int KeyColumn = 176;
// The columns bound each other's text: with Left at 24, a label has 176 - 8 - 24 = 144 pixels and
// a key's name 292 - 8 - 176 = 108.
constexpr int PadColumn = 292;
constexpr int ColumnGap = 8;
// Other rows: "<", the value or a level's bar, ">".
constexpr int StepDownX = 182;
// Must stay to the right of the "<" and its click zone, which ends at 182 + 14 = 196.
constexpr int ValueLeft = 198;
constexpr int StepUpX = Right - 8;
constexpr int StepWidth = 14;
constexpr int LevelSegment = 10;
constexpr int LevelSegmentGap = 2;
constexpr int LevelWordGap = 8;
constexpr int FooterGap = 4;
constexpr int WordGap = 6;

int lineHeight() { return overlayLineHeight(); }
int rowHeight() { return lineHeight() + RowGap; }
int tabHeight() { return overlayLineHeight(FontStyle::Bold) + 2 * TabPadding; }
int headingTop() { return TabsTop + tabHeight() + HeadingGap; }
// The heading's line is left free even on tabs that draw no heading, so the rows start at one
// height and shownRowCount need not know the tab.
int rowsTop() { return headingTop() + overlayLineHeight(FontStyle::Bold) + RowGap; }
// Counted up from the panel's foot: two lines, the gap between them and half a margin below.
int footerTop() { return Panel.y + Panel.h - 2 * lineHeight() - FooterGap - Margin / 2; }
// Two lines for the last change's words, or what the chosen command does.
int wordsTop() { return footerTop() - 2 * lineHeight() - WordGap; }
int rowsBottom() { return wordsTop() - WordGap; }

// Centres the tabs as one group. With three tabs it is 3 * 104 + 2 * 8 = 328 wide, so they start
// at CentreX - 164, CentreX - 52 and CentreX + 60.
int tabLeft(int tab) {
    const int all = OptionsTabCount * TabWidth + (OptionsTabCount - 1) * TabGap;
    return CentreX - all / 2 + tab * (TabWidth + TabGap);
}

Rect tabBox(int tab) { return makeRect(tabLeft(tab), TabsTop, TabWidth, tabHeight()); }

// Takes the place on the page, not the index on the tab: with row 3 shown first, row 5 has place
// 2.
int rowTop(int shownIndex) { return rowsTop() + shownIndex * rowHeight(); }

// A box is a full rowHeight tall and begins half the gap above the text, so neighbours meet and
// the pointer cannot fall between two rows.
Rect rowBox(int shownIndex) {
    return makeRect(Left - RowMarkPadding, rowTop(shownIndex) - RowGap / 2, Right - Left + 2 * RowMarkPadding,
                    rowHeight());
}

// The last segment has no gap after it: ten segments take 10 * 12 - 2 = 118 pixels.
int levelBarWidth() { return LoudestVolume * (LevelSegment + LevelSegmentGap) - LevelSegmentGap; }

// The right and lower edges count as outside, so a point where two rows meet belongs to just one
// of them.
bool inside(const Rect& box, int x, int y) {
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

// The colour is a finished pixel value for the target and goes to SDL unmapped.
void fill(SDL_Surface* target, const Rect& box, std::uint16_t colour) {
    SDL_Rect area{static_cast<Sint16>(box.x), static_cast<Sint16>(box.y), static_cast<Uint16>(box.w),
                  static_cast<Uint16>(box.h)};
    SDL_FillRect(target, &area, colour);
}

void drawTabs(SDL_Surface* target, const OptionsPage& page) {
    for (int tab = 0; tab < OptionsTabCount; ++tab) {
        const Rect box = tabBox(tab);
        const bool shownTab = tab == static_cast<int>(page.tab());
        // A row below 0 means the tabs themselves hold the choice. The filled box shows that,
        // while the underline marks the open tab wherever the choice is.
        if (shownTab && page.row() < 0) fill(target, box, overlaycolour::FrameDeep);
        const std::uint16_t colour = shownTab ? overlaycolour::Lit : overlaycolour::TextDim;
        drawCentredOverlayText(target, box.x + box.w / 2, box.y + TabPadding, tabName(static_cast<OptionsTab>(tab)),
                               colour, FontStyle::Bold);
        if (shownTab) fill(target, makeRect(box.x, box.y + box.h - TabUnderline, box.w, TabUnderline), colour);
    }
}

void drawHeadings(SDL_Surface* target, OptionsTab tab) {
    if (tab != OptionsTab::Controls) return;
    const int y = headingTop();
    drawOverlayText(target, Left, y, "COMMAND", overlaycolour::TextDim, FontStyle::Bold);
    drawOverlayText(target, KeyColumn, y, "KEY", overlaycolour::TextDim, FontStyle::Bold);
    drawOverlayText(target, PadColumn, y, "PAD", overlaycolour::TextDim, FontStyle::Bold);
}

void drawCommandRow(SDL_Surface* target, const OptionRow& row, int y, bool chosen, bool waiting) {
    const OverlayFont& font = overlayFont(FontStyle::Regular);
    const std::uint16_t colour = chosen ? overlaycolour::Lit : overlaycolour::Text;
    drawOverlayText(target, Left, y, fittedText(rowLabel(row), KeyColumn - ColumnGap - Left, font), colour);
    // Waiting is a state of the page, not of a row, so the chosen row alone shows the prompts in
    // place of its key and button.
    if (chosen && waiting) {
        drawOverlayText(target, KeyColumn, y, "Press a key", overlaycolour::Warning);
        drawOverlayText(target, PadColumn, y, "or a button", overlaycolour::Warning);
        return;
    }
    drawOverlayText(target, KeyColumn, y, fittedText(keyNameOf(row.command), PadColumn - ColumnGap - KeyColumn, font),
                    colour);
    drawOverlayText(target, PadColumn, y, fittedText(buttonNameOf(row.command), Right - PadColumn, font), colour);
}

void drawLevelBar(SDL_Surface* target, int level, int y, std::uint16_t colour) {
    // Two pixels are left free above and below, which keeps the bars of neighbouring rows apart.
    const int height = lineHeight() - 4;
    for (int segment = 0; segment < LoudestVolume; ++segment) {
        const int x = ValueLeft + segment * (LevelSegment + LevelSegmentGap);
        // Segments count from 0, so level 3 lights segments 0 to 2 and level 0 lights none.
        const std::uint16_t shade = segment < level ? colour : overlaycolour::FrameDeep;
        fill(target, makeRect(x, y + 2, LevelSegment, height), shade);
    }
}

void drawValueRow(SDL_Surface* target, const OptionRow& row, int y, bool chosen) {
    const bool changeable = rowChangeable(row);
    // A row that cannot be changed is dim even when chosen. Its value is still drawn, but the
    // return further down leaves out its arrows.
    const std::uint16_t colour =
        !changeable ? overlaycolour::TextDim : (chosen ? overlaycolour::Lit : overlaycolour::Text);
    drawOverlayText(target, Left, y, rowLabel(row), colour);
    if (row.kind == OptionKind::ResetControls) return;
    const OverlayFont& font = overlayFont(FontStyle::Regular);
    const std::string value = rowValue(row);
    const int level = rowLevel(row);
    // Level 0 is a level like the others and gets its bar; a negative one means that the row has
    // none.
    if (level >= 0) {
        drawLevelBar(target, level, y, colour);
        drawOverlayText(target, ValueLeft + levelBarWidth() + LevelWordGap, y,
                        fittedText(value, StepUpX - ValueLeft - levelBarWidth() - LevelWordGap, font), colour);
    } else {
        const int centre = (ValueLeft + StepUpX) / 2;
        drawCentredOverlayText(target, centre, y, fittedText(value, StepUpX - ValueLeft, font), colour);
    }
    if (!changeable) return;
    const std::uint16_t arrows = chosen ? overlaycolour::Lit : overlaycolour::TextDim;
    drawOverlayText(target, StepDownX, y, "<", arrows, FontStyle::Bold);
    drawOverlayText(target, StepUpX, y, ">", arrows, FontStyle::Bold);
}

void drawRows(SDL_Surface* target, const OptionsPage& page) {
    const std::vector<OptionRow>& rows = rowsOf(page.tab());
    // Near the end of the list fewer rows may be left than fit, and the smaller number keeps the
    // index inside the list.
    const int shown = std::min(shownRowCount(), static_cast<int>(rows.size()) - page.firstShownRow());
    for (int i = 0; i < shown; ++i) {
        const int index = page.firstShownRow() + i;
        const OptionRow& row = rows[static_cast<std::size_t>(index)];
        const bool chosen = index == page.row();
        // The mark goes down before the text, which it would otherwise cover.
        if (chosen) fill(target, rowBox(i), overlaycolour::FrameDeep);
        const int y = rowTop(i);
        if (row.kind == OptionKind::Command) drawCommandRow(target, row, y, chosen, page.waiting());
        else drawValueRow(target, row, y, chosen);
    }
    // More rows above or below than the page holds.
    if (page.firstShownRow() > 0) drawOverlayText(target, Right, headingTop(), "^", overlaycolour::TextDim);
    // With 8 rows shown from row 2 of 12, 2 + 8 = 10 is less than 12, so the sign for more is
    // drawn.
    if (page.firstShownRow() + shown < static_cast<int>(rows.size()))
        drawOverlayText(target, Right, rowsBottom() - lineHeight(), "v", overlaycolour::TextDim);
}

// The last change's words; else, on a command's row, what it does.
void drawWords(SDL_Surface* target, const OptionsPage& page) {
    std::string words = page.word().text;
    std::uint16_t colour = page.word().warning ? overlaycolour::Warning : overlaycolour::Lit;
    const std::vector<OptionRow>& rows = rowsOf(page.tab());
    // The tabs have no row: the pointer then stays null, and neither prompt nor help is drawn.
    const bool onRow = page.row() >= 0 && page.row() < static_cast<int>(rows.size());
    const OptionRow* row = onRow ? &rows[static_cast<std::size_t>(page.row())] : nullptr;
    // The prompt must come before the help, which would otherwise fill this place, since
    // startWaiting clears the last words.
    if (page.waiting() && row != nullptr) {
        words =
            "Press the new key or pad button for " + rowLabel(*row) + "; Escape keeps " + keyNameOf(row->command) + ".";
        colour = overlaycolour::Lit;
    } else if (words.empty() && row != nullptr) {
        words = rowHelp(*row);
        colour = overlaycolour::TextDim;
    }
    int y = wordsTop();
    for (const std::string& line : wrapOverlayText(words, Right - Left)) {
        drawOverlayText(target, Left, y, line, colour);
        y += lineHeight();
    }
}

void drawFooter(SDL_Surface* target, const OptionsPage& page) {
    drawCentredOverlayText(target, CentreX, footerTop(), optionsFooterLine(page), overlaycolour::Text);
    drawCentredOverlayText(target, CentreX, footerTop() + lineHeight() + FooterGap, optionsCloseLine(),
                           overlaycolour::TextDim);
}

// The game draws its pointer into its own frame, under the page, and not at
// all while the game stands still: the page draws it over itself.
void drawPointer(SDL_Surface* target, const OptionsPage& page) {
    if (!page.pointerSeen()) return;
    drawPicture(game().cursorPicture.get(), target, page.pointer().x, page.pointer().y);
}

// Walks the same rows that drawRows paints. The arrows are tested first, then a level's bar, and
// what is left of the row's width counts as the row itself.
OptionsHit rowHitAt(int x, int y, OptionsTab tab, int firstShown) {
    const std::vector<OptionRow>& rows = rowsOf(tab);
    for (int i = 0; i < shownRowCount() && firstShown + i < static_cast<int>(rows.size()); ++i) {
        if (!inside(rowBox(i), x, y)) continue;
        const int index = firstShown + i;
        const OptionRow& row = rows[static_cast<std::size_t>(index)];
        OptionsHit hit{OptionsSpot::Row, index, 0};
        if (!rowSteps(row)) return hit;
        // The zones are wider than the signs: with StepDownX at 182, an x from 175 to 195 counts
        // as "<".
        if (x >= StepDownX - StepWidth / 2 && x < StepDownX + StepWidth) hit.spot = OptionsSpot::StepDown;
        else if (x >= StepUpX - StepWidth / 2 && x < StepUpX + StepWidth) hit.spot = OptionsSpot::StepUp;
        else if (rowLevel(row) >= 0 && x >= ValueLeft && x < ValueLeft + levelBarWidth()) {
            hit.spot = OptionsSpot::LevelBar;
            // With ValueLeft at 198, an x from 198 to 209 gives level 1 and 210 gives 2, each gap
            // going with the segment before it. The bar cannot give level 0; the "<" reaches it.
            hit.level = (x - ValueLeft) / (LevelSegment + LevelSegmentGap) + 1;
        }
        return hit;
    }
    return {};
}

}  // namespace

// At least one row, even if tall fonts leave no room: with 0, keepChosenRowShown would put the
// first shown row past the chosen one.
int shownRowCount() { return std::max(1, (rowsBottom() - rowsTop()) / rowHeight()); }

OptionsHit optionsHitAt(int x, int y, OptionsTab tab, int firstShown) {
    for (int i = 0; i < OptionsTabCount; ++i) {
        if (inside(tabBox(i), x, y)) return {OptionsSpot::Tab, i, 0};
    }
    return rowHitAt(x, y, tab, firstShown);
}

std::string optionsFooterLine(const OptionsPage& page) {
    const std::string choose = keyWord(KeyCommand::Release);
    if (page.waiting()) return "Any key or pad button  -  Escape or a click: keep";
    if (page.row() < 0) return keyWords({KeyCommand::Left, KeyCommand::Right}, ", ") + ": another tab";
    // The index is valid, as the tabs' -1 has returned above and the page keeps its row below the
    // tab's row count.
    const OptionRow& row = rowsOf(page.tab())[static_cast<std::size_t>(page.row())];
    if (row.kind == OptionKind::Command) return choose + ": a new key or button  -  Delete: its default";
    if (row.kind == OptionKind::ResetControls) return choose + ": every command to its default";
    return keyWords({KeyCommand::Left, KeyCommand::Right}, ", ") + ": change  -  " + choose + ": next";
}

std::string optionsCloseLine() {
    return keyWords({KeyCommand::Up, KeyCommand::Down}, ", ") + ": choose  -  " + keyWord(KeyCommand::Menu) + " or " +
           keyWord(KeyCommand::Options) + ": close";
}

// Painted from back to front: the panel lies under all the rest, and the pointer comes last so
// that nothing covers it.
void paintOptionsPage(SDL_Surface* presented, const OptionsPage& page) {
    drawOverlayPanel(presented, Panel);
    drawCentredOverlayText(presented, CentreX, TitleTop, "OPTIONS", overlaycolour::Lit, FontStyle::Title);
    drawTabs(presented, page);
    drawHeadings(presented, page.tab());
    drawRows(presented, page);
    drawWords(presented, page);
    drawFooter(presented, page);
    drawPointer(presented, page);
}
