#include "TestSupport.h"
#include "base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace {

class WithManualClock : public ::testing::Test {
protected:
    void SetUp() override { randomState = RandomState{}; }
    ManualClock clock;
};

TEST(RandomRange, StaysWithinLowToHighMinusOne) {
    struct Case {
        int low, high;
    };
    for (const Case c : {Case{1, 7}, Case{0, 9}, Case{-600, 400}}) {
        seedGameRand(42);
        int lowest = c.high, highest = c.low - 1;
        for (int i = 0; i < 20000; ++i) {
            const int v = randomRange(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LT(v, c.high);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.low);
        EXPECT_EQ(highest, c.high - 1);
    }
}

TEST_F(WithManualClock, ReseedFillsTheTableFromIndex999Down) {
    periodicReseed();
    EXPECT_EQ(randomState.emptyIndex, 999);
    EXPECT_NE(randomState.entropyTable[999], 0);
    EXPECT_GE(randomState.reseedPeriod, 100);
    EXPECT_LT(randomState.reseedPeriod, 500);
    // Nothing happens before the period has run out.
    clock.now = static_cast<Ticks>(randomState.reseedPeriod) - 1;
    periodicReseed();
    EXPECT_EQ(randomState.entropyTable[998], 0);
    clock.now += 1;
    periodicReseed();
    EXPECT_EQ(randomState.emptyIndex, 998);
    EXPECT_NE(randomState.entropyTable[998], 0);
}

TEST_F(WithManualClock, AFullTableGetsARandomEntryReplaced) {
    randomState.entropyTable.fill(5);
    randomState.entropyTable[0] = 0;  // index 0 counts as no empty entry
    const auto before = randomState.entropyTable;
    periodicReseed();
    EXPECT_EQ(randomState.emptyIndex, 0);
    int changed = 0;
    for (int i = 0; i < EntropyTableSize; ++i) changed += randomState.entropyTable[i] != before[i];
    EXPECT_EQ(changed, 1);
}

// The search draws entries at random until it meets a filled one: whatever
// the seed, it returns the value of a filled entry, never an empty 0, and
// over many seeds it reaches every filled entry rather than always the same.
TEST_F(WithManualClock, PickEntropyReturnsSomeFilledEntry) {
    const std::map<int, int> filled{{3, 101}, {250, 202}, {517, 303}, {998, 404}};
    for (const auto& [index, value] : filled) randomState.entropyTable[static_cast<std::size_t>(index)] = value;
    std::set<int> returned;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        seedGameRand(seed);
        const int picked = pickEntropy();
        const bool isFilledValue =
            std::any_of(filled.begin(), filled.end(), [picked](const auto& entry) { return entry.second == picked; });
        ASSERT_TRUE(isFilledValue) << "seed " << seed << " picked " << picked;
        returned.insert(picked);
    }
    EXPECT_EQ(returned.size(), filled.size());
}

// On an empty table the search gives up once 100 ms have passed and returns
// the generator's next value: with the clock moving 1 ms per read, after 100
// draws of an index.
TEST_F(WithManualClock, PickEntropyFallsBackToAFreshValueAfter100Ms) {
    constexpr unsigned Seed = 7;
    constexpr int IndexDraws = 100;
    seedGameRand(Seed);
    for (int i = 0; i < IndexDraws; ++i) static_cast<void>(gameRand());
    const int fresh = gameRand();
    seedGameRand(Seed);
    clock.advancePerRead = 1;
    EXPECT_EQ(pickEntropy(), fresh);
    EXPECT_EQ(clock.now, 101u);
}

}  // namespace

// The game's generator gives exactly the C library's sequence after any
// seeding, without sharing its state.
TEST(GameRand, IsTheCLibrarySequenceOnAStateOfItsOwn) {
    for (const unsigned seed : {0u, 1u, 42u, 1000000000u, 4294967295u}) {
        seedGameRand(seed);
        std::srand(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(gameRand(), std::rand()) << "seed " << seed << ", draw " << i;
    }
    // Draws from the library's rand leave the game's sequence alone.
    seedGameRand(7);
    const int first = gameRand();
    seedGameRand(7);
    std::srand(99);
    for (int i = 0; i < 50; ++i) static_cast<void>(std::rand());
    EXPECT_EQ(gameRand(), first);
}

// A game on a ticket draws the same from the same seed, whatever the table
// and the generator held before, and its next reseed is due at the deal.
TEST_F(WithManualClock, LuckFromASeedForgetsWhatCameBefore) {
    std::vector<int> draws[2];
    for (int run = 0; run < 2; ++run) {
        seedGameRand(run == 0 ? 3 : 99);
        clock.now = 5000 * run;
        periodicReseed();
        startLuckFrom(1234, 700);
        EXPECT_EQ(randomState.lastReseed, 700u);
        EXPECT_EQ(randomState.emptyIndex, 0);
        for (int i = 0; i < 50; ++i) draws[run].push_back(gameRand());
    }
    EXPECT_EQ(draws[0], draws[1]);
}
