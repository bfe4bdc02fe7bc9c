#include "BoardPlan.h"

#include <algorithm>
#include <deque>
#include <set>
#include <tuple>

namespace boardplan {

namespace {

// How a ball comes into a cell: falling in at the top, or rolling in at the
// left edge (moving right) or at the right edge (moving left).
enum class Entry { Top, Left, Right };
// What the cell does with it.
enum class Move { Down, ExitRight, ExitLeft, Back, Stuck };

// The track table of the seven tile kinds (shafts T-B, corridors L-R):
//   0 T->B   1 T->B, L->B, R->B   2 L<->R, closed top   3 T->R   4 T->L
//   5 L->B, closed top   6 R->B, closed top
// A ball that meets the end of a corridor turns round ("Back").
Move moveThrough(int kind, Entry entry) {
    switch (entry) {
        case Entry::Top:
            switch (kind) {
                case 0:
                case 1: return Move::Down;
                case 3: return Move::ExitRight;
                case 4: return Move::ExitLeft;
                default: return Move::Stuck;
            }
        case Entry::Left:
            switch (kind) {
                case 1:
                case 5: return Move::Down;
                case 2: return Move::ExitRight;
                default: return Move::Back;
            }
        case Entry::Right:
            switch (kind) {
                case 1:
                case 6: return Move::Down;
                case 2: return Move::ExitLeft;
                default: return Move::Back;
            }
    }
    return Move::Stuck;
}

bool isTileKind(int kind) { return kind >= 0 && kind < DeadKind; }

Outcome bottomOutcome(int column) {
    if (column == 0) return Outcome::LeftBin;
    if (column == Columns - 1) return Outcome::RightBin;
    return Outcome::Drain;
}

// The up to four cells next to a cell; a fixed array, as the planner asks
// for them millions of times.
struct Neighbours {
    std::array<int, 4> cells{};
    int count = 0;
    const int* begin() const { return cells.data(); }
    const int* end() const { return cells.data() + count; }
};

Neighbours neighbours(int cell) {
    Neighbours result;
    const int r = cell / Columns;
    const int c = cell % Columns;
    if (r > 0) result.cells[static_cast<std::size_t>(result.count++)] = cell - Columns;
    if (r < Rows - 1) result.cells[static_cast<std::size_t>(result.count++)] = cell + Columns;
    if (c > 0) result.cells[static_cast<std::size_t>(result.count++)] = cell - 1;
    if (c < Columns - 1) result.cells[static_cast<std::size_t>(result.count++)] = cell + 1;
    return result;
}

// Breadth-first path from `from` to the nearest cell for which `goal` holds,
// through cells allowed by `open`; empty when there is none.
template <typename Open, typename Goal>
std::vector<int> shortestPath(int from, Open open, Goal goal) {
    std::array<int, Cells> cameFrom;
    cameFrom.fill(-1);
    std::deque<int> queue{from};
    cameFrom[from] = from;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        if (cell != from && goal(cell)) {
            std::vector<int> path{cell};
            for (int at = cell; at != from; at = cameFrom[at]) path.push_back(cameFrom[at]);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const int next : neighbours(cell)) {
            if (cameFrom[next] != -1 || !open(next)) continue;
            cameFrom[next] = cell;
            queue.push_back(next);
        }
    }
    return {};
}

class Arranger {
public:
    explicit Arranger(const Kinds& start) { result_.after = start; }

    void meet(const Wish& wish) {
        Kinds& kinds = result_.after;
        const bool met =
            accepts(wish.wanted, kinds[wish.cell]) ||
            ((wish.wanted & EmptyBit) != 0 ? bringEmpty(wish.cell, -1) : bringTile(wish) || bringTileIntoDeadEnd(wish));
        if (met) fixed_[wish.cell] = true;
        else result_.unmetCells.push_back(wish.cell);
    }

    Arrangement take() { return std::move(result_); }

private:
    bool movable(int cell) const { return !fixed_[cell] && result_.after[cell] != DeadKind; }

