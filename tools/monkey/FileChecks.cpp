/*
 * Judges contents already read into a string; a score must pass its check before its value is
 * taken.
 */
#include "FileChecks.h"

#include "achievements/AchievementRecord.h"

#include <algorithm>
#include <climits>
#include <string>

namespace filechecks {

namespace {

// INT_MAX has ten digits.
constexpr std::size_t MostScoreDigits = 10;

}  // namespace

bool wellFormedHighScore(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > MostScoreDigits || bytes.front() == '0') return false;
    if (!std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    // At most ten digits get here, so stoll cannot overflow: 9999999999 is parsed, then refused as
    // above INT_MAX.
    return std::stoll(bytes) <= INT_MAX;
}

bool wellFormedAchievementRecord(const std::string& bytes) {
    // An empty record passes, as all_of holds for no bytes.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<std::uint8_t>(c);
        return std::find(AchievementMarker.begin(), AchievementMarker.end(), byte) != AchievementMarker.end();
    });
}

int highScoreValue(const std::string& bytes) { return static_cast<int>(std::stoll(bytes)); }

}  // namespace filechecks
