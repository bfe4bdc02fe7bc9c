/*
 * Builds a fixed, ordered table of lessons, each joining a prepared board and its marks to
 * functions that word the task, judge the try and offer a late hint. The judges read a LessonWatch
 * and answer Going, Won or Failed; the slide lesson also reads the live tile grid, and the last
 * lesson the menu's game-over flag. Most go through wonWhen(), where a loss outranks a win, while
 * judgeHit() and judgeRound() decide for themselves. Boards, marks, judges and wording refer to
 * the same cells, columns and ball counts, so a change to one has to be carried through the
 * others.
 */
#include "tutorial/Lessons.h"

#include "base/Focus.h"
#include "base/Singletons.h"
#include "bonus/BonusBar.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "overlay/KeyLabel.h"

namespace {

// Game pixels on the ways the balls go: the middle of a ball in a column,
// in a corridor of a row, and low in the bins.
constexpr int columnMiddle(int column) { return columnBallX(column) + BallSize / 2; }
// Row 0 is the top row, and each further row adds one CellSize; half a ball is added because a
// route follows the ball's middle, not its upper edge.
constexpr int corridorMiddle(int row) { return GridOriginY + CellSize * row + 21 + BallSize / 2; }
constexpr int AboveTheGrid = ReleaseLine - BallSize;
// The middle of a ball whose lower edge just touches BinLine.
constexpr int IntoTheBins = BinLine - BallSize / 2;
// A lesson that has gone on this long without an end says a word more.
constexpr int HintAfterFrames = 20 * 30;

// Looked up each time a text is built. That is why instructions and hints are functions and not
// stored strings like the titles and rules.
std::string key(KeyCommand command) { return keyWord(command); }

std::string columnWord(int column) { return "column " + std::to_string(columnNumberOf(column)); }

// Cells are numbered row by row from 0, while the player counts from 1: with six columns, cell 13
// is 13 % 6 + 1 = column 2 and 13 / 6 + 1 = row 3.
std::string cellWords(int cell) {
    return "column " + std::to_string(cell % GridColumns + 1) + ", row " + std::to_string(cell / GridColumns + 1);
}

// The column a ball that drained fell down: its x is a column's, or close.
int columnOfX(int x) { return (x - FirstColumnX + CellSize / 2) / CellSize; }

// Counts over the whole watch, so a judge can ask for a total since the board was laid and needs
// no counter of its own.
int countOf(const LessonWatch& watch, BoardEventKind kind) {
    int count = 0;
    for (const BoardEvent& event : watch.events) count += event.kind == kind ? 1 : 0;
    return count;
}

// The first loss since the board was laid, as a failed try.
LessonVerdict firstLoss(const LessonWatch& watch) {
    for (const BoardEvent& event : watch.events) {
        // The wording doubles as the test for a loss: a Scored event gets "" and is passed over.
        // Giving a kind words in lossWords() therefore also makes it fail every lesson judged
        // through here.
        const std::string words = lossWords(event);
        if (!words.empty()) return LessonVerdict{LessonOutcome::Failed, words, event.y};
    }
    return LessonVerdict{};
}

// A lesson won by its balls or tiles, unless something was lost on the way. The loss is looked at
// first, so one lost ball fails the try even when done is true in the same look. A win leaves the
// verdict's place at -1.
LessonVerdict wonWhen(bool done, const LessonWatch& watch, const std::string& words) {
    const LessonVerdict loss = firstLoss(watch);
    if (loss.outcome != LessonOutcome::Going) return loss;
    return done ? LessonVerdict{LessonOutcome::Won, words} : LessonVerdict{};
}

// Every cell of a grid column lets a ball fall from top to bottom.
bool openDownColumn(int gridColumn) {
    for (int row = 0; row < GridRows; ++row) {
        const TileKind kind = game().tileGrid.tile(row * GridColumns + gridColumn).kind();
        // Only a shaft (0) and a crossing (1) count as open; a bend, a corridor, a dead tile or an
        // empty slot anywhere in the column closes it.
        if (kind != 0 && kind != 1) return false;
    }
    return true;
}

// ---- 1: slide a tile -------------------------------------------------------

std::string slideInstruction() {
    return "Slide the lit tile into the empty slot beside it: drag it with the mouse, or hold " +
           key(KeyCommand::Action) + " and press " + key(KeyCommand::Left) + ".";
}

LessonVerdict judgeSlide(const LessonWatch& watch) {
    // Judged by the tiles alone, so no ball has to be let go. Moving a tile down or up within
    // column 1 only shifts the gap; a shaft or crossing has to come in from column 2. A ball
    // released before that is lost, and the try fails.
    return wonWhen(openDownColumn(0), watch,
                   "The tile slid into the empty slot, and left one behind. Column 1's track now runs from top "
                   "to bottom.");
}

std::string slideHint(const LessonWatch& watch) {
    // Silent for frames 0 to 599; from frame 600 on the hint is given at every call.
    if (watch.frames < HintAfterFrames) return "";
    return "With the mouse: press on the lit tile and move onto the slot. Keys: the grid needs the focus ("
           "outlined; " +
           key(KeyCommand::Focus) + " moves it).";
}

// ---- 2: let a ball go ------------------------------------------------------

std::string holdInstruction() {
    return "Hold the left button on column 1, or hold " + key(KeyCommand::Release) +
           ", until both balls are in the left bin.";
}

LessonVerdict judgeHold(const LessonWatch& watch) {
    // Two is the number of balls holdBoard() places. No new balls come in this lesson, so asking
    // for more could never be met.
    return wonWhen(countOf(watch, BoardEventKind::Scored) >= 2, watch,
                   "Both balls fell down the track into the left bin: a plus ball there scores its value. A "
                   "short hold lets only the front ball through; letting go puts the others back on hold.");
}

std::string holdHint(const LessonWatch& watch) {
    if (watch.frames < HintAfterFrames) return "";
    return "A ball still waits: hold the column longer, about a second for each ball.";
}

// ---- 3: follow the track ---------------------------------------------------

std::string followInstruction() {
    return "Let columns 3 and 4 go, one after the other (" + key(KeyCommand::Left) + " and " + key(KeyCommand::Right) +
           " choose), and follow each ball.";
}

LessonVerdict judgeFollow(const LessonWatch& watch) {
    // One ball from each of the two columns. The count doesn't tell the bins apart, but a ball in
    // the wrong one is a loss and fails the try first.
    return wonWhen(countOf(watch, BoardEventKind::Scored) >= 2, watch,
                   "Plus balls belong in the LEFT bin, minus balls in the RIGHT one, and only the first and the "
                   "last column lead to a bin. A ball never moves up.");
}

std::string followHint(const LessonWatch& watch) {
    if (watch.frames < HintAfterFrames) return "";
    return "Choose a column by its chute (mouse) or with " + key(KeyCommand::Left) + " and " + key(KeyCommand::Right) +
           ", then hold it open.";
}

// ---- 4: lost balls ---------------------------------------------------------

std::string lostInstruction() {
    return std::string(
        "Slide the lit tile so that the ball of column 4 turns towards the left bin, then let "
        "the ball go.");
}

LessonVerdict judgeLost(const LessonWatch& watch) {
    return wonWhen(countOf(watch, BoardEventKind::Scored) >= 1, watch,
                   "The turn took the ball along the corridor to the first column, the only way to the left "
                   "bin. A ball let into an empty slot is lost but costs nothing: a way to keep a full column "
                   "alive.");
}

std::string lostHint(const LessonWatch& watch) {
    if (watch.frames < HintAfterFrames) return "";
    return "The lit tile turns the ball to the left: slide it into the slot on its left, then hold column 4.";
}

// ---- 5: plus meets minus ---------------------------------------------------

std::string hitInstruction() {
    return std::string("Hold column 2 open until both of its balls have fallen, and watch them meet.");
}

LessonVerdict judgeHit(const LessonWatch& watch) {
    // The hit must be looked for before firstLoss(), and wonWhen() cannot be used: lossWords() has
    // words for a Hit, so the very event this lesson waits for would be judged a failure.
    if (countOf(watch, BoardEventKind::Hit) > 0)
        return LessonVerdict{LessonOutcome::Won,
                             "A plus and a minus ball that meet destroy each other and the tile under them. That "
                             "tile is dead now, so column 2 can let no ball go until a bonus (Revive, Clear dead) "
                             "mends it."};
    return firstLoss(watch);
}

std::string hitHint(const LessonWatch& watch) {
    if (watch.frames < HintAfterFrames) return "";
    return "Hold the column again until the second ball falls too.";
}

// ---- 6: the focus, and the mouse -------------------------------------------

std::string focusInstruction() {
    return "Press " + key(KeyCommand::Focus) + " until the columns are outlined, choose column 6 with " +
           key(KeyCommand::Right) + ", then hold " + key(KeyCommand::Release) + ".";
}

LessonVerdict judgeFocus(const LessonWatch& watch) {
    return wonWhen(countOf(watch, BoardEventKind::Scored) >= 1, watch,
                   "The focus goes grid, columns, bonus bar. A press on a column, a tile or a bonus works "
                   "whatever has the focus.");
}

std::string focusHint(const LessonWatch& watch) {
    if (watch.frames < HintAfterFrames) return "";
    return "Press " + key(KeyCommand::Focus) + " once: the columns are outlined. Then " + key(KeyCommand::Right) +
           " to column 6, and hold " + key(KeyCommand::Release) + ".";
}

// ---- 7: a bonus ------------------------------------------------------------

std::string bonusInstruction() {
    return "Use the bonus All plus (" + key(KeyCommand::Bonus1) +
           ", or click it): column 1's minus balls become plus balls. Then let them go.";
}

LessonVerdict judgeBonus(const LessonWatch& watch) {
    // One ball is enough, though three wait. Column 1 leads straight to the left bin, so a ball
    // that is still minus lands in the wrong bin and fails the try; a score there shows that the
    // bonus was used first.
    return wonWhen(countOf(watch, BoardEventKind::Scored) >= 1, watch,
                   "A bonus acts once: on the tile under the grid's cursor, on the whole grid, or, like All "
                   "plus, on the chosen column.");
}

std::string bonusHint(const LessonWatch& watch) {
    if (watch.frames < HintAfterFrames) return "";
    return "The bonus is the first slot at the bottom: press " + key(KeyCommand::Bonus1) + ", then hold column 1.";
}

// ---- 8: a whole round ------------------------------------------------------

std::string roundInstruction() {
    return std::string(
        "Finish the round: bring its points to 16. Slide the tiles a route needs first; new "
        "balls come now and then.");
}

LessonVerdict judgeRound(const LessonWatch& watch) {
    // Single losses are not looked at here, unlike in the other lessons: new balls keep coming, so
    // a lost ball or even a dead column leaves the round open.
    if (countOf(watch, BoardEventKind::RoundEnded) > 0)
        return LessonVerdict{LessonOutcome::Won,
                             "A round! Its points went into your total, a bonus came, and the board was renewed. "
                             "In a game of your own the board is laid at random: build a way to a bin before you "
                             "let the balls go."};
    // The end of the game is read from the menu's state, not from the events. A ColumnDied event
    // tells of one column only, and the others may still play on.
    if (menu().gameOverMode)
        return LessonVerdict{LessonOutcome::Failed,
                             "Every column died: a column dies when a ball comes while five are waiting in it."};
    return LessonVerdict{};
}

std::string roundHint(const LessonWatch& watch) {
    // Three times the usual wait, 1800 frames, since a whole round takes longer than letting one
    // or two balls go.
    if (watch.frames < 3 * HintAfterFrames) return "";
    return "Column 2's turn to the left is missing: slide the tile under its slot up into it.";
}

// ---- The lessons in order --------------------------------------------------

LessonBoard slideBoard() {
    LessonBoard board;
    // The gap is cell 12 (row 3, column 1) and the shaft to its right is cell 13. Once 13 slides
    // into 12, column 1 is six shafts from top to bottom, which is what openDownColumn(0) asks
    // for.
    board.grid = {"|-+-7|", "||-+|-", ".|-|+-", "||+-|F", "|-|+-|", "|+-|-|"};
    board.balls[0] = {plusBall(3)};
    board.cursor = 13;
    board.focus = FocusTileGrid;
    return board;
}

LessonBoard holdBoard() {
    LessonBoard board;
    // The slide lesson's grid after its slide: the shaft now stands in cell 12 and the gap in cell
    // 13.
    board.grid = {"|-+-7|", "||-+|-", "|.-|+-", "||+-|F", "|-|+-|", "|+-|-|"};
    board.balls[0] = {plusBall(3), plusBall(2)};
    // Cell 19, the tile just below the gap.
    board.cursor = 13 + GridColumns;
    board.focus = FocusBallRelease;
    return board;
}

LessonBoard followBoard() {
    LessonBoard board;
    // The top row does the turning. Column 3's J sends its plus ball left to the F and down column
    // 1; column 4's L sends its minus ball right to the 7 and down column 6. Both outer columns
    // are shafts below, so each ball reaches its own bin.
    board.grid = {"F-JL-7", "|.-+-|", "|-+|+|", "|+|-+|", "|-+|-|", "|+-+-|"};
    board.balls[2] = {plusBall(2)};
    board.balls[3] = {minusBall(2)};
    board.cursor = 20;
    board.focus = FocusBallRelease;
    board.selectedColumn = 2;
    return board;
}

LessonBoard lostBoard() {
    LessonBoard board;
    // The gap at cell 15 lies in column 4's way, and the J waits at cell 16. Slid left, it turns
    // the ball along cells 14 and 13 to the F at 12, then down column 1. Let go too early, the
    // ball is lost at column 4, row 3.
    board.grid = {"|-+|-|", "|+-|+-", "F--.J|", "|+-|-|", "|-+x+|", "|+-|-|"};
    board.balls[3] = {plusBall(4)};
    board.cursor = 16;
    board.focus = FocusTileGrid;
    board.selectedColumn = 3;
    return board;
}

LessonBoard hitBoard() {
    LessonBoard board;
    board.grid = {"|||-||", "|-.|||", "|+|+|+", "||-||-", "|+|+|+", "||||||"};
    // The signs must differ for the two to destroy each other: the plus ball is in front, the
    // minus ball behind it, above the corridor at cell 7 that the lesson marks.
    board.balls[1] = {plusBall(2), minusBall(1)};
    board.cursor = 20;
    board.focus = FocusBallRelease;
    board.selectedColumn = 1;
    return board;
}

LessonBoard focusBoard() {
    LessonBoard board;
    // Column 6 is open from top to bottom, so its minus ball needs no tile moved.
    board.grid = {"|+-|-|", "|-+|+|", "||-+||", "|+|-+|", "|-+|-|", "||-+.|"};
    board.balls[5] = {minusBall(3)};
    board.cursor = 14;
    // Focus and chosen column are set wrong for the task on purpose: the player has to move the
    // focus to the columns and then go from column 1 to column 6.
    board.focus = FocusTileGrid;
    board.selectedColumn = 0;
    return board;
}

LessonBoard bonusBoard() {
    LessonBoard board;
    board.grid = {"|+-|-|", "|-+|+|", "||-+||", "|+|-+|", "|-+|-|", "||-+||"};
    board.balls[0] = {minusBall(2), minusBall(3), minusBall(1)};
    // Slot 0 is the one that the Bonus1 key, the hint and the lesson's mark all name; moving the
    // bonus means changing them too.
    board.bonuses[0] = BonusPlusColumn;
    board.cursor = 14;
    board.focus = FocusBallRelease;
    board.selectedColumn = 0;
    return board;
}

LessonBoard roundBoard() {
    LessonBoard board;
    // Sliding the J from cell 7 up into the gap at cell 1 turns column 2's balls left onto the
    // crossing at cell 0, which drops them down column 1. Column 5's L already leads right to the
    // crossing above column 6.
    board.grid = {"+.|-L+", "|J+|-|", "|.+-+|", "|+-.-|", "|-|+-|", "|+-|-|"};
    // The values placed add up to the 16 points the instruction names: 4 + 3 + 2 on the plus balls
    // and 2 + 4 + 1 on the minus balls.
    board.balls[0] = {plusBall(4)};
    board.balls[1] = {plusBall(3), plusBall(2)};
    board.balls[4] = {minusBall(2)};
    board.balls[5] = {minusBall(4), minusBall(1)};
    board.cursor = 7;
    board.focus = FocusBallRelease;
    board.newBalls = true;
    return board;
}

// Down the starting column, across in the turning row, then down the target column to the bins.
// For (2, 0, 0) that is column 3 to the top row, left to column 1 and down. The points are not
// checked against the tiles, so they must match the board's bends.
std::vector<BoardPoint> routeFromColumn(int column, int turnRow, int toColumn) {
    return {{columnMiddle(column), AboveTheGrid},
            {columnMiddle(column), corridorMiddle(turnRow)},
            {columnMiddle(toColumn), corridorMiddle(turnRow)},
            {columnMiddle(toColumn), IntoTheBins}};
}

std::vector<Lesson> allLessons() {
    using K = LessonMarkKind;
    // Filled by position, so each entry must keep the field order of Lesson. In a mark the two
    // numbers are at and to, counted from 0: {K::Slide, 13, 12} goes from cell 13 to cell 12,
    // while {K::Chute, 5, 0} is column 6 and leaves to unused.
    return {
        {"Slide a tile",
         slideInstruction,
         "Dashed squares are empty slots: a tile next to one can slide in.",
         slideBoard(),
         {{K::Slide, 13, 12, "SLIDE"}},
         CardPlace::Bottom,
         judgeSlide,
         slideHint},
        {"Let a ball go",
         holdInstruction,
         "A column's gate is open only while you hold it.",
         holdBoard(),
         {{K::Chute, 0, 0, "HOLD"}, {K::LeftBin, 0, 0, ""}},
         CardPlace::Bottom,
         judgeHold,
         holdHint},
        {"Follow the track",
         followInstruction,
         "A ball falls, rolls along floors, drops at bends, never goes up.",
         followBoard(),
         {{K::Route, 0, 0, "", routeFromColumn(2, 0, 0)}, {K::Route, 0, 0, "", routeFromColumn(3, 0, 5)}},
         CardPlace::Bottom,
         judgeFollow,
         followHint},
        {"Lost balls",
         lostInstruction,
         "Balls are lost in empty slots, on dead tiles and down the drains.",
         lostBoard(),
         {{K::Slide, 16, 15, "SLIDE"}, {K::LeftBin, 0, 0, ""}},
         CardPlace::Bottom,
         judgeLost,
         lostHint},
        {"Plus meets minus",
         hitInstruction,
         "Plus and minus balls that meet destroy each other and their tile.",
         hitBoard(),
         {{K::Chute, 1, 0, "HOLD"}, {K::Cell, 7, 0, ""}},
         CardPlace::Bottom,
         judgeHit,
         hitHint},
        {"The focus",
         focusInstruction,
         "The keys work the outlined panel; the mouse works every panel.",
         focusBoard(),
         {{K::Chute, 5, 0, "HOLD"}, {K::RightBin, 0, 0, ""}},
         CardPlace::Bottom,
         judgeFocus,
         focusHint},
        {"A bonus",
         bonusInstruction,
         "Each round you finish gives a bonus; a bonus acts once.",
         bonusBoard(),
         {{K::BonusSlot, 0, 0, "USE"}, {K::Chute, 0, 0, ""}},
         CardPlace::Middle,
         judgeBonus,
         bonusHint},
        {"A whole round",
         roundInstruction,
         "A column dies when a ball comes while five wait in it.",
         roundBoard(),
         {{K::Slide, 7, 1, "SLIDE"}},
         CardPlace::Bottom,
         judgeRound,
         roundHint},
    };
}

}  // namespace