    void slide(int from, int to) {
        Kinds& kinds = result_.after;
        kinds[to] = kinds[from];
        kinds[from] = EmptyKind;
        result_.slides.push_back(Slide{from, to});
    }

    // Makes `cell` empty by walking the nearest empty slot to it, tiles
    // stepping aside one by one; `keep` is a cell that must not move.
    bool bringEmpty(int cell, int keep) {
        const Kinds& kinds = result_.after;
        if (kinds[cell] == EmptyKind) return true;
        if (!movable(cell)) return false;
        const std::vector<int> path = shortestPath(
            cell, [&](int c) { return c != keep && movable(c); }, [&](int c) { return kinds[c] == EmptyKind; });
        if (path.empty()) return false;
        for (std::size_t i = path.size() - 1; i > 0; --i) slide(path[i - 1], path[i]);
        return true;
    }

    // Brings a tile of a wanted kind into the wish's cell by the fewest
    // moves of one empty slot, searching over (tile cell, empty cell) pairs:
    // the empty slot walks round the tile and pushes it along, as in a
    // sliding puzzle, so corners and dead ends are reached too.
    bool bringTile(const Wish& wish) {
        const Kinds& kinds = result_.after;
        constexpr int States = Cells * Cells;
        std::vector<int> cameFrom(States, -1);
        std::deque<int> queue;
        for (int tile = 0; tile < Cells; ++tile) {
            if (!movable(tile) || !isTileKind(kinds[tile]) || !accepts(wish.wanted, kinds[tile])) continue;
            for (int hole = 0; hole < Cells; ++hole) {
                if (kinds[hole] != EmptyKind || !movable(hole)) continue;
                const int state = tile * Cells + hole;
                cameFrom[state] = state;
                queue.push_back(state);
            }
        }
        while (!queue.empty()) {
            const int state = queue.front();
            queue.pop_front();
            const int tile = state / Cells;
            const int hole = state % Cells;
            if (tile == wish.cell) return replay(cameFrom, state);
            for (const int next : neighbours(hole)) {
                if (!movable(next)) continue;
                // The slot moves into `next`; when the tile is there, the tile moves into the slot.
                const int nextState = (next == tile ? hole : tile) * Cells + next;
                if (cameFrom[nextState] != -1) continue;
                cameFrom[nextState] = state;
                queue.push_back(nextState);
            }
        }
        return false;
    }

    // A cell with one free neighbour is reached by a tile only while it is
    // already empty: empty it first, keep it so, bring the tile next door,
    // then slide it in.
    bool bringTileIntoDeadEnd(const Wish& wish) {
        if (!bringEmpty(wish.cell, -1)) return false;
        fixed_[wish.cell] = true;
        bool met = false;
        for (const int door : neighbours(wish.cell)) {
            if (!movable(door)) continue;
            if (bringTile(Wish{door, wish.wanted})) {
                slide(door, wish.cell);
                met = true;
                break;
            }
        }
        fixed_[wish.cell] = false;
        return met;
    }

    // Carries out the moves of the empty slot found by bringTile.
    bool replay(const std::vector<int>& cameFrom, int last) {
        std::vector<int> states{last};
        while (cameFrom[states.back()] != states.back()) states.push_back(cameFrom[states.back()]);
        std::reverse(states.begin(), states.end());
        for (std::size_t i = 1; i < states.size(); ++i) {
            const int from = states[i] % Cells;
            const int hole = states[i - 1] % Cells;
            // Into another empty slot the hole just moves on: nothing slides.
            if (result_.after[from] != EmptyKind) slide(from, hole);
        }
        return true;
    }

    Arrangement result_;
    std::array<bool, Cells> fixed_{};
};

// The kinds that take a ball in one way and out the other.
KindSet kindsFor(Entry entry, Move exit) {
    if (entry == Entry::Top && exit == Move::Down) return kindBit(0) | kindBit(1);
    if (entry == Entry::Top && exit == Move::ExitRight) return kindBit(3);
    if (entry == Entry::Top && exit == Move::ExitLeft) return kindBit(4);
    if (entry == Entry::Left && exit == Move::Down) return kindBit(1) | kindBit(5);
    if (entry == Entry::Right && exit == Move::Down) return kindBit(1) | kindBit(6);
    if (exit == Move::ExitRight || exit == Move::ExitLeft) return kindBit(2);
    return 0;
}

struct PathSearch {
    const Kinds& kinds;
    int exitColumn;
    int mostCells;
    std::vector<Wish> current;
    std::array<bool, Cells> used{};
    std::vector<std::vector<Wish>> found;

