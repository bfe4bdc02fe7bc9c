#pragma once
// Random numbers for every part of the game, on top of the C library's rand,
// which is reseeded every 100 to 499 ms from the wall clock, the tick count or
// a table of earlier random values.
#include "base/Clock.h"

#include <array>
#include <cstdint>

// The game's own generator: exactly the C library's rand and srand sequence
// (seed 1 before the first seeding), on a state of its own. The music player
// calls rand on the audio thread, which would otherwise draw from the same
// sequence at moments no replay or test can repeat.
int gameRand();
void seedGameRand(unsigned seed);

// low + gameRand() mod (high - low): low .. high - 1. high must be above low.
int randomRange(int low, int high);

constexpr int EntropyTableSize = 1000;

struct RandomState {
    // 0 marks an entry not filled yet.
    std::array<int, EntropyTableSize> entropyTable{};
    // The index the latest scan found for filling; 0 means none.
    int emptyIndex = 0;
    int reseedPeriod = 0;
    Ticks lastReseed = 0;
};

extern RandomState randomState;

// Called on every pass of the main loop; cheap until a reseed is due.
void periodicReseed();

// A game on a ticket starts from luck of its own: the table emptied, the
// next reseed due at once (from `now`), the generator seeded from `seed`.
// What the rules then draw and reseed is the same as in any game.
void startLuckFrom(unsigned seed, Ticks now);

// A non-zero entry of the table, or a fresh rand value when none turns up
// within 100 ms.
int pickEntropy();

// The generator's whole state as plain numbers, for a replay to take and
// put back: its table of 32 words and where its two pointers stand in it.
constexpr int GeneratorStateWords = 32;

struct GeneratorState {
    std::array<std::int32_t, GeneratorStateWords> words{};
    std::int32_t front = 0;
    std::int32_t rear = 0;
};

GeneratorState saveGeneratorState();
// A state whose pointers lie outside the table is refused (false).
bool restoreGeneratorState(const GeneratorState& saved);
