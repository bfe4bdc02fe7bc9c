#pragma once
// The scenario state of the running game: every path of `dump`, `set` and
// `expect`, mapped onto the game's own fields and the runner's devices.
#include "Harness.h"
#include "StateTree.h"

// Built once the four long-lived objects exist; it holds references into
// them and into the harness, so it must not outlive either.
StateNode buildGameState(Harness& harness);