    void walk(int row, int column, Entry entry) {
        if (row == Rows) {
            if (column == exitColumn) found.push_back(current);
            return;
        }
        const int cell = row * Columns + column;
        if (used[cell] || static_cast<int>(current.size()) >= mostCells) return;
        if (row == 0 && !current.empty()) return;
        used[cell] = true;
        for (const Move exit : {Move::Down, Move::ExitLeft, Move::ExitRight}) {
            if (entry == Entry::Left && exit == Move::ExitLeft) continue;
            if (entry == Entry::Right && exit == Move::ExitRight) continue;
            if (exit == Move::ExitLeft && column == 0) continue;
            if (exit == Move::ExitRight && column == Columns - 1) continue;
            current.push_back(Wish{cell, kindsFor(entry, exit)});
            if (exit == Move::Down) walk(row + 1, column, Entry::Top);
            else if (exit == Move::ExitRight) walk(row, column + 1, Entry::Left);
            else walk(row, column - 1, Entry::Right);
            current.pop_back();
        }
        used[cell] = false;
    }
};

int tilesToMove(const Kinds& kinds, const std::vector<Wish>& path) {
    int count = 0;
    for (const Wish& wish : path) count += accepts(wish.wanted, kinds[wish.cell]) ? 0 : 1;
    return count;
}

}  // namespace

bool accepts(KindSet wanted, int kind) {
    if (kind == EmptyKind) return (wanted & EmptyBit) != 0;
    return isTileKind(kind) && (wanted & kindBit(kind)) != 0;
}

Outcome traceRoute(const Kinds& kinds, int column, std::vector<int>* cells) {
    int row = 0;
    Entry entry = Entry::Top;
    std::set<std::tuple<int, int, Entry>> seen;
    for (;;) {
        if (row == Rows) return bottomOutcome(column);
        const int cell = row * Columns + column;
        if (cells != nullptr) cells->push_back(cell);
        if (!isTileKind(kinds[cell])) return Outcome::Lost;
        if (!seen.insert({row, column, entry}).second) return Outcome::Stuck;
        Move move = moveThrough(kinds[cell], entry);
        if (move == Move::Back) move = entry == Entry::Left ? Move::ExitLeft : Move::ExitRight;
        switch (move) {
            case Move::Down:
                ++row;
                entry = Entry::Top;
                break;
            case Move::ExitRight:
                // The grid's side walls turn a ball round in its own cell.
                if (column == Columns - 1) entry = Entry::Right;
                else {
                    ++column;
                    entry = Entry::Left;
                }
                break;
            case Move::ExitLeft:
                if (column == 0) entry = Entry::Left;
                else {
                    --column;
                    entry = Entry::Right;
                }
                break;
            default: return Outcome::Stuck;
        }
    }
}

Arrangement arrange(const Kinds& start, const std::vector<Wish>& wishes) {
    Arranger arranger(start);
    for (const Wish& wish : wishes) arranger.meet(wish);
    return arranger.take();
}

std::vector<std::vector<Wish>> pathsDown(const Kinds& kinds, int column, int exitColumn, int mostCells) {
    PathSearch search{kinds, exitColumn, mostCells, {}, {}, {}};
    search.walk(0, column, Entry::Top);
    std::stable_sort(search.found.begin(), search.found.end(), [&](const auto& a, const auto& b) {
        const int movesA = tilesToMove(kinds, a);
        const int movesB = tilesToMove(kinds, b);
        return movesA != movesB ? movesA < movesB : a.size() < b.size();
    });
    return std::move(search.found);
}

}  // namespace boardplan
