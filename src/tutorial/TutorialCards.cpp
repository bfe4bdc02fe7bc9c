/*
 * Draws the text panels and board marks of the lessons straight onto the surface it is given,
 * keeping no state of its own between calls. Each panel is built the same way: its lines are
 * gathered and wrapped first, their heights summed, the panel sized and drawn from that sum, and
 * the text laid over it last. The marks turn cells, chutes, bins and slots into boxes through one
 * function, which serves both the outlines and the words beside them. The list's painter and its
 * hit test share the row constants, so a click lands on the row that was painted there.
 */
#include "tutorial/TutorialCards.h"

#include "base/GameTap.h"
#include "base/Singletons.h"
#include "board/Layout.h"
#include "game/Game.h"
#include "grid/TileGrid.h"
#include "overlay/KeyLabel.h"
#include "overlay/MarkPainter.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"
#include "tutorial/Tutorial.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Room between a panel's edge and its text. Wrapping widths subtract it twice and text starts one
// Padding in, so the two must change together.
constexpr int Padding = 6;
constexpr int LineGap = 1;

// The lesson's card: across the screen, over the bonus bar or the grid's middle.
constexpr int CardLeft = 2;
constexpr int CardWidth = ScreenWidth - 2 * CardLeft;
constexpr int CardMiddleTop = 236;
// The least room between the card's heading and the key to the lessons beside it.
constexpr int HeadingKeyGap = 6;

// The offer, the card after a lesson and the list, over the middle.
constexpr int PanelLeft = 22;
constexpr int PanelWidth = ScreenWidth - 2 * PanelLeft;
constexpr int OfferTop = 184;
constexpr int ResultTop = 150;
// The card after a try that went wrong stands clear of where it did.
constexpr int ResultLowTop = 290;
// A verdict's height on the board from 0 to 279 sends the card down to ResultLowTop. At 280 or
// more, or when negative, the card stays at ResultTop.
constexpr int ResultClearBelow = 280;
constexpr int ListTop = 70;
// The distance from one row to the next, for painting and for finding the row under the pointer
// alike.
constexpr int ListRowHeight = 22;
// Comes to 134. The 64 pixels above the rows hold the panel's title and the line under it.
constexpr int ListRowsTop = ListTop + 64;

// The marks: how strongly they stand out, and their strokes.
constexpr int MarkThickness = 2;
// The least distance between dots along a segment's longer axis; the division in paintRoute can
// only widen it.
constexpr int RouteDotStep = 9;
constexpr int RouteDotSize = 3;
constexpr int ArrowHalfWidth = 7;
// Must stay above 1, because paintSlideArrow divides by ArrowLength - 1.
constexpr int ArrowLength = 9;
constexpr Rect LeftBinBox = makeRect(22, GridBottom + 1, 56, 54);
constexpr Rect RightBinBox = makeRect(320, GridBottom + 1, 56, 54);
constexpr int ChuteWordY = 8;

// The step from one line to the next. Measuring and drawing both use it, which is what keeps a
// panel's height equal to the text inside it.
int lineHeight(FontStyle style) { return overlayLineHeight(style) + LineGap; }

std::string key(KeyCommand command) { return keyWord(command); }

std::string capitals(std::string text) { return capitalKeyName(text); }

// Lines of text, each in its style and colour, stacked down from y.
struct TextLine {
    std::string text;
    std::uint16_t colour;
    FontStyle style;
};

int textHeight(const std::vector<TextLine>& lines) {
    int height = 0;
    for (const TextLine& line : lines) height += lineHeight(line.style);
    return height;
}

// Wraps in the same style the lines are drawn in, since a width measured in another style would
// break them at the wrong place. Adds to what lines already holds.
void addWrapped(std::vector<TextLine>& lines, const std::string& text, int width, std::uint16_t colour,
                FontStyle style = FontStyle::Regular) {
    for (const std::string& line : wrapOverlayText(text, width, style)) lines.push_back({line, colour, style});
}

