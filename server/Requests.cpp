/*
 * Checks and converts the text that requests carry: JSON bodies, bearer keys, board names and
 * query parameters. The parsers return nothing for bad input, and those with a problem argument
 * put the words for the client there. The same file writes dates, ISO weeks and times as text, so
 * the names parseBoardName() accepts have the shape boardKeysOf() produces.
 */
#include "Requests.h"

#include "online/BoardApi.h"

#include "board/DifficultyNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>

namespace {

using nlohmann::json;

// The one string field of a small JSON object, or nothing.
std::optional<std::string> stringField(const std::string& body, const char* field, std::string& problem) {
    // Checked before parsing, so that a large body costs no parsing work.
    if (body.size() > boardapi::MostJsonBodyBytes) {
        problem = "the body is too large";
        return std::nullopt;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested on the next
    // line.
    const json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = "the body is not a JSON object";
        return std::nullopt;
    }
    const auto found = parsed.find(field);
    if (found == parsed.end() || !found->is_string()) {
        problem = std::string("\"") + field + "\" must be a string";
        return std::nullopt;
    }
    return found->get<std::string>();
}

// The argument is unsigned because isalnum() is undefined for the negative values a plain char can
// hold.
bool nameCharacter(unsigned char c) { return std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.'; }

// A whole number of at most `digits` digits, nothing else.
std::optional<long> wholeNumber(const std::string& text, std::size_t digits) {
    // The bound on length also keeps stol() from overflowing. Signs and blanks are refused,
    // leading zeros are not: "007" is 7 where three digits are allowed.
    if (text.empty() || text.size() > digits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return std::stol(text);
}

bool realDate(CivilDate date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    // A day that does not exist, such as 2023-02-30, comes back from the round trip as another
    // date and is refused.
    const CivilDate back = dateOfDay(daysSince1970(date));
    return back.year == date.year && back.month == date.month && back.day == date.day;
}

// Monday = 0 .. Sunday = 6; 1970-01-01 was a Thursday.
int weekday(std::int64_t day) { return static_cast<int>(((day % 7) + 7 + 3) % 7); }

// The year is the one the week belongs to, which near New Year can differ from the date's own.
struct IsoWeek {
    int year = 0;
    int week = 0;
};

IsoWeek isoWeekOf(CivilDate date) {
    // 2021-01-01 was a Friday, weekday 4, so its Thursday is 2020-12-31. That lies 365 days after
    // 2020-01-01, and 365 / 7 + 1 gives week 53 of 2020.
    const std::int64_t day = daysSince1970(date);
    // The week's Thursday decides its year.
    const std::int64_t thursday = day - weekday(day) + 3;
    const CivilDate thursdayDate = dateOfDay(thursday);
    const std::int64_t yearStart = daysSince1970(CivilDate{thursdayDate.year, 1, 1});
    return IsoWeek{thursdayDate.year, static_cast<int>((thursday - yearStart) / 7 + 1)};
}

// 28 December is always in the last ISO week of its year, while the days after it may belong to
// week 1 of the next.
int weeksInYear(int year) { return isoWeekOf(CivilDate{year, 12, 28}).week; }

}  // namespace

bool validPlayerName(const std::string& name) {
    return name.size() >= boardapi::ShortestName && name.size() <= boardapi::LongestName &&
           std::all_of(name.begin(), name.end(), [](char c) { return nameCharacter(static_cast<unsigned char>(c)); });
}

std::optional<std::string> parsePlayerRequest(const std::string& body, std::string& problem) {
    // When stringField() fails, its own problem text stands and the empty result is passed on.
    std::optional<std::string> name = stringField(body, "name", problem);
    if (name && !validPlayerName(*name)) {
        problem = "a name is 3 to 16 letters, digits, spaces, '-', '_' and '.'";
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> parseTicketRequest(const std::string& body, std::string& problem) {
    std::optional<std::string> board = stringField(body, "board", problem);
    if (board && *board != boardapi::AllBoard && *board != boardapi::DailyBoard) {
        problem = "\"board\" is \"all\" or \"daily\"";
        return std::nullopt;
    }
    return board;
}

std::optional<BearerKey> parseBearer(const std::string& header) {
    // The id has no leading zero and at most 18 digits, so it fits 64 bits. The secret is exactly
    // 64 lower-case digits, as randomHex() writes 32 bytes; capitals are refused.
    static const std::regex pattern("^Bearer ([1-9][0-9]{0,17})\\.([0-9a-f]{64})$");
    std::smatch match;
    if (!std::regex_match(header, match, pattern)) return std::nullopt;
    return BearerKey{std::stoll(match[1].str()), match[2].str()};
}

std::optional<std::string> parseBoardName(const std::string& kind, const std::string& period) {
    // The board of all games has no period, so one given with it makes the name invalid.
    if (kind == boardapi::AllBoard) return period.empty() ? std::optional<std::string>(kind) : std::nullopt;
    static const std::regex day("^([0-9]{4})-([0-9]{2})-([0-9]{2})$");
    static const std::regex week("^([0-9]{4})-W([0-9]{2})$");
    std::smatch match;
    if (kind == boardapi::DailyBoard && std::regex_match(period, match, day)) {
        const CivilDate date{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
        if (realDate(date)) return kind + "/" + period;
    }
    if (kind == boardapi::WeekBoard && std::regex_match(period, match, week)) {
        const int number = std::stoi(match[2]);
        // Week 53 exists only in long years: 2020-W53 is accepted, 2021-W53 is not.
        if (number >= 1 && number <= weeksInYear(std::stoi(match[1]))) return kind + "/" + period;
    }
    return std::nullopt;
}

BoardKeys boardKeysOf(const std::string& board, std::int64_t seconds) {
    const CivilDate date = utcDateOf(seconds);
    // Every game counts for all time and for its week; the day stays empty unless it was played on
    // the daily board. A daily game of 2021-01-01 gets "week/2020-W53" and "daily/2021-01-01".
    BoardKeys keys{boardapi::AllBoard, std::string(boardapi::WeekBoard) + "/" + isoWeekText(date), ""};
    if (board == boardapi::DailyBoard) keys.day = std::string(boardapi::DailyBoard) + "/" + dateText(date);
    return keys;
}

std::string dateText(CivilDate date) {
    char text[16];
    // The remainders bound the width of each number, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

std::string isoWeekText(CivilDate date) {
    const IsoWeek week = isoWeekOf(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-W%02d", week.year % 10000, week.week % 100);
    return text;
}

std::string timestampText(std::int64_t seconds) {
    // The second remainder brings times before 1970 into range: -1 becomes the day's last second,
    // 23:59:59.
    const std::int64_t inDay = ((seconds % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:%02dZ", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return dateText(utcDateOf(seconds)) + time;
}

std::optional<BoardQuery> parseBoardQuery(const std::optional<std::string>& difficulty,
                                          const std::optional<std::string>& limit,
                                          const std::optional<std::string>& around, std::string& problem) {
    BoardQuery query;
    query.limit = boardapi::DefaultBoardLimit;
    if (difficulty) {
        // One digit is read at most, so "10" and "-1" fail here before the range is looked at.
        const std::optional<long> level = wholeNumber(*difficulty, 1);
        if (!level || *level >= DifficultyLevels) {
            problem = "difficulty is 0 to " + std::to_string(DifficultyLevels - 1);
            return std::nullopt;
        }
        query.difficulty = static_cast<int>(*level);
    }
    if (limit) {
        const std::optional<long> count = wholeNumber(*limit, 3);
        if (!count || *count < 1 || *count > boardapi::MostBoardLimit) {
            problem = "limit is 1 to " + std::to_string(boardapi::MostBoardLimit);
            return std::nullopt;
        }
        query.limit = static_cast<int>(*count);
    }
    if (around) {
        // Only the form of the name is checked; whether such a player exists is for the caller to
        // find out.
        if (!validPlayerName(*around)) {
            problem = "around names a player";
            return std::nullopt;
        }
        query.around = *around;
    }
    return query;
}
