#include "tutorial/LessonBoard.h"

#include "base/Clock.h"
#include "base/Focus.h"
#include "base/Singletons.h"
#include "game/Game.h"

namespace {

// The timer held beyond any lesson: a moment some twelve days on, well
// inside the half of the tick count's circle that reads as the future.
constexpr Ticks HeldBallTimer = Ticks{1} << 30;
// Where the timer runs, the first new ball comes after this.
constexpr Ticks FirstNewBallMs = 4000;

void placeTiles(const GridPicture& grid) {
    TileGrid& tiles = game().tileGrid;
    for (int row = 0; row < GridRows; ++row) {
        const std::string letters = grid[static_cast<std::size_t>(row)];
        for (int column = 0; column < GridColumns; ++column) {
            const char letter =
                column < static_cast<int>(letters.size()) ? letters[static_cast<std::size_t>(column)] : '.';
            tiles.tile(row * GridColumns + column).setKind(kindOfLetter(letter));
        }
    }
    tiles.dragging = 0;
}

// Each column's balls wait in their home places, front first; the rest of
// its slots are out of play, as after a reset.
void placeBalls(const std::array<std::vector<int>, ReleaseColumns>& balls) {
    BallRelease& release = game().ballRelease;
    for (int c = 0; c < ReleaseColumns; ++c) {
        const std::vector<int>& kinds = balls[static_cast<std::size_t>(c)];
        for (int s = 0; s < BallsPerColumn; ++s) {
            Ball& ball = release.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
            ball.setPosition(columnBallX(c), columnHomeY(s));
            ball.setFalling(false);
            ball.settled = 1;
            const bool placed = s < static_cast<int>(kinds.size());
            ball.active = placed ? 1 : 0;
            if (!placed) continue;
            ball.kind = kinds[static_cast<std::size_t>(s)];
            ball.minus = ball.kind < FirstPlusKind ? 1 : 0;
        }
    }
}

}  // namespace

TileKind kindOfLetter(char letter) {
    switch (letter) {
        case '|': return 0;
        case '+': return 1;
        case '-': return 2;
        case 'L': return 3;
        case 'J': return 4;
        case '7': return 5;
        case 'F': return 6;
        case 'x': return DeadTile;
        default: return EmptySlot;
    }
}

void prepareLessonBoard(const LessonBoard& board) {
    Game& g = game();
    placeTiles(board.grid);
    placeBalls(board.balls);
    g.tileGrid.cursor = board.cursor;
    g.ballRelease.selectedColumn = board.selectedColumn;
    g.ballRelease.highlightShown = 0;
    g.bonusBar.slots = board.bonuses;
    focus = board.focus;
    actionKeyHeld = 0;
    const Ticks now = currentTicks();
    nextBallTick = timerMoment(now, board.newBalls ? FirstNewBallMs : HeldBallTimer);
}
