/*
 * Pins down the daily board's date arithmetic: dates to day counts and back, UTC seconds to dates,
 * and dates to seeds.
 */
#include "board/DailyBoard.h"

#include <gtest/gtest.h>

#include <set>

TEST(DailyBoard, CountsDaysAsTheCalendarDoes) {
    struct Case {
        CivilDate date;
        std::int64_t days;
    };
    for (const Case& c : {Case{{1970, 1, 1}, 0}, Case{{1969, 12, 31}, -1}, Case{{2000, 3, 1}, 11017},
                          Case{{2024, 2, 29}, 19782}, Case{{2027, 1, 4}, 20822}}) {
        EXPECT_EQ(daysSince1970(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        const CivilDate back = dateOfDay(c.days);
        // Packed as 20240229 for 2024-02-29, so one comparison covers year, month and day.
        EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day,
                  c.date.year * 10000 + c.date.month * 100 + c.date.day);
    }
}

TEST(DailyBoard, EveryMomentOfADayHasItsDate) {
    constexpr std::int64_t Day = 20822 * SecondsPerDay;
    for (const std::int64_t second : {Day, Day + 1, Day + SecondsPerDay - 1}) EXPECT_EQ(utcDateOf(second).day, 4);
    EXPECT_EQ(utcDateOf(Day + SecondsPerDay).day, 5);
    // One second before 1970 belongs to day -1; a division truncating towards zero would give day
    // 0.
    EXPECT_EQ(utcDateOf(-1).year, 1969);
}

TEST(DailyBoard, ADayHasOneSeedAndNoTwoDaysOfYearsShareOne) {
    EXPECT_EQ(dailySeed({2027, 1, 4}), dailySeed(dateOfDay(20822)));
    // The set drops duplicates, so a single shared seed would leave fewer than 3650.
    std::set<std::uint32_t> seeds;
    for (std::int64_t day = 19000; day < 19000 + 3650; ++day) seeds.insert(dailySeed(dateOfDay(day)));
    EXPECT_EQ(seeds.size(), 3650u);
}