void drawLines(SDL_Surface* target, int x, int y, const std::vector<TextLine>& lines) {
    for (const TextLine& line : lines) {
        drawOverlayText(target, x, y, line.text, line.colour, line.style);
        y += lineHeight(line.style);
    }
}

void drawCentredLines(SDL_Surface* target, int centreX, int y, const std::vector<TextLine>& lines) {
    for (const TextLine& line : lines) {
        drawCentredOverlayText(target, centreX, y, line.text, line.colour, line.style);
        y += lineHeight(line.style);
    }
}

Rect cellBox(int cell) {
    const TileGrid::Offset corner = game().tileGrid.cellCorner(cell);
    return makeRect(corner.x, corner.y, CellSize, CellSize);
}

int boxCentreX(Rect box) { return box.x + box.w / 2; }
int boxCentreY(Rect box) { return box.y + box.h / 2; }

// Four pixels narrower than a cell, so the outlines of two neighbouring chutes stay apart. It
// reaches from the top of the screen down to the release line.
Rect chuteArea(int column) { return makeRect(DeadColumnFirstX + CellSize * column, 0, CellSize - 4, ReleaseLine); }

// Grown by the stroke's thickness on every side, which adds 4 pixels to the width and to the
// height.
Rect bonusSlotBox(int slot) {
    return makeRect(BonusSlotLeft[slot] - MarkThickness, BonusSlotTop - MarkThickness,
                    BonusSlotSize + 2 * MarkThickness, BonusSlotSize + 2 * MarkThickness);
}

// Dots each segment between consecutive points; a route of fewer than two points paints nothing. A
// shared corner is dotted by both of its segments at the same place, so it looks like one dot.
void paintRoute(MarkPainter& painter, const std::vector<BoardPoint>& route) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        const BoardPoint from = route[i - 1];
        const BoardPoint to = route[i];
        // A segment 45 pixels long gives 5 steps and six dots 9 apart; one of 40 gives 4 steps,
        // with dots 10 apart.
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / RouteDotStep;
        for (int step = 0; step <= steps; ++step) {
            // Multiplying before dividing keeps the last dot exactly on the segment's end. Points
            // closer than RouteDotStep give 0 steps: only the first dot is painted, and the max
            // keeps the division from being by zero.
            const int x = from.x + (to.x - from.x) * step / std::max(1, steps);
            const int y = from.y + (to.y - from.y) * step / std::max(1, steps);
            // A dark ring one pixel wide around the dot, so that it shows on light tiles too.
            painter.outline(makeRect(x - 1, y - 1, RouteDotSize + 2, RouteDotSize + 2), overlaycolour::Shade,
                            SolidLevel);
            painter.fill(makeRect(x, y, RouteDotSize, RouteDotSize), overlaycolour::Lit, SolidLevel);
        }
    }
}

// An arrowhead at the middle of the edge between two neighbouring cells,
// pointing from one to the other.
void paintSlideArrow(MarkPainter& painter, int from, int to) {
    const Rect a = cellBox(from);
    const Rect b = cellBox(to);
    const int x = (boxCentreX(a) + boxCentreX(b)) / 2;
    const int y = (boxCentreY(a) + boxCentreY(b)) / 2;
    // The sign of the move on each axis: for side by side cells dx is 1 or -1 and dy is 0, and the
    // other way round for cells one above the other.
    const int dx = (b.x > a.x) - (b.x < a.x);
    const int dy = (b.y > a.y) - (b.y < a.y);
    for (int along = 0; along < ArrowLength; ++along) {
        // Half the arrow's width at this distance from its base: 7 at the first row, 3 at the
        // fifth, 0 at the tip.
        const int reach = ArrowHalfWidth * (ArrowLength - 1 - along) / (ArrowLength - 1);
        for (int across = -reach; across <= reach; ++across) {
            // The axis of the move takes the offset along the arrow, from -4 to 4 around the
            // shared edge; the other axis takes the spread across it.
            const int px = x + dx * (along - ArrowLength / 2) + (dx == 0 ? across : 0);
            const int py = y + dy * (along - ArrowLength / 2) + (dy == 0 ? across : 0);
            painter.pixel(px, py, overlaycolour::Lit, SolidLevel);
        }
    }
}

