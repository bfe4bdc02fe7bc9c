/*
 * Draws numbers from C's rand and reseeds it at irregular intervals. When a reseed is due,
 * periodicReseed first stores one draw in the entropy table, then seeds from the wall clock, the
 * ticks or that table. The order of the rand calls matters, since each one shifts the draws after
 * it.
 */
#include "app/Random.h"

#include <cstdlib>

RandomState randomState;

namespace {

constexpr int EntropySearchMs = 100;
constexpr int ReseedChoices = 300;
constexpr int LastWallClockChoice = 100;
constexpr int LastTickChoice = 200;
constexpr int ReseedPeriodSpread = 400;
constexpr int ShortestReseedPeriod = 100;

// The highest index whose entry is 0; 0 when there is none (index 0 is only
// ever filled by a random replacement).
int findEmptyIndex() {
    int found = 0;
    for (int i = 0; i < EntropyTableSize; ++i) {
        if (randomState.entropyTable[i] == 0) found = i;
    }
    return found;
}

void collectEntropy() {
    randomState.emptyIndex = findEmptyIndex();
    if (randomState.emptyIndex != 0) {
        randomState.entropyTable[randomState.emptyIndex] = std::rand();
        return;
    }
    const int value = std::rand();
    const int index = std::rand() % EntropyTableSize;
    randomState.entropyTable[index] = value;
}

void reseedFromRandomSource() {
    // Of 0 to 299, 0 to 100 take the wall clock, 101 to 200 the ticks, the rest the table.
    const int choice = std::rand() % ReseedChoices;
    if (choice <= LastWallClockChoice) {
        std::srand(static_cast<unsigned>(wallClockSeconds()));
    } else if (choice <= LastTickChoice) {
        std::srand(currentTicks());
    } else {
        std::srand(static_cast<unsigned>(pickEntropy()));
    }
}

}  // namespace

// high is excluded and must exceed low: 5 and 8 give 5 to 7, equal bounds divide by zero.
int randomRange(int low, int high) { return low + std::rand() % (high - low); }

void periodicReseed() {
    const Ticks now = currentTicks();
    if (now < randomState.lastReseed + static_cast<Ticks>(randomState.reseedPeriod)) return;
    collectEntropy();
    reseedFromRandomSource();
    // Drawn from the new seed: 100 to 499.
    randomState.reseedPeriod = std::rand() % ReseedPeriodSpread + ShortestReseedPeriod;
    randomState.lastReseed = currentTicks();
}

int pickEntropy() {
    const Ticks start = currentTicks();
    for (;;) {
        const int value = randomState.entropyTable[std::rand() % EntropyTableSize];
        // Ends the search while the table is still mostly zeros.
        if (tickReached(currentTicks(), start + EntropySearchMs)) return std::rand();
        if (value != 0) return value;
    }
}
