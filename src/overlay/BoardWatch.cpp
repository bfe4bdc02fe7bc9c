/*
 * Tells what happened on the board by comparing two snapshots of the game. Each look takes a new
 * snapshot, derives events from how it differs from the kept one, and then keeps the new one for
 * the next look. Within a frame the killed tiles come first, then the balls that left play, then
 * the changes in the columns. A ball that left is placed by where it stopped: in the bins' rows,
 * near a tile just killed, or elsewhere in the grid.
 */
#include "overlay/BoardWatch.h"

#include "base/Singletons.h"
#include "game/Game.h"
#include "grid/TileGrid.h"

namespace {

// A hit kills the first tile within 30 pixels of the ball that made it, and
// every ball of the other sign within 9 pixels of that ball goes with it:
// a ball gone this far from a tile killed this frame went in that hit.
constexpr int HitTileRadius = 30;
constexpr int HitBallsRadius = 9;
// By the triangle inequality the second ball is at most 30 + 9 = 39 pixels from the tile; the
// extra 1 lets the strict comparison with 40 include it.
constexpr int HitReach = HitTileRadius + HitBallsRadius + 1;

// A ball that left play this frame: its place is taken from the new snapshot, its value and sign
// from the old one.
struct Leaving {
    int column;
    int x;
    int y;
    int value;
    bool minus;
};

// Cells that turned dead between the snapshots, in index order; one already dead before is not
// told again.
std::vector<int> cellsKilled(const std::array<int, CellCount>& before, const std::array<int, CellCount>& now) {
    std::vector<int> killed;
    for (int i = 0; i < CellCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (before[at] != DeadTile && now[at] == DeadTile) killed.push_back(i);
    }
    return killed;
}

// True when the ball's end is already told by a killed tile's Hit, so that it gets no event of its
// own.
bool nearKilledCell(const Leaving& ball, const std::vector<int>& killed) {
    const TileGrid& grid = game().tileGrid;
    for (const int cell : killed) {
        const TileGrid::Offset corner = grid.cellCorner(cell);
        if (squaredDistanceToCellCentre(ball.x, ball.y, corner.x, corner.y) < HitReach * HitReach) return true;
    }
    return false;
}

// Where a ball that left play inside the grid went: an empty slot or a dead
// tile under it, or another ball of the other sign it met there.
BoardEvent eventOf(const Leaving& ball) {
    BoardEvent event;
    event.x = ball.x;
    event.y = ball.y;
    event.column = ball.column;
    event.value = ball.value;
    event.minus = ball.minus;
    return event;
}

void addGridLeaving(const Leaving& ball, const std::vector<Leaving>& all, std::vector<BoardEvent>& events) {
    BoardEvent event = eventOf(ball);
    const int cell = cellUnderBall(ball.x, ball.y, LostCellRadius);
    // With no cell under the ball, a path kind stands in, so tile() is not asked for index -1.
    const TileKind kind = cell < 0 ? FirstPathKind : game().tileGrid.tile(cell).kind();
    if (kind == EmptySlot || kind == DeadTile) {
        event.kind = kind == EmptySlot ? BoardEventKind::LostInSlot : BoardEventKind::LostOnDead;
        event.cell = cell;
        events.push_back(event);
        return;
    }
    // Two balls that met with no tile near enough to kill: told once, by the plus one.
    if (ball.minus) return;
    for (const Leaving& other : all) {
        if (!other.minus) continue;
        // Offsets of 6 and 8 give 36 + 64 = 100, which still counts as a meeting; 7 and 8 give
        // 113, which does not. A plus ball with no such partner adds no event.
        if (squaredDistance(ball.x, ball.y, other.x, other.y) > (HitBallsRadius + 1) * (HitBallsRadius + 1)) continue;
        event.kind = BoardEventKind::Hit;
        events.push_back(event);
        return;
    }
}

// The left bin belongs to plus balls and the right to minus ones: a minus ball in the left bin is
// a WrongBin. Between the bins a ball has drained, whatever its sign.
BoardEvent landing(const Leaving& ball) {
    BoardEvent event = eventOf(ball);
    if (inLeftBin(ball.x) || inRightBin(ball.x)) {
        const bool ownBin = inLeftBin(ball.x) ? !ball.minus : ball.minus;
        event.kind = ownBin ? BoardEventKind::Scored : BoardEventKind::WrongBin;
    } else {
        event.kind = BoardEventKind::Drained;
    }
    return event;
}

}  // namespace

int cellUnderBall(int x, int y, int radius) {
    const TileGrid& grid = game().tileGrid;
    // The scan stops at the first index strictly closer than the radius; a ball exactly at the
    // radius is outside.
    for (int i = 0; i < CellCount; ++i) {
        const TileGrid::Offset corner = grid.cellCorner(i);
        if (squaredDistanceToCellCentre(x, y, corner.x, corner.y) < radius * radius) return i;
    }
    return -1;
}

