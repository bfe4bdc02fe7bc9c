/*
 * Lays out and draws three panels on the presented image: the numbers of a game in play, the
 * game-over card and the table of the best games. Each paint function draws its panel first and
 * the text over it, taking what it shows from the struct passed in and keeping nothing between
 * calls. The numbers and the card step a y from line to line, while the table places its rows by
 * index from fixed edges. The hints name their keys through keyLabel, so they follow the player's
 * bindings.
 */
#include "overlay/ScoresPainter.h"

#include "board/DifficultyNames.h"
#include "board/Geometry.h"
#include "overlay/KeyLabel.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <cctype>
#include <ctime>
#include <string>

namespace {

constexpr int CentreX = ScreenWidth / 2;
constexpr int Padding = 14;
constexpr int RowGap = 4;

// The numbers stand over the grid's upper half, clear of the columns' balls.
constexpr Rect NumbersPanel = makeRect(CentreX - 120, 110, 240, 176);
// The card stands over the dead columns, above the game-over picture.
constexpr Rect CardPanel = makeRect(CentreX - 150, 16, 300, 164);
// The table covers the board, as the help does.
constexpr Rect TablePanel = makeRect(8, 8, ScreenWidth - 16, ScreenHeight - 16);

// Right edges of the table's number columns, left edges of its words.
constexpr int RankRight = TablePanel.x + 30;
// TablePanel.x is 8, so the numbers end at 38, 108 and 186 and the words start at 202 and 288. The
// header and the rows share these edges; moving one moves both.
constexpr int TotalRight = TablePanel.x + 100;
constexpr int RoundsRight = TablePanel.x + 178;
constexpr int LevelLeft = TablePanel.x + 194;
constexpr int DayLeft = TablePanel.x + 280;
constexpr int TableTitleTop = TablePanel.y + 14;
constexpr int HeaderTop = TableTitleTop + 44;
constexpr int FirstRowTop = HeaderTop + 26;
constexpr int NoticeGap = 10;
constexpr int TableFooterTop = TablePanel.y + TablePanel.h - 48;

int rowHeight() { return overlayLineHeight() + RowGap; }
// The gap counts twice, once above the text and once below it, which is the room fillRow's bar
// takes up.
int tableRowHeight() { return overlayLineHeight() + 2 * RowGap; }
// Room is kept for BestGamesKept rows even when fewer are listed, so the notice stays at the same
// height however long the table is.
int noticeTop() { return FirstRowTop + BestGamesKept * tableRowHeight() + NoticeGap; }

void drawRightAligned(SDL_Surface* target, int right, int y, const std::string& text, std::uint16_t colour,
                      FontStyle style = FontStyle::Regular) {
    // The text's own width is taken off the right edge: a number 40 pixels wide that must end at
    // 108 starts at 68. Measuring in another style than the one drawn would leave the column's
    // right edge ragged.
    drawOverlayText(target, right - overlayTextWidth(text, style), y, text, colour, style);
}

// A label on the left of a panel and its value on the right.
int drawNumberRow(SDL_Surface* target, Rect panel, int y, const char* label, const std::string& value) {
    drawOverlayText(target, panel.x + Padding, y, label, overlaycolour::TextDim);
    drawRightAligned(target, panel.x + panel.w - Padding, y, value, overlaycolour::Text, FontStyle::Bold);
    // The y of the next row, so that callers can chain rows without knowing their height.
    return y + rowHeight();
}

std::string upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, which a plain char may hold;
    // hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void fillRow(SDL_Surface* target, int y, std::uint16_t colour) {
    // The bar starts one gap above the text and is one table row high, so the bars of neighbouring
    // rows would meet without overlapping. It stops 6 pixels short of the panel on both sides.
    SDL_Rect row{static_cast<Sint16>(TablePanel.x + 6), static_cast<Sint16>(y - RowGap),
                 static_cast<Uint16>(TablePanel.w - 12), static_cast<Uint16>(tableRowHeight())};
    SDL_FillRect(target, &row, colour);
}

