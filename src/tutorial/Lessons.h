#pragma once
// The lessons of First steps, in the order they are played: each a prepared
// board, what to do in a line or two, where on the board (marks on the
// presented image), and how the game's state tells that it worked, or why
// a try went wrong, in the game's own words.
#include "overlay/BoardWatch.h"
#include "tutorial/LessonBoard.h"

#include <string>
#include <vector>

enum class LessonMarkKind {
    Cell,   // a cell of the grid
    Slide,  // a tile to slide (at) and the slot it goes to (to)
    Chute,  // a release column
    LeftBin,
    RightBin,
    BonusSlot,  // a slot of the bonus bar
    Route,      // the way a ball will go, through points of the board
};

struct BoardPoint {
    int x;
    int y;
};

struct LessonMark {
    LessonMarkKind kind;
    int at = 0;
    int to = 0;
    // A word on the mark, "" for none.
    const char* word = "";
    std::vector<BoardPoint> route{};
};

// Where the lesson's card stands: over the bonus bar, or over the middle
// of the grid when the lesson needs the bonus bar.
enum class CardPlace { Bottom, Middle };

// What the lesson has seen since its board was laid.
struct LessonWatch {
    std::vector<BoardEvent> events;
    int frames = 0;
};

enum class LessonOutcome { Going, Won, Failed };

struct LessonVerdict {
    LessonOutcome outcome = LessonOutcome::Going;
    // Why it went wrong, or what the player just did, in the game's words.
    std::string words;
    // The height on the screen where it went wrong, so that the card can
    // stand clear of it; -1 for nowhere in particular.
    int where = -1;
};

struct Lesson {
    const char* title;
    // What to do, in a line or two, naming the player's own keys.
    std::string (*instruction)();
    // The rule the lesson shows, in a line.
    const char* rule;
    LessonBoard board;
    std::vector<LessonMark> marks;
    CardPlace place;
    LessonVerdict (*judge)(const LessonWatch& watch);
    // A word of help once the lesson has gone on a while without an end; "" for none.
    std::string (*hint)(const LessonWatch& watch);
};

const std::vector<Lesson>& lessons();
int lessonCount();

// Why a ball's leaving (or a column's death) cost the player, in the game's
// words; "" for an event that is no loss.
std::string lossWords(const BoardEvent& event);
