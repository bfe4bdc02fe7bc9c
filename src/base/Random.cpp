/*
 * Draws come from one private generator, which periodicReseed seeds anew once its period has run
 * out, after storing a draw in the entropy table. The number and order of draws are part of the
 * sequence, so an added or swapped gameRand call changes what is drawn after it.
 */
#include "base/Random.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

RandomState randomState;

namespace {

// glibc's rand is random() on a state of 128 bytes (its additive feedback
// generator); random_r runs the same generator on a state of our own.
constexpr std::size_t GeneratorStateBytes = GeneratorStateWords * sizeof(std::int32_t);
constexpr unsigned FirstSeed = 1;

struct Generator {
    // initstate_r needs data zeroed beforehand and leaves pointers into state inside it, so a
    // copied Generator would still run on the first one's table.
    Generator() { initstate_r(FirstSeed, state, sizeof state, &data); }
    random_data data{};
    char state[GeneratorStateBytes] = {};
};

Generator& generator() {
    static Generator instance;
    return instance;
}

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
        randomState.entropyTable[randomState.emptyIndex] = gameRand();
        return;
    }
    const int value = gameRand();
    const int index = gameRand() % EntropyTableSize;
    randomState.entropyTable[index] = value;
}

void reseedFromRandomSource() {
    // The choice runs from 0 to 299: 0 to 100 takes the wall clock, 101 to 200 the ticks and 201
    // to 299 the table.
    const int choice = gameRand() % ReseedChoices;
    if (choice <= LastWallClockChoice) {
        seedGameRand(static_cast<unsigned>(wallClockSeconds()));
    } else if (choice <= LastTickChoice) {
        seedGameRand(currentTicks());
    } else {
        seedGameRand(static_cast<unsigned>(pickEntropy()));
    }
}

}  // namespace

int gameRand() {
    std::int32_t value = 0;
    random_r(&generator().data, &value);
    return value;
}

void seedGameRand(unsigned seed) { srandom_r(seed, &generator().data); }

int randomRange(int low, int high) { return low + gameRand() % (high - low); }

void periodicReseed() {
    const Ticks now = currentTicks();
    if (!tickReached(now, randomState.lastReseed + static_cast<Ticks>(randomState.reseedPeriod))) return;
    collectEntropy();
    reseedFromRandomSource();
    // Drawn from the generator just seeded: 0 to 399, plus 100.
    randomState.reseedPeriod = gameRand() % ReseedPeriodSpread + ShortestReseedPeriod;
    // Read again, since pickEntropy may have spent time searching; the new period counts from the
    // end of the reseed.
    randomState.lastReseed = currentTicks();
}

void startLuckFrom(unsigned seed, Ticks now) {
    randomState = RandomState{};
    randomState.lastReseed = now;
    seedGameRand(seed);
}

int pickEntropy() {
    const Ticks start = currentTicks();
    for (;;) {
        const int value = randomState.entropyTable[gameRand() % EntropyTableSize];
        // The deadline is tested before the value, so an entry found once 100 ms have passed is
        // dropped for a fresh draw.
        if (tickReached(currentTicks(), start + EntropySearchMs)) return gameRand();
        if (value != 0) return value;
    }
}

// The table's first word holds the generator's type; the pointers run over
// the words after it.
GeneratorState saveGeneratorState() {
    const Generator& g = generator();
    GeneratorState saved;
    std::memcpy(saved.words.data(), g.state, sizeof g.state);
    // Kept as offsets from the table's start, since addresses mean nothing in another run.
    saved.front = static_cast<std::int32_t>(g.data.fptr - g.data.state);
    saved.rear = static_cast<std::int32_t>(g.data.rptr - g.data.state);
    return saved;
}

bool restoreGeneratorState(const GeneratorState& saved) {
    Generator& g = generator();
    const std::int32_t words = static_cast<std::int32_t>(g.data.end_ptr - g.data.state);
    const auto inTable = [words](std::int32_t offset) { return offset >= 0 && offset < words; };
    // Checked before anything is written, so a refused state leaves the generator as it was.
    if (!inTable(saved.front) || !inTable(saved.rear)) return false;
    std::memcpy(g.state, saved.words.data(), sizeof g.state);
    g.data.fptr = g.data.state + saved.front;
    g.data.rptr = g.data.state + saved.rear;
    return true;
}