// Copies the values out of the game, since the game's own objects will have changed by the next
// look.
BoardWatch::Seen BoardWatch::seeNow() {
    const Game& g = game();
    Seen seen;
    for (int c = 0; c < ReleaseColumns; ++c) {
        const auto column = static_cast<std::size_t>(c);
        seen.alive[column] = g.ballRelease.columnAlive[column] != 0;
        for (int s = 0; s < BallsPerColumn; ++s) {
            const Ball& ball = g.ballRelease.columns[column][static_cast<std::size_t>(s)];
            seen.balls[column][static_cast<std::size_t>(s)] =
                BallSeen{ball.active != 0, ball.falling != 0, ball.isMinus(), ball.x, ball.y, ball.value()};
        }
    }
    for (int i = 0; i < CellCount; ++i) seen.kinds[static_cast<std::size_t>(i)] = g.tileGrid.tile(i).kind();
    seen.roundsPlayed = g.roundsPlayed;
    seen.totalScore = g.totalScore;
    return seen;
}

// Replaces the kept snapshot, so changes made before this call are not reported by the next look.
void BoardWatch::restart() {
    seen_ = seeNow();
    started_ = true;
}

std::vector<BoardEvent> BoardWatch::look() {
    const Seen now = seeNow();
    std::vector<BoardEvent> events;
    // The first look has nothing to compare with; an empty snapshot would make every ball in play
    // seem new.
    if (!started_) {
        seen_ = now;
        started_ = true;
        return events;
    }
    // A round count or total that went down, such as rounds from 3 to 0, means another game: no
    // events, only a new snapshot to compare with.
    const bool newGame = now.roundsPlayed < seen_.roundsPlayed || now.totalScore < seen_.totalScore;
    if (now.roundsPlayed > seen_.roundsPlayed) {
        // Every ball was made anew at the round's end: their leavings tell nothing.
        BoardEvent event;
        event.kind = BoardEventKind::RoundEnded;
        events.push_back(event);
    } else if (!newGame) {
        addLeavings(seen_, now, events);
        addColumnChanges(seen_, now, events);
    }
    seen_ = now;
    return events;
}

void BoardWatch::addLeavings(const Seen& before, const Seen& now, std::vector<BoardEvent>& events) {
    // Gathered in full before any is judged, because a plus ball looks for its minus partner among
    // them. A ball that vanishes above the release line without having been falling is left out.
    std::vector<Leaving> leavings;
    for (int c = 0; c < ReleaseColumns; ++c) {
        for (int s = 0; s < BallsPerColumn; ++s) {
            const BallSeen& was = before.balls[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
            const BallSeen& is = now.balls[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)];
            // A ball keeps its place when it leaves play: that is where it went.
            if (was.active && !is.active && (was.falling || is.y >= ReleaseLine))
                leavings.push_back(Leaving{c, is.x, is.y, was.value, was.minus});
        }
    }
    const std::vector<int> killed = cellsKilled(before.kinds, now.kinds);
    const TileGrid& grid = game().tileGrid;
    for (const int cell : killed) {
        BoardEvent event;
        event.kind = BoardEventKind::Hit;
        const TileGrid::Offset corner = grid.cellCorner(cell);
        // From the cell's centre back by half a ball, so that the place is a ball's top-left
        // corner as in the other events.
        event.x = corner.x + CellCentreOffset - BallSize / 2;
        event.y = corner.y + CellCentreOffset - BallSize / 2;
        event.cell = cell;
        events.push_back(event);
    }
    for (const Leaving& ball : leavings) {
        // The bins are tested first; only balls that stopped above them are matched with killed
        // tiles and cells.
        if (ball.y >= BinLine) events.push_back(landing(ball));
        else if (!nearKilledCell(ball, killed)) addGridLeaving(ball, leavings, events);
    }
}

void BoardWatch::addColumnChanges(const Seen& before, const Seen& now, std::vector<BoardEvent>& events) {
    for (int c = 0; c < ReleaseColumns; ++c) {
        const auto column = static_cast<std::size_t>(c);
        BoardEvent event;
        event.column = c;
        event.x = columnBallX(c);
        // A column that died tells only that; its slots are not searched for new balls.
        if (before.alive[column] && !now.alive[column]) {
            event.kind = BoardEventKind::ColumnDied;
            events.push_back(event);
            continue;
        }
        for (int s = 0; s < BallsPerColumn; ++s) {
            const BallSeen& was = before.balls[column][static_cast<std::size_t>(s)];
            const BallSeen& is = now.balls[column][static_cast<std::size_t>(s)];
            // Only a ball that became active above the release line counts as new. The event is
            // reused from slot to slot, which is sound because kind, y, value and sign are set
            // again before each push.
            if (was.active || !is.active || is.y >= ReleaseLine) continue;
            event.kind = BoardEventKind::NewBall;
            event.y = is.y;
            event.value = is.value;
            event.minus = is.minus;
            events.push_back(event);
        }
    }
}
