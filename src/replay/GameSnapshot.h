#pragma once
// Everything the course of a game depends on at one moment, as whole numbers
// in a fixed order: the board, the balls, the score, the panels, the menu,
// the timers and the random generator. Pictures and sounds are not part of
// it; they are the same in every run.
#include <cstdint>
#include <string>
#include <vector>

using SnapshotValues = std::vector<std::int64_t>;

SnapshotValues takeSnapshot();

// Puts a snapshot back. Nothing changes when the count differs or a value
// lies outside what its field may hold (problem then names the field):
// a replay file is outside input, and an index from it must never reach
// past a table.
bool restoreSnapshot(const SnapshotValues& values, std::string& problem);