const std::vector<Lesson>& lessons() {
    // Built at the first call and kept until the program ends, so references to the list and its
    // lessons stay valid.
    static const std::vector<Lesson> all = allLessons();
    return all;
}

int lessonCount() { return static_cast<int>(lessons().size()); }

std::string lossWords(const BoardEvent& event) {
    switch (event.kind) {
        case BoardEventKind::LostInSlot:
            return "The ball fell into the empty slot at " + cellWords(event.cell) +
                   ": a ball over an empty slot is lost.";
        case BoardEventKind::LostOnDead:
            return "The ball reached the dead tile at " + cellWords(event.cell) + ": a ball is lost on a dead tile.";
        case BoardEventKind::Drained:
            // A drained ball is placed by its x, rounded to the nearest column, so a few pixels to
            // either side still name the right one.
            return "The ball left " + columnWord(columnOfX(event.x)) +
                   " at the bottom: only the first and the last column lead to a bin.";
        case BoardEventKind::WrongBin:
            // The event's sign alone tells which bin it was: a minus ball can only be wrong in the
            // left one, a plus ball only in the right one.
            return event.minus ? "A minus ball in the left bin costs its value: minus balls belong in the right bin."
                               : "A plus ball in the right bin costs its value: plus balls belong in the left bin.";
        case BoardEventKind::Hit:
            return "A plus and a minus ball met, and destroyed each other and the tile under them.";
        case BoardEventKind::ColumnDied:
            return "Column " + std::to_string(columnNumberOf(event.column)) +
                   " died: a ball came while five were waiting in it.";
        // Kinds that cost nothing, such as Scored and RoundEnded, end here; firstLoss() relies on
        // the empty text to skip them.
        default: return "";
    }
}
