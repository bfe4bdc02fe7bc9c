#pragma once
// The daily board: every game played on a given UTC date on the day's luck
// starts from the same seed, derived from the date alone, so that a player
// without the server plays the same board as those ranked on it. The game,
// the board server and the tests all take the seed from here.
#include <cstdint>

struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

constexpr std::int64_t SecondsPerDay = 86400;

// Days from 1970-01-01 to the date (proleptic Gregorian), as in Howard
// Hinnant's days_from_civil.
constexpr std::int64_t daysSince1970(CivilDate date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The date of a day counted from 1970-01-01, as civil_from_days.
constexpr CivilDate dateOfDay(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CivilDate{year, month, day};
}

// The UTC date of a moment, in seconds since 1970.
constexpr CivilDate utcDateOf(std::int64_t seconds) {
    return dateOfDay(seconds >= 0 ? seconds / SecondsPerDay : (seconds - SecondsPerDay + 1) / SecondsPerDay);
}

// The day's seed: the day's number stirred by SplitMix64, so that
// neighbouring days share nothing, folded to the generator's 32 bits.
constexpr std::uint32_t dailySeed(CivilDate date) {
    constexpr std::uint64_t DailySalt = 0x566f726e44617931;  // "VornDay1"
    std::uint64_t z = static_cast<std::uint64_t>(daysSince1970(date)) + DailySalt + 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z ^ (z >> 32));
}