void drawTableHeader(SDL_Surface* target) {
    drawCentredOverlayText(target, CentreX, TableTitleTop, "BEST GAMES", overlaycolour::Lit, FontStyle::Title);
    constexpr std::uint16_t colour = overlaycolour::TextDim;
    drawRightAligned(target, RankRight, HeaderTop, "#", colour, FontStyle::Bold);
    drawRightAligned(target, TotalRight, HeaderTop, "TOTAL", colour, FontStyle::Bold);
    drawRightAligned(target, RoundsRight, HeaderTop, "ROUNDS", colour, FontStyle::Bold);
    drawOverlayText(target, LevelLeft, HeaderTop, "LEVEL", colour, FontStyle::Bold);
    drawOverlayText(target, DayLeft, HeaderTop, "DATE", colour, FontStyle::Bold);
}

void drawTableRow(SDL_Surface* target, const BestGame& game, int index, bool chosen) {
    const int y = FirstRowTop + index * tableRowHeight();
    // The bar has to come before the text, which it would otherwise cover.
    if (chosen) fillRow(target, y, overlaycolour::FrameDeep);
    const std::uint16_t colour = chosen ? overlaycolour::Lit : overlaycolour::Text;
    // index counts from 0 and the rank shown from 1.
    drawRightAligned(target, RankRight, y, std::to_string(index + 1), colour);
    drawRightAligned(target, TotalRight, y, std::to_string(game.total), colour, FontStyle::Bold);
    drawRightAligned(target, RoundsRight, y, std::to_string(game.rounds), colour);
    drawOverlayText(target, LevelLeft, y, difficultyName(game.difficulty), colour);
    drawOverlayText(target, DayLeft, y, bestGameDay(game.endedAt), colour);
}

// The reason alone when the whole line would not fit the table.
std::string cannotPlayText(const std::string& reason) {
    // Measured in capitals and in bold, just as drawTableFooter draws it; the width of the reason
    // as passed in would not tell whether the line fits.
    const std::string line = "ITS REPLAY CANNOT BE PLAYED: " + upper(reason);
    const int room = TablePanel.w - 2 * Padding;
    return overlayTextWidth(line, FontStyle::Bold) <= room ? line : upper(reason);
}

std::string noticeText(const TableView& view) {
    switch (view.notice) {
        case TableNotice::None: return "";
        case TableNotice::ReplayGone: return "THIS GAME'S REPLAY IS GONE";
        case TableNotice::Watching: return "WATCHING ITS REPLAY IN A WINDOW OF ITS OWN";
        case TableNotice::CannotWatch: return "ITS REPLAY COULD NOT BE STARTED";
        case TableNotice::CannotPlay: return cannotPlayText(view.reason);
    }
    // Reached only by a value outside the cases above, which then shows no notice.
    return "";
}

void drawTableFooter(SDL_Surface* target, const TableView& view) {
    // With TableNotice::None this picks the warning colour too, but the text is then empty.
    const std::uint16_t noticeColour =
        view.notice == TableNotice::Watching ? overlaycolour::Lit : overlaycolour::Warning;
    drawCentredOverlayText(target, CentreX, noticeTop(), noticeText(view), noticeColour, FontStyle::Bold);
    drawCentredOverlayText(target, CentreX, TableFooterTop, bestGamesChoosingKeys(), overlaycolour::Text);
    drawCentredOverlayText(target, CentreX, TableFooterTop + rowHeight(), bestGamesClosingKeys(),
                           overlaycolour::TextDim);
}

}  // namespace

std::string bestGameDay(std::int64_t secondsSince1970) {
    const auto seconds = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // localtime_r returns null when the time cannot be expressed as a calendar date; local would
    // then hold no date worth formatting.
    if (localtime_r(&seconds, &local) == nullptr) return "?";
    char day[16];
    // strftime returns 0 when the result does not fit, and the buffer's contents are then
    // unspecified. A four-digit year needs 11 bytes with the terminator.
    return std::strftime(day, sizeof day, "%Y-%m-%d", &local) > 0 ? day : "?";
}

std::string scoresKeyLabel() { return keyLabel(KeyCommand::Scores); }

std::string gameOverNewGameKeys() {
    return keyLabel(KeyCommand::Right) + ", THEN " + keyLabel(KeyCommand::Release) + ": NEW GAME";
}

std::string bestGamesChoosingKeys() {
    return keyLabel(KeyCommand::Up) + ", " + keyLabel(KeyCommand::Down) + ": CHOOSE    " +
           keyLabel(KeyCommand::Release) + ": WATCH";
}

std::string bestGamesClosingKeys() { return scoresKeyLabel() + " OR " + keyLabel(KeyCommand::Menu) + " CLOSES"; }

