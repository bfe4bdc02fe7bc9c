#pragma once
// The guided player's view of the board: where a ball let go from a column
// ends up, read from the track shapes of the tile kinds, and the tile slides
// that bring wanted kinds into wanted cells. Pure logic on a table of 36
// kinds; the game itself decides what really happens.
#include <array>
#include <cstdint>
#include <vector>

namespace boardplan {

constexpr int Columns = 6;
constexpr int Rows = 6;
constexpr int Cells = Columns * Rows;
constexpr int DeadKind = 7;
constexpr int EmptyKind = 1337;

using Kinds = std::array<int, Cells>;

enum class Outcome { LeftBin, RightBin, Drain, Lost, Stuck };

// Follows a ball dropped into the top of column (0..5) through the grid.
// When cells is given it receives every cell the ball passes, in order.
Outcome traceRoute(const Kinds& kinds, int column, std::vector<int>* cells = nullptr);

// A set of acceptable cell contents: bit k for tile kind k (0..6), and
// EmptyBit for an empty slot.
using KindSet = std::uint16_t;
constexpr KindSet EmptyBit = 1u << 8;
constexpr KindSet kindBit(int kind) { return static_cast<KindSet>(1u << kind); }
bool accepts(KindSet wanted, int kind);

struct Wish {
    int cell;
    KindSet wanted;
};

// One slide of a tile into the empty neighbouring cell `to`.
struct Slide {
    int from;
    int to;
};

struct Arrangement {
    std::vector<Slide> slides;
    Kinds after{};
    // Wishes that could not be met (their cells were left free).
    std::vector<int> unmetCells;
};

// Meets the wishes one by one, in order, each met cell staying put while the
// later ones are worked on. Dead tiles never move.
Arrangement arrange(const Kinds& start, const std::vector<Wish>& wishes);

// The cells, with the kinds each must have, of one way down from the top of
// `column` to the bottom edge under `exitColumn`, in order of how few tiles
// the grid `kinds` would need moved for it. Row 0 is used only at the start.
std::vector<std::vector<Wish>> pathsDown(const Kinds& kinds, int column, int exitColumn, int mostCells);

}  // namespace boardplan
