#include "TrackPlan.h"

#include <algorithm>

namespace boardplan {

namespace {

constexpr int LeftBinColumn = 0;
constexpr int RightBinColumn = Columns - 1;
constexpr int MostPathCells = 14;
constexpr int PathsTried = 60;
constexpr int FirstChoicesTried = 6;
constexpr int SecondChoicesTried = 80;

// Columns whose track scores their balls count most, then empty top cells
// (where other balls are thrown away), then fewer slides.
int planScore(const Arrangement& arrangement, const ColumnSigns& minus) {
    int gold = 0;
    int emptyTops = 0;
    for (int column = 0; column < Columns; ++column) {
        gold += goldColumn(arrangement.after, minus, column) ? 1 : 0;
        emptyTops += arrangement.after[static_cast<std::size_t>(column)] == EmptyKind ? 1 : 0;
    }
    return gold * 100000 + emptyTops * 1000 - static_cast<int>(arrangement.slides.size());
}

// A track with feeders: its top cell a funnel (kind 1) that takes in from
// the side the balls of a neighbouring column, turned towards it by that
// column's top tile (kind 3 from the left, kind 4 from the right).
std::vector<Wish> withFeeders(const std::vector<Wish>& path, bool fromLeft, bool fromRight) {
    if (path.size() < 2 || path[1].cell != path[0].cell + Columns) return {};
    const int top = path[0].cell;
    std::vector<Wish> fed = path;
    fed[0].wanted = kindBit(1);
    if (fromLeft) fed.push_back(Wish{top - 1, kindBit(3)});
    if (fromRight) fed.push_back(Wish{top + 1, kindBit(4)});
    return fed;
}

struct Highway {
    std::vector<Wish> wishes;
    int columnsServed = 0;
    int tilesToMove = 0;
};

int tilesToMove(const Kinds& kinds, const std::vector<Wish>& wishes) {
    int count = 0;
    for (const Wish& wish : wishes) count += accepts(wish.wanted, kinds[static_cast<std::size_t>(wish.cell)]) ? 0 : 1;
    return count;
}

// Tracks to one bin from the top of every column of that bin's sign, with
// every feeder that a neighbour of the same sign allows; the ones serving
// most columns first, then the ones that need fewest tiles moved.
std::vector<Highway> highways(const Kinds& kinds, const ColumnSigns& minus, bool toRightBin) {
    const int exitColumn = toRightBin ? RightBinColumn : LeftBinColumn;
    auto sameSign = [&](int column) {
        return column >= 0 && column < Columns && minus[static_cast<std::size_t>(column)] == toRightBin;
    };
    std::vector<Highway> all;
    for (int entry = 0; entry < Columns; ++entry) {
        if (!sameSign(entry)) continue;
        auto paths = pathsDown(kinds, entry, exitColumn, MostPathCells);
        if (paths.size() > static_cast<std::size_t>(PathsTried)) paths.resize(PathsTried);
        for (const std::vector<Wish>& path : paths) {
            for (const bool left : {true, false}) {
                for (const bool right : {true, false}) {
                    if ((left && !sameSign(entry - 1)) || (right && !sameSign(entry + 1))) continue;
                    std::vector<Wish> wishes = left || right ? withFeeders(path, left, right) : path;
                    if (wishes.empty()) continue;
                    const int served = 1 + (left ? 1 : 0) + (right ? 1 : 0);
                    all.push_back(Highway{std::move(wishes), served, 0});
                    all.back().tilesToMove = tilesToMove(kinds, all.back().wishes);
                }
            }
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Highway& a, const Highway& b) {
        return a.columnsServed != b.columnsServed ? a.columnsServed > b.columnsServed : a.tilesToMove < b.tilesToMove;
    });
    return all;
}

bool overlaps(const std::vector<Wish>& a, const std::vector<Wish>& b) {
    for (const Wish& x : a) {
        for (const Wish& y : b) {
            if (x.cell == y.cell) return true;
        }
    }
    return false;
}

bool allMet(const Arrangement& arrangement) { return arrangement.unmetCells.empty(); }

// Adds to the wishes the first highway of the list that can be laid out
// together with them.
void addFirstHighway(const Kinds& kinds, const std::vector<Highway>& candidates, std::vector<Wish>& wishes) {
    int tried = 0;
    for (const Highway& candidate : candidates) {
        if (overlaps(wishes, candidate.wishes)) continue;
        if (++tried > SecondChoicesTried) return;
        std::vector<Wish> trial = wishes;
        trial.insert(trial.end(), candidate.wishes.begin(), candidate.wishes.end());
        if (allMet(arrange(kinds, trial))) {
            wishes = std::move(trial);
            return;
        }
    }
}

// The highways plus the rest of the top row empty, to throw balls away into.
TrackPlan planWith(const Kinds& kinds, const ColumnSigns& minus, std::vector<Wish> wishes) {
    for (int cell = 0; cell < Columns; ++cell) {
        if (!overlaps(wishes, {Wish{cell, 0}})) wishes.push_back(Wish{cell, EmptyBit});
    }
    Arrangement arrangement = arrange(kinds, wishes);
    const int score = planScore(arrangement, minus);
    return TrackPlan{std::move(arrangement), score};
}

}  // namespace

bool goldColumn(const Kinds& kinds, const ColumnSigns& minus, int column) {
    const Outcome route = traceRoute(kinds, column);
    return route == (minus[static_cast<std::size_t>(column)] ? Outcome::RightBin : Outcome::LeftBin);
}

TrackPlan planTracks(const Kinds& kinds, const ColumnSigns& minus) {
    const std::vector<Highway> sides[] = {highways(kinds, minus, false), highways(kinds, minus, true)};
    TrackPlan best = planWith(kinds, minus, {});
    // The highway laid first may take tiles the other needs: several first
    // choices on either side are each tried with the first other that fits.
    for (const int firstSide : {0, 1}) {
        int tried = 0;
        for (const Highway& candidate : sides[firstSide]) {
            if (tried == FirstChoicesTried) break;
            if (!allMet(arrange(kinds, candidate.wishes))) continue;
            ++tried;
            std::vector<Wish> wishes = candidate.wishes;
            addFirstHighway(kinds, sides[1 - firstSide], wishes);
            TrackPlan plan = planWith(kinds, minus, std::move(wishes));
            if (plan.score > best.score) best = std::move(plan);
        }
    }
    return best;
}

}  // namespace boardplan