void paintScoreNumbers(SDL_Surface* presented, const ScoreNumbers& numbers) {
    drawOverlayPanel(presented, NumbersPanel);
    int y = NumbersPanel.y + Padding;
    drawCentredOverlayText(presented, CentreX, y, "SCORES", overlaycolour::Lit, FontStyle::Bold);
    // The heading gets one gap more than the rows below it.
    y += rowHeight() + RowGap;
    y = drawNumberRow(presented, NumbersPanel, y, "ROUND", std::to_string(numbers.round));
    y = drawNumberRow(presented, NumbersPanel, y, "POINTS",
                      std::to_string(numbers.points) + " / " + std::to_string(numbers.target));
    y = drawNumberRow(presented, NumbersPanel, y, "TOTAL", std::to_string(numbers.total));
    y = drawNumberRow(presented, NumbersPanel, y, "LEVEL", numbers.difficulty);
    // The last row, so the y it returns is not needed.
    drawNumberRow(presented, NumbersPanel, y, "BEST", std::to_string(numbers.best));
}

namespace {

// A line cut with "..." to the width the card has for it.
std::string fittedLine(const std::string& line, int width) {
    if (overlayTextWidth(line) <= width) return line;
    // Characters come off the end one at a time until the rest fits with the dots included. If
    // nothing fits, the loop stops at the empty string and the result is "..." alone, whatever the
    // width.
    std::string cut = line;
    while (!cut.empty() && overlayTextWidth(cut + "...") > width) cut.pop_back();
    return cut + "...";
}

}  // namespace

// The score is laid out from the top down and the hints from the bottom up. The hints therefore
// keep their places whether or not NEW BEST and the online line are drawn, but a line added at the
// top has to leave room for the lines above the footer.
void paintGameOverCard(SDL_Surface* presented, const GameOverSummary& summary) {
    drawOverlayPanel(presented, CardPanel);
    int y = CardPanel.y + Padding;
    drawCentredOverlayText(presented, CentreX, y, "FINAL SCORE", overlaycolour::TextDim, FontStyle::Bold);
    y += rowHeight();
    drawCentredOverlayText(presented, CentreX, y, std::to_string(summary.total), overlaycolour::Lit, FontStyle::Title);
    y += overlayLineHeight(FontStyle::Title) + RowGap;
    // Only exactly one round takes the singular; none reads "0 ROUNDS".
    const std::string rounds = std::to_string(summary.rounds) + (summary.rounds == 1 ? " ROUND" : " ROUNDS");
    drawCentredOverlayText(presented, CentreX, y, rounds, overlaycolour::Text);
    y += rowHeight();
    if (summary.newBest)
        drawCentredOverlayText(presented, CentreX, y, "NEW BEST", overlaycolour::Plus, FontStyle::Bold);
    // The top of the last line. With a line height of 12, for example, it is 16 + 164 - 14 - 12 =
    // 154; rows are then 16 apart, so the new-game keys stand at 138 and the online line at 122.
    const int footer = CardPanel.y + CardPanel.h - Padding - overlayLineHeight();
    if (!summary.online.empty())
        drawCentredOverlayText(presented, CentreX, footer - 2 * rowHeight(),
                               fittedLine(summary.online, CardPanel.w - 2 * Padding), overlaycolour::Lit);
    // The menu under the card opens with nothing chosen: the keys to a new game.
    drawCentredOverlayText(presented, CentreX, footer - rowHeight(), gameOverNewGameKeys(), overlaycolour::TextDim);
    drawCentredOverlayText(presented, CentreX, footer, scoresKeyLabel() + ": THE BEST GAMES", overlaycolour::TextDim);
}

void paintBestGamesTable(SDL_Surface* presented, const TableView& view) {
    drawOverlayPanel(presented, TablePanel);
    drawTableHeader(presented);
    // The message takes the first row's place; the loop below then draws nothing, and the footer
    // is still painted.
    if (view.games.empty()) {
        drawCentredOverlayText(presented, CentreX, FirstRowTop, "NO GAME HAS ENDED YET", overlaycolour::Text);
    }
    // Rows past BestGamesKept would run into the notice, whose place is worked out from that
    // number. A chosen index that matches no row simply leaves none highlighted.
    for (int i = 0; i < static_cast<int>(view.games.size()) && i < BestGamesKept; ++i)
        drawTableRow(presented, view.games[static_cast<std::size_t>(i)], i, i == view.chosen);
    drawTableFooter(presented, view);
}