// The mark's box, where one is outlined, and the place of its word.
struct MarkPlace {
    Rect box;
    int wordX;
    int wordY;
};

// A cell's word sits over the lower part of its box, a chute's near the top of the screen, and a
// bin's or slot's just above the box.
MarkPlace placeOf(const LessonMark& mark) {
    switch (mark.kind) {
        case LessonMarkKind::Cell:
        case LessonMarkKind::Slide: {
            const Rect box = cellBox(mark.at);
            return {box, boxCentreX(box), box.y + box.h - 8};
        }
        case LessonMarkKind::Chute: {
            const Rect box = chuteArea(mark.at);
            return {box, boxCentreX(box), ChuteWordY};
        }
        case LessonMarkKind::LeftBin: return {LeftBinBox, boxCentreX(LeftBinBox), LeftBinBox.y - 8};
        case LessonMarkKind::RightBin: return {RightBinBox, boxCentreX(RightBinBox), RightBinBox.y - 8};
        case LessonMarkKind::BonusSlot: {
            const Rect box = bonusSlotBox(mark.at);
            return {box, boxCentreX(box), box.y - 8};
        }
        case LessonMarkKind::Route: break;
    }
    // A route has no box. Both callers pass over routes before asking, so this empty place is only
    // a fallback.
    return {makeRect(0, 0, 0, 0), 0, 0};
}

void paintMarkShapes(SDL_Surface* presented, const Lesson& lesson) {
    MarkPainter painter(presented);
    if (!painter.usable()) return;
    for (const LessonMark& mark : lesson.marks) {
        if (mark.kind == LessonMarkKind::Route) {
            paintRoute(painter, mark.route);
            continue;
        }
        painter.outline(placeOf(mark).box, overlaycolour::Lit, SolidLevel, MarkThickness);
        if (mark.kind == LessonMarkKind::Slide) paintSlideArrow(painter, mark.at, mark.to);
    }
}

// The index counts from 0 and must be a valid lesson; the heading counts from 1.
std::string lessonHeading(int index) {
    return "LESSON " + std::to_string(index + 1) + " OF " + std::to_string(lessonCount()) + ": " +
           capitals(lessons()[static_cast<std::size_t>(index)].title);
}

Rect panelAround(int top, int textHeightInside) {
    return makeRect(PanelLeft, top, PanelWidth, textHeightInside + 2 * Padding);
}

}  // namespace

void paintOffer(SDL_Surface* presented) {
    const int width = PanelWidth - 2 * Padding;
    std::vector<TextLine> lines{{"NEW TO VORN?", overlaycolour::Lit, FontStyle::Title}};
    addWrapped(lines,
               "First steps teaches the game in " + std::to_string(lessonCount()) +
                   " short lessons on the real board: about ten minutes.",
               width, overlaycolour::Text);
    // An empty line still takes a full line's height, which sets the keys apart from the text.
    lines.push_back({"", overlaycolour::Text, FontStyle::Regular});
    lines.push_back({capitals(key(KeyCommand::Tutorial)) + ": START THE LESSONS", overlaycolour::Lit, FontStyle::Bold});
    lines.push_back({key(KeyCommand::Release) + ": a game of your own", overlaycolour::TextDim, FontStyle::Regular});
    drawOverlayPanel(presented, panelAround(OfferTop, textHeight(lines)));
    drawCentredLines(presented, ScreenWidth / 2, OfferTop + Padding, lines);
}

// All the shapes come first and the words in a second pass, so no outline or route dot crosses a
// word.
void paintLessonMarks(SDL_Surface* presented, const Lesson& lesson) {
    paintMarkShapes(presented, lesson);
    for (const LessonMark& mark : lesson.marks) {
        // A mark with an empty word keeps its outline and gets no tag.
        if (mark.kind == LessonMarkKind::Route || mark.word[0] == '\0') continue;
        const MarkPlace place = placeOf(mark);
        paintWordTag(presented, place.wordX, place.wordY, mark.word, overlaycolour::Lit);
    }
}

