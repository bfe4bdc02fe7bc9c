#include "app/Clock.h"
#include "app/FrameTimer.h"
#include "app/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ManualClock : public TimeSource {
public:
    Ticks ticks() const override { return now; }
    std::time_t wallSeconds() const override { return 1000000000 + now / 1000; }
    Ticks now = 0;
};

class WithManualClock : public ::testing::Test {
protected:
    void SetUp() override {
        setTimeSource(&clock);
        randomState = RandomState{};
    }
    void TearDown() override { setTimeSource(nullptr); }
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

TEST_F(WithManualClock, FrameTimerFiresAtMostOncePer33Ms) {
    FrameTimer timer;
    timer.setFps(30);
    EXPECT_EQ(timer.interval, 33);
    EXPECT_EQ(timer.next, 33u);
    int fired = 0;
    for (clock.now = 0; clock.now <= 1000; ++clock.now) {
        if (timer.tick()) {
            ++fired;
            EXPECT_EQ(clock.now % 33, 0u);
        }
    }
    EXPECT_EQ(fired, 30);
}

TEST_F(WithManualClock, StoppedFrameTimerNeverFires) {
    FrameTimer timer;
    timer.next = 0;
    timer.interval = 33;
    for (clock.now = 0; clock.now < 200; ++clock.now) EXPECT_FALSE(timer.tick());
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

TEST_F(WithManualClock, PickEntropyFallsBackToRandOnAnEmptyTable) {
    // With a frozen clock the empty table would spin; a clock that moves lets it give up.
    class MovingClock : public TimeSource {
    public:
        Ticks ticks() const override { return ++now; }
        std::time_t wallSeconds() const override { return 0; }
        mutable Ticks now = 0;
    } moving;
    setTimeSource(&moving);
    pickEntropy();
    EXPECT_GE(moving.now, 100u);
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
