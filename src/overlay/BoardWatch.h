#pragma once
// What happened on the board in the frame just composed, told from the
// game's state before and after it: where a ball scored, was lost or
// drained, where two balls hit, where a new ball came in, which column
// died. It only reads the game: what is shown around the game (the guides,
// the lessons) learns of the rules' doings here, with no hook in them.
#include <array>
#include <vector>

#include "board/Geometry.h"
#include "release/BallRelease.h"

enum class BoardEventKind {
    Scored,      // a ball landed in its own bin
    WrongBin,    // a ball landed in the other bin and cost its value
    Drained,     // a ball left the board at the bottom of columns 2 to 5
    LostInSlot,  // a ball fell into an empty slot
    LostOnDead,  // a ball reached a dead tile
    Hit,         // a plus and a minus ball met and destroyed each other
    NewBall,     // a ball came into a column
    ColumnDied,  // a ball came into a column that held five: the column died
    RoundEnded,
};

struct BoardEvent {
    BoardEventKind kind = BoardEventKind::Scored;
    // Where, in game pixels: a ball's top-left corner, a column's ball x.
    int x = 0;
    int y = 0;
    // The column index 0..5 where one is meant, else -1.
    int column = -1;
    // The cell 0..35 where one is meant (the tile a hit killed, the slot a
    // ball fell into), else -1.
    int cell = -1;
    // A ball's value, 1 to 4, and sign.
    int value = 0;
    bool minus = false;
};

class BoardWatch {
public:
    // Takes the board as it is now, with nothing to tell.
    void restart();
    // What happened since the last look (or restart).
    std::vector<BoardEvent> look();

private:
    struct BallSeen {
        bool active = false;
        bool falling = false;
        bool minus = false;
        int x = 0;
        int y = 0;
        int value = 0;
    };
    using BallsSeen = std::array<std::array<BallSeen, BallsPerColumn>, ReleaseColumns>;

    struct Seen {
        BallsSeen balls{};
        std::array<int, CellCount> kinds{};
        std::array<bool, ReleaseColumns> alive{};
        int roundsPlayed = 0;
        int totalScore = 0;
    };

    static Seen seeNow();
    static void addLeavings(const Seen& before, const Seen& now, std::vector<BoardEvent>& events);
    static void addColumnChanges(const Seen& before, const Seen& now, std::vector<BoardEvent>& events);

    Seen seen_;
    bool started_ = false;
};

// The cell whose centre is nearest a ball's corner within the radius the
// rules use for it (index order among equals), or -1.
int cellUnderBall(int x, int y, int radius);
