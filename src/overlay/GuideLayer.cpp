/*
 * Paints a guide over the game's presented image: outlines for cells, chutes and the panel under
 * keyboard focus, marks under the columns, a score line, and short words where something just
 * happened to a ball. Painting takes the board's state afresh from the game each time. Only the
 * event words and the new-ball outlines have a memory: frameComposed ages them and then takes new
 * board events from the watch, addMark turns each event into a mark or a countdown, and paint
 * shows what is left. A key switches the layer on and off, and restart empties that memory for a
 * new start.
 */
#include "overlay/GuideLayer.h"

#include "achievements/AchievementScreen.h"
#include "base/Focus.h"
#include "base/Singletons.h"
#include "board/Layout.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "overlay/MarkPainter.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayText.h"

#include <algorithm>

namespace {

// Null until a hook is set, so it is tested before each call.
void (*guidesSwitched)(bool on) = nullptr;

// How far each stroke goes towards its colour (of 63): the cell edges only a
// hint, the holes and the focus plain to see.
constexpr int CellEdgeLevel = 34;
constexpr int HoleShadeLevel = 34;
constexpr int HoleEdgeLevel = 44;
constexpr int HoleDash = 4;
constexpr int DeadEdgeLevel = 48;
constexpr int FocusLevel = SolidLevel;
constexpr int FocusThickness = 2;
constexpr int ChuteLevel = 56;

// The mouths under the bottom row, below the grid's focus outline: an arrow
// into a bin, a cross over a drain.
constexpr int FocusGap = 2;
constexpr int MouthTop = GridBottom + FocusGap + 1;
constexpr int MouthHeight = 8;
constexpr int MouthHalfWidth = 6;
constexpr int DrainCrossSize = 7;
constexpr int DrainLevel = 44;

// A chute: the ball-wide track of a column from the screen's top to the grid.
constexpr int ChuteMargin = 1;
// Whole-number half of the ball, so an odd ball size leaves the centre on its middle pixel.
constexpr int columnCentreX(int column) { return columnBallX(column) + BallSize / 2; }
Rect chuteBox(int column) {
    // The extra row makes the box take in the release line itself, rows 0 to ReleaseLine; the
    // margin adds one pixel on both sides of the ball's track.
    return makeRect(columnBallX(column) - ChuteMargin, 0, BallSize + 2 * ChuteMargin, ReleaseLine + 1);
}

// The panels the keyboard works on, each outlined just outside what it holds.
constexpr Rect GridFocusBox = makeRect(GridOriginX - FocusGap, GridOriginY - FocusGap,
                                       CellSize* GridColumns + 2 * FocusGap, CellSize* GridRows + 2 * FocusGap);
constexpr int BonusBarLeft = BonusSlotLeft[0] - FocusGap - 1;
// The last column inside the box, not the one after it, which is why the width below adds 1. The
// box stands three pixels clear of the slots on each side: the last slot's final pixel is at left
// + size - 1 and this is at left + size + 2.
constexpr int BonusBarRight = BonusSlotLeft[BonusSlots - 1] + BonusSlotSize + FocusGap;
constexpr Rect BonusFocusBox = makeRect(BonusBarLeft, BonusSlotTop - FocusGap - 1, BonusBarRight - BonusBarLeft + 1,
                                        BonusSlotSize + 2 * FocusGap + 2);
// The chosen column's two bars beside its chute.
constexpr int ChosenBarGap = 3;
constexpr int ChosenBarWidth = 2;

// The words: under a ball that was lost, on a drain, in a bin.
constexpr int DrainWordY = GridBottom + 16;
constexpr int BinWordY = ProgressBarBox.y + ProgressBarBox.h / 2;
// Halfway between the grid's outer edge and the bin's inner one, so a word sits mid-bin wherever
// in it the ball fell.
constexpr int LeftBinCentreX = (GridOriginX + LeftBinRightEdge) / 2;
constexpr int RightBinCentreX = (RightBinLeftEdge + GridRight) / 2;
constexpr int ClosedWordY = ReleaseLine + 9;
constexpr int DeadWordY = ReleaseLine / 2;
// "drain" under each cross, on the trough's upper half.
constexpr const char* DrainWord = "drain";
constexpr int DrainWordTop = MouthTop + 7;
// The points and total in the grille under the trough.
constexpr int ScoreWordsY = ProgressBarBox.y + ProgressBarBox.h + 2;
// "FULL", a letter under another, on the plate right of a full column's chute.
constexpr const char* FullWord = "FULL";
constexpr int FullLetterStep = 13;
constexpr int FullWordTop = 14;
// Counted from the ball's left edge: past the ball, then a quarter of what a cell is wider than a
// ball, and one pixel more.
constexpr int FullPlateX = BallSize + (CellSize - BallSize) / 4 + 1;

Rect cellBox(int cell) {
    const TileGrid::Offset corner = game().tileGrid.cellCorner(cell);
    return makeRect(corner.x, corner.y, CellSize, CellSize);
}

// Takes the margin off every side, so a box 40 wide inset by 2 becomes 36 wide. The box must be
// larger than twice the margin.
Rect insetBox(Rect box, int by) { return makeRect(box.x + by, box.y + by, box.w - 2 * by, box.h - 2 * by); }

// The kind is read at each paint, so a tile that is removed or dies changes its outline in the
// next image. A hole's fill goes in first, because the dashes lie inside the filled area and would
// be shaded over otherwise.
void paintCell(MarkPainter& painter, int cell) {
    const Rect box = cellBox(cell);
    const TileKind kind = game().tileGrid.tile(cell).kind();
    if (kind == EmptySlot) {
        painter.fill(insetBox(box, 1), overlaycolour::Shade, HoleShadeLevel);
        painter.dashedOutline(insetBox(box, 2), overlaycolour::Lit, HoleEdgeLevel, HoleDash);
    } else if (kind == DeadTile) {
        painter.outline(insetBox(box, 1), overlaycolour::Warning, DeadEdgeLevel);
    } else {
        painter.outlineOnDark(box, overlaycolour::Frame, CellEdgeLevel);
    }
}

// The outermost columns lead to the bins and all those between to drains. paintWords counts on the
// same split when it letters the drains, so the two must change together.
void paintMouths(MarkPainter& painter) {
    for (int column = 0; column < ReleaseColumns; ++column) {
        const int centre = columnCentreX(column);
        if (column == 0 || column == ReleaseColumns - 1) {
            const std::uint16_t colour = column == 0 ? overlaycolour::Plus : overlaycolour::Minus;
            painter.chevronDown(centre, MouthTop, MouthHalfWidth, MouthHeight, colour, SolidLevel);
        } else {
            // The odd size centres the cross exactly: a centre of 100 gives columns 97 to 103.
            const Rect square = makeRect(centre - DrainCrossSize / 2, MouthTop, DrainCrossSize, DrainCrossSize);
            painter.cross(square, overlaycolour::Warning, DrainLevel);
        }
    }
}

// A dead column is never full, whatever its queue holds. The alive flags go by index from 0, while
// the queue is asked by column number, hence the conversion.
bool columnFull(int column) {
    const BallRelease& release = game().ballRelease;
    return release.columnAlive[static_cast<std::size_t>(column)] &&
           release.queuedCount(columnNumberOf(column)) >= MostQueuedBalls;
}

void paintChosenColumn(MarkPainter& painter, int column) {
    const int x = columnBallX(column);
    const Rect left = makeRect(x - ChosenBarGap - ChosenBarWidth, 0, ChosenBarWidth, ReleaseLine);
    const Rect right = makeRect(x + BallSize + ChosenBarGap, 0, ChosenBarWidth, ReleaseLine);
    painter.fill(left, overlaycolour::Lit, FocusLevel);
    painter.fill(right, overlaycolour::Lit, FocusLevel);
}

// One outline at most for a chute: full wins over held open or a recent new ball. The arrow and
// the chosen column's bars are separate from that choice, so a full column held open still gets
// its arrow.
void paintColumns(MarkPainter& painter, const std::array<int, ReleaseColumns>& newBallFrames) {
    const BallRelease& release = game().ballRelease;
    // A full column's red outline in place of the others: one more ball kills it.
    for (int column = 0; column < ReleaseColumns; ++column) {
        const bool open = release.heldOpen(column);
        if (columnFull(column)) painter.outline(chuteBox(column), overlaycolour::Warning, ChuteLevel);
        else if (open || newBallFrames[static_cast<std::size_t>(column)] > 0)
            painter.outline(chuteBox(column), overlaycolour::Lit, ChuteLevel);
        if (open)
            painter.chevronDown(columnCentreX(column), ReleaseLine + 1, MouthHalfWidth, MouthHeight, overlaycolour::Lit,
                                SolidLevel);
    }
    if (focus == FocusBallRelease) paintChosenColumn(painter, release.selectedColumn);
}

// The release's outline stops short of the grid, where the front balls rest.
void paintReleaseFocus(MarkPainter& painter) {
    const int left = GridFocusBox.x;
    const int right = GridFocusBox.x + GridFocusBox.w - FocusThickness;
    // The uprights end on the row above the grid's focus box, and no bottom edge is drawn, which
    // leaves the outline open towards the grid.
    const int height = GridFocusBox.y;
    painter.fill(makeRect(left, 0, FocusThickness, height), overlaycolour::Lit, FocusLevel);
    painter.fill(makeRect(right, 0, FocusThickness, height), overlaycolour::Lit, FocusLevel);
    painter.fill(makeRect(left, 0, GridFocusBox.w, FocusThickness), overlaycolour::Lit, FocusLevel);
}

void paintFocus(MarkPainter& painter) {
    switch (focus) {
        case FocusTileGrid: painter.outline(GridFocusBox, overlaycolour::Lit, FocusLevel, FocusThickness); break;
        case FocusBallRelease: paintReleaseFocus(painter); break;
        // Any focus other than the grid and the release counts as the bonus bar, so a new focus
        // value would be outlined there until it has a case of its own.
        default: painter.outline(BonusFocusBox, overlaycolour::Lit, FocusLevel, FocusThickness); break;
    }
}

void paintFullWord(SDL_Surface* presented, int column) {
    const int x = columnBallX(column) + FullPlateX;
    // Each letter goes out as a string of its own, since a word tag is lettered along a line and
    // this word runs downwards.
    for (int i = 0; FullWord[i] != '\0'; ++i) {
        const char letter[2] = {FullWord[i], '\0'};
        paintWordTag(presented, x, FullWordTop + i * FullLetterStep, letter, overlaycolour::Warning);
    }
}

// The sign comes from the flag alone, so the value must not carry one: 50 gives "+50" in the right
// bin and "-50" in the wrong one.
std::string signedValue(const BoardEvent& event, bool gained) {
    return std::string(gained ? "+" : "-") + std::to_string(event.value);
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind is left out. The two kinds
// with an empty word never become marks, as addMark returns before asking for their word.
std::string guideWord(const BoardEvent& event) {
    switch (event.kind) {
        case BoardEventKind::Scored: return signedValue(event, true);
        case BoardEventKind::WrongBin: return signedValue(event, false);
        case BoardEventKind::Drained: return "drained";
        case BoardEventKind::LostInSlot:
        case BoardEventKind::LostOnDead: return "lost";
        case BoardEventKind::Hit: return "hit";
        case BoardEventKind::ColumnDied: return "dead";
        case BoardEventKind::NewBall:
        case BoardEventKind::RoundEnded: return "";
    }
    return "";
}

// Points 120 of 500 with a total of 3400 read "POINTS 120/500   TOTAL 3400".
std::string guideScoreText(int roundPoints, int roundTarget, int totalScore) {
    return "POINTS " + std::to_string(roundPoints) + "/" + std::to_string(roundTarget) + "   TOTAL " +
           std::to_string(totalScore);
}

// Works even while the layer is hidden, over the title for instance; the choice then shows once
// the board is in view. The hook runs after the change and is told the new state.
bool GuideLayer::takeInput(const Input& input) {
    if (!input.pressed(Command::Guides)) return false;
    on_ = !on_;
    if (guidesSwitched != nullptr) guidesSwitched(on_);
    return true;
}

// Over a game in view: not over the title, the game-over picture or the
// achievement screen, which hide the board.
bool GuideLayer::shown() const {
    const Menu& m = menu();
    // Game over alone does not hide the guides: with the menu closed the board is in view again.
    if (!on_ || m.titleMode || (m.gameOverMode && m.isOpen())) return false;
    return achievementScreen().visible == 0;
}

// Shapes first, so that the words lie over the outlines and stay readable.
void GuideLayer::paint(SDL_Surface* presented) const {
    paintShapes(presented);
    paintWords(presented);
}

void GuideLayer::paintShapes(SDL_Surface* presented) const {
    MarkPainter painter(presented);
    if (!painter.usable()) return;
    for (int cell = 0; cell < CellCount; ++cell) paintCell(painter, cell);
    paintMouths(painter);
    paintColumns(painter, newBallFrames_);
    paintFocus(painter);
}

void GuideLayer::paintWords(SDL_Surface* presented) const {
    const Game& g = game();
    const BallRelease& release = g.ballRelease;
    for (int column = 0; column < ReleaseColumns; ++column) {
        if (columnFull(column)) paintFullWord(presented, column);
    }
    // Only for the chosen column, and only while it lives: a dead column's exit is not worth a
    // word, and a word at every shut exit would crowd the board.
    if (focus == FocusBallRelease && release.columnAlive[static_cast<std::size_t>(release.selectedColumn)] &&
        !release.exitOpen(release.selectedColumn))
        paintWordTag(presented, columnCentreX(release.selectedColumn), ClosedWordY, "closed", overlaycolour::Warning);
    // Leaves out the first and last columns, which end in bins.
    for (int column = 1; column < ReleaseColumns - 1; ++column)
        drawCentredOverlayText(presented, columnCentreX(column), DrainWordTop, DrainWord, overlaycolour::TextDim,
                               FontStyle::Small);
    drawCentredOverlayText(presented, ScreenWidth / 2, ScoreWordsY,
                           guideScoreText(g.roundPoints, g.roundTarget, g.totalScore), overlaycolour::TextDim,
                           FontStyle::Small);
    for (const GuideMark& mark : marks_) {
        const bool good = mark.kind == BoardEventKind::Scored;
        paintWordTag(presented, mark.x, mark.y, mark.word, good ? overlaycolour::Lit : overlaycolour::Warning);
    }
}

// Without this, words and outlines from the earlier board would linger over the new one until
// their frames ran out.
void GuideLayer::restart() {
    watch_.restart();
    marks_.clear();
    newBallFrames_.fill(0);
}

// Ageing comes before the new events are added, so a fresh mark keeps its full count for its first
// image. A mark with 3 frames left survives two more calls and goes in the third. The marks kept
// stay in order, so later ones are painted over earlier ones.
void GuideLayer::frameComposed() {
    for (GuideMark& mark : marks_) --mark.framesLeft;
    marks_.erase(std::remove_if(marks_.begin(), marks_.end(), [](const GuideMark& m) { return m.framesLeft <= 0; }),
                 marks_.end());
    for (int& frames : newBallFrames_) frames = std::max(0, frames - 1);
    for (const BoardEvent& event : watch_.look()) addMark(event);
}

void GuideLayer::addMark(const BoardEvent& event) {
    // Also drops marks added from earlier events of the same look; events after it in that look
    // still get theirs. The new-ball countdowns run on.
    if (event.kind == BoardEventKind::RoundEnded) {
        marks_.clear();
        return;
    }
    if (event.kind == BoardEventKind::NewBall) {
        // Set, not added to: a second ball in the same column starts the count again.
        newBallFrames_[static_cast<std::size_t>(event.column)] = NewBallFrames;
        return;
    }
    // Starts at the ball's centre, which stands for the lost and hit words. The cases below move
    // the others; a drained ball keeps its column and changes only its height.
    GuideMark mark{event.kind, event.x + BallSize / 2, event.y + BallSize / 2, guideWord(event), MarkFrames};
    switch (event.kind) {
        case BoardEventKind::Scored:
        case BoardEventKind::WrongBin:
            // The bin is judged by the event's own x, not by the centre worked out above.
            mark.x = inLeftBin(event.x) ? LeftBinCentreX : RightBinCentreX;
            mark.y = BinWordY;
            break;
        case BoardEventKind::Drained: mark.y = DrainWordY; break;
        case BoardEventKind::ColumnDied:
            mark.x = columnCentreX(event.column);
            mark.y = DeadWordY;
            break;
        default: break;
    }
    marks_.push_back(mark);
}

// Made at the first call and kept until the program ends, so the switch and the marks are shared
// by all callers.
GuideLayer& guideLayer() {
    static GuideLayer guides;
    return guides;
}

// Holds one hook: a later call replaces the earlier one, and null turns the notice off.
void setGuidesSwitchedHook(void (*hook)(bool on)) { guidesSwitched = hook; }
