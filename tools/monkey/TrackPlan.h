#pragma once
// The guided player's layout of the board for a round: tracks from the top
// of columns to the bin that their balls score in, and the rest of the top
// row empty, to throw other balls away into.
#include "BoardPlan.h"

namespace boardplan {

// Each column hands out its balls from its first free slot, and the slots
// keep their kinds for the whole round: a column let go one ball at a time
// brings the ball of slot 0, of the same sign, again and again. So each
// column is worth a track to the bin of its slot 0's sign. True: minus.
using ColumnSigns = std::array<bool, Columns>;

struct TrackPlan {
    Arrangement arrangement;
    // Columns whose track ends in the bin of their sign count most, then
    // empty top cells, then fewer slides.
    int score = -1;
};

// True when the column's balls of its slot 0's sign would score.
bool goldColumn(const Kinds& kinds, const ColumnSigns& minus, int column);

TrackPlan planTracks(const Kinds& kinds, const ColumnSigns& minus);

}  // namespace boardplan