void paintLessonCard(SDL_Surface* presented, const Tutorial& tutorial) {
    const Lesson& lesson = lessons()[static_cast<std::size_t>(tutorial.lessonIndex())];
    const int width = CardWidth - 2 * Padding;
    const std::string heading = lessonHeading(tutorial.lessonIndex());
    const std::string lessonsKey = capitals(key(KeyCommand::Tutorial)) + ": LESSONS";
    // The way to the list stands beside the heading, or under the card's words
    // when the two would meet.
    const bool keyBeside =
        overlayTextWidth(heading, FontStyle::Bold) + HeadingKeyGap + overlayTextWidth(lessonsKey) <= width;
    std::vector<TextLine> lines;
    addWrapped(lines, lesson.instruction(), width, overlaycolour::Text);
    const std::string hint = tutorial.hint();
    // A hint takes the place of the lesson's rule, in the brighter colour, so the card's height
    // can change from frame to frame.
    if (hint.empty()) addWrapped(lines, lesson.rule, width, overlaycolour::TextDim);
    else addWrapped(lines, hint, width, overlaycolour::Lit);
    const int keyBelow = keyBeside ? 0 : lineHeight(FontStyle::Regular);
    const int height = lineHeight(FontStyle::Bold) + textHeight(lines) + keyBelow + 2 * Padding;
    // A card at the bottom keeps its lower edge on the screen's edge and grows upwards; any other
    // hangs from a fixed top and grows down.
    const int top = lesson.place == CardPlace::Bottom ? ScreenHeight - height : CardMiddleTop;
    drawOverlayPanel(presented, makeRect(CardLeft, top, CardWidth, height));
    const int x = CardLeft + Padding;
    drawOverlayText(presented, x, top + Padding, heading, overlaycolour::Lit, FontStyle::Bold);
    const int keyX = CardLeft + CardWidth - Padding - overlayTextWidth(lessonsKey);
    // When the key goes below, this is the line just under the wrapped words, the one keyBelow
    // made room for.
    const int keyY = keyBeside ? top + Padding : top + height - Padding - lineHeight(FontStyle::Regular);
    drawOverlayText(presented, keyX, keyY, lessonsKey, overlaycolour::TextDim);
    drawLines(presented, x, top + Padding + lineHeight(FontStyle::Bold), lines);
}

// These words have to agree with what Tutorial::carryOutResult does: a failed lesson is played
// again even if it is the last.
std::string resultWaysOn(bool won, bool last) {
    const std::string next = won ? (last ? "a game of your own" : "the next lesson") : "try again";
    return key(KeyCommand::Release) + ": " + next;
}

std::string resultOtherWays() {
    return key(KeyCommand::Tutorial) + ": all lessons     " + key(KeyCommand::Menu) + ": the title";
}

void paintResultCard(SDL_Surface* presented, const Tutorial& tutorial) {
    const LessonVerdict& verdict = tutorial.verdict();
    const bool won = verdict.outcome == LessonOutcome::Won;
    const bool last = tutorial.lessonIndex() + 1 == lessonCount();
    const int width = PanelWidth - 2 * Padding;
    const char* title = won ? (last ? "FIRST STEPS DONE" : "WELL DONE") : "NOT YET";
    std::vector<TextLine> lines{{title, won ? overlaycolour::Lit : overlaycolour::Warning, FontStyle::Title},
                                {lessonHeading(tutorial.lessonIndex()), overlaycolour::TextDim, FontStyle::Bold}};
    addWrapped(lines, verdict.words, width, overlaycolour::Text);
    if (won && last)
        addWrapped(lines, "You know the game. Every game from now on is kept, with its replay.", width,
                   overlaycolour::Text);
    lines.push_back({"", overlaycolour::Text, FontStyle::Regular});
    lines.push_back({resultWaysOn(won, last), overlaycolour::Lit, FontStyle::Bold});
    lines.push_back({resultOtherWays(), overlaycolour::TextDim, FontStyle::Regular});
    const int top = verdict.where >= 0 && verdict.where < ResultClearBelow ? ResultLowTop : ResultTop;
    drawOverlayPanel(presented, panelAround(top, textHeight(lines)));
    drawCentredLines(presented, ScreenWidth / 2, top + Padding, lines);
}

std::string lessonListExit(bool inLesson) { return inLesson ? "Leave First steps" : "Back"; }

std::string lessonListChoosingKeys() {
    return keyWords({KeyCommand::Up, KeyCommand::Down}, ", ") + ": choose   " + key(KeyCommand::Release) +
           " or a click: play";
}

std::string lessonListLeavingKeys() { return key(KeyCommand::Menu) + " or " + key(KeyCommand::Tutorial) + ": back"; }

void paintLessonList(SDL_Surface* presented, const Tutorial& tutorial) {
    const bool inLesson = lessonGameInProgress();
    const int rows = lessonCount() + 1;
    // The footer follows the number of rows: with ten lessons there would be 11 rows, and it would
    // start at 134 + 242 + 6 = 382.
    const int footerTop = ListRowsTop + rows * ListRowHeight + Padding;
    const int bottom = footerTop + 2 * lineHeight(FontStyle::Regular) + Padding;
    drawOverlayPanel(presented, makeRect(PanelLeft, ListTop, PanelWidth, bottom - ListTop));
    drawCentredOverlayText(presented, ScreenWidth / 2, ListTop + Padding, "FIRST STEPS", overlaycolour::Lit,
                           FontStyle::Title);
    drawCentredOverlayText(presented, ScreenWidth / 2, ListTop + Padding + lineHeight(FontStyle::Title) + 4,
                           "Short lessons on the real board, in any order", overlaycolour::TextDim);
    const int left = PanelLeft + 2 * Padding;
    const int right = PanelLeft + PanelWidth - 2 * Padding;
    for (int row = 0; row < rows; ++row) {
        const int y = ListRowsTop + row * ListRowHeight;
        const bool chosen = row == tutorial.chosenRow();
        if (chosen) {
            MarkPainter painter(presented);
            // The bar starts 3 pixels above the row's text and is 2 pixels shorter than the row,
            // which leaves a gap to the next one. It is painted before the text so that the name
            // lies on top.
            painter.fill(makeRect(left - 4, y - 3, right - left + 8, ListRowHeight - 2), overlaycolour::Lit, 16);
            painter.outline(makeRect(left - 4, y - 3, right - left + 8, ListRowHeight - 2), overlaycolour::Lit, 48);
        }
        const std::uint16_t colour = chosen ? overlaycolour::Lit : overlaycolour::Text;
        // The way out must be handled before the lookup below, as its row is one past the last
        // lesson.
        if (row == lessonCount()) {
            drawOverlayText(presented, left, y, lessonListExit(inLesson), colour, FontStyle::Bold);
            continue;
        }
        const std::string name = std::to_string(row + 1) + "  " + lessons()[static_cast<std::size_t>(row)].title;
        drawOverlayText(presented, left, y, name, colour, FontStyle::Bold);
        if (tutorial.lessonDone(row)) {
            const std::string done = "done";
            drawOverlayText(presented, right - overlayTextWidth(done), y, done, overlaycolour::Lit);
        }
    }
    drawCentredOverlayText(presented, ScreenWidth / 2, footerTop, lessonListChoosingKeys(), overlaycolour::TextDim);
    drawCentredOverlayText(presented, ScreenWidth / 2, footerTop + lineHeight(FontStyle::Regular),
                           lessonListLeavingKeys(), overlaycolour::TextDim);
}

int lessonRowAt(int x, int y) {
    // Rows begin at 131, where the chosen row's bar does. Points above must be turned away before
    // the division, which rounds towards zero and would count the 21 pixels over the list as row
    // 0.
    if (x < PanelLeft || x >= PanelLeft + PanelWidth || y < ListRowsTop - 3) return -1;
    // A height of 131 to 152 gives row 0, and 153 gives row 1. The gap between two bars belongs to
    // the upper row.
    const int row = (y - (ListRowsTop - 3)) / ListRowHeight;
    // Accepts lessonCount() itself, the way out; the footer below it gives -1.
    return row <= lessonCount() ? row : -1;
}
