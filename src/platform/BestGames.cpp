/*
 * Turns the table of best games into text and back, and keeps it ranked. Reading splits the text
 * into lines and each line into columns, and hands each column to its row of GameFields; the games
 * that pass are sorted and cut to ten by bestOf. Writing walks the same rows, so reader, writer
 * and heading agree on the columns. bestGameRank and enterBestGame expect a table already in
 * order, as parseBestGames returns it, and rank by the same ranksAbove as the sort. A bad line
 * costs a warning, not the file.
 */
#include "platform/BestGames.h"

#include "platform/Settings.h"
#include "platform/TextFiles.h"
#include "platform/TextShapes.h"
#include "platform/TextSpaces.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* FileHeading =
    "# Vorn's ten best games, the best first: the total, the rounds completed,\n"
    "# the difficulty (0 calm to 5 furious), when the game ended (UTC) and its\n"
    "# replay in the replays folder (\"-\" when none was kept).\n";
constexpr char CommentMark = '#';
constexpr const char* NoReplay = "-";
constexpr const char* DateFormat = "%Y-%m-%dT%H:%M:%SZ";
// The date as DateFormat writes it, a '0' for each digit, and where its
// fields begin.
constexpr std::string_view DateShape = "0000-00-00T00:00:00Z";
constexpr std::size_t DateYear = 0, DateMonth = 5, DateDay = 8, DateHour = 11, DateMinute = 14, DateSecond = 17;
constexpr std::size_t LongestNumber = 10;
constexpr std::size_t LongestReplayName = 100;
constexpr int TmYearBase = 1900;
constexpr int EarliestYear = 1970;

bool readCount(const std::string& text, std::int32_t& number) {
    // Ten digits reach 9999999999, too large for 32 bits but far inside the 64 summed in below, so
    // the sum cannot overflow before its range is checked. No sign is taken, and on failure number
    // keeps its old value.
    if (text.empty() || text.size() > LongestNumber) return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

// A day and time that exist, in UTC: its fields read back the same. No game
// ended before 1970, and an earlier year would not be written back in four
// digits.
bool readDate(const std::string& text, std::int64_t& seconds) {
    // The shape is checked first, so that the fields below are read from places known to hold
    // digits.
    if (text.size() != DateShape.size() || !hasShapeAt(text, 0, DateShape)) return false;
    // Each field is the digits in a row from its first, as many as the shape has.
    const auto field = [&text](std::size_t first) { return digitsValue(text, first, digitsInARow(text, first)); };
    std::tm fields{};
    fields.tm_year = field(DateYear) - TmYearBase;
    fields.tm_mon = field(DateMonth) - 1;
    fields.tm_mday = field(DateDay);
    fields.tm_hour = field(DateHour);
    fields.tm_min = field(DateMinute);
    fields.tm_sec = field(DateSecond);
    if (fields.tm_year < EarliestYear - TmYearBase) return false;
    const std::tm asked = fields;
    // timegm carries a field out of range over into the next: 2023-02-30 comes back as 2 March,
    // and second 60 as the next minute. It changes fields itself, which is why the copy in asked
    // is taken before the call.
    const std::time_t moment = timegm(&fields);
    if (fields.tm_year != asked.tm_year || fields.tm_mon != asked.tm_mon || fields.tm_mday != asked.tm_mday ||
        fields.tm_hour != asked.tm_hour || fields.tm_min != asked.tm_min || fields.tm_sec != asked.tm_sec)
        return false;
    seconds = static_cast<std::int64_t>(moment);
    return true;
}

std::string dateText(std::int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm fields{};
    // UTC again, the inverse of timegm in readDate; local time would shift the date with each
    // writing and reading.
    gmtime_r(&moment, &fields);
    char text[32];
    std::strftime(text, sizeof text, DateFormat, &fields);
    return text;
}

// A plain file name in the replays folder: no folder, nothing hidden, no
// way out of the folder.
bool isReplayName(const std::string& name) {
    // A leading '-' is refused so that no file name can be taken for NoReplay. The characters
    // allowed below leave out spaces and CommentMark, either of which would break the line when it
    // is read back.
    if (name.empty() || name.size() > LongestReplayName || name.front() == '.' || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_' || c == '+';
    });
}

bool readReplay(const std::string& text, std::string& replay) {
    if (text == NoReplay) {
        replay.clear();
        return true;
    }
    if (!isReplayName(text)) return false;
    replay = text;
    return true;
}

// One column of a line: its name, what a reader may write, how it is read
// and written. The columns of the file are this table, in order.
struct GameField {
    const char* name;
    const char* expected;
    bool (*read)(const std::string& text, BestGame& game);
    std::string (*write)(const BestGame& game);
};

const GameField GameFields[] = {
    {"total", "a whole number", [](const std::string& t, BestGame& g) { return readCount(t, g.total); },
     [](const BestGame& g) { return std::to_string(g.total); }},
    {"rounds", "a whole number", [](const std::string& t, BestGame& g) { return readCount(t, g.rounds); },
     [](const BestGame& g) { return std::to_string(g.rounds); }},
    {"difficulty", "0 to 5",
     [](const std::string& t, BestGame& g) {
         // The digits may give a number past the last level; it is then already in g, but the line
         // is refused and its game dropped. Below 0 needs no test, as readCount takes no sign.
         return readCount(t, g.difficulty) && g.difficulty < StoredDifficultyCount;
     },
     [](const BestGame& g) { return std::to_string(g.difficulty); }},
    {"date", "YYYY-MM-DDTHH:MM:SSZ", [](const std::string& t, BestGame& g) { return readDate(t, g.endedAt); },
     [](const BestGame& g) { return dateText(g.endedAt); }},
    {"replay", "a file name or \"-\"", [](const std::string& t, BestGame& g) { return readReplay(t, g.replay); },
     [](const BestGame& g) { return g.replay.empty() ? std::string(NoReplay) : g.replay; }},
};
// readLine demands exactly this many columns, so a row added to GameFields makes it skip lines
// written without that column.
constexpr std::size_t FieldCount = sizeof GameFields / sizeof GameFields[0];

std::string columnNames() {
    std::string names;
    for (const GameField& field : GameFields) names += (names.empty() ? "" : " ") + std::string(field.name);
    return names;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && isTextSpace(text[start])) ++start;
        std::size_t end = start;
        while (end < text.size() && !isTextSpace(text[end])) ++end;
        if (end > start) found.push_back(text.substr(start, end - start));
        start = end;
    }
    return found;
}

// Reads one line; returns why it was skipped, or "" when it holds a game
// (found is then true) or is blank or a comment.
std::string readLine(const std::string& line, BestGame& game, bool& found) {
    found = false;
    // Without a mark find gives npos and substr takes the whole line; a game followed by a remark
    // is read up to the mark.
    const std::vector<std::string> columns = words(line.substr(0, line.find(CommentMark)));
    if (columns.empty()) return "";
    if (columns.size() != FieldCount) return "not a \"" + columnNames() + "\" line";
    for (std::size_t i = 0; i < FieldCount; ++i) {
        // The columns before the one refused are already in game, so the caller may use it only
        // when found is true.
        if (!GameFields[i].read(columns[i], game))
            return std::string(GameFields[i].name) + " takes " + GameFields[i].expected + ", not \"" + columns[i] +
                   "\"";
    }
    found = true;
    return "";
}

// Of two games with the same total and time neither ranks above the other, as the sort and the
// search need; they then stay in the order they came in.
bool ranksAbove(const BestGame& a, const BestGame& b) {
    return a.total != b.total ? a.total > b.total : a.endedAt < b.endedAt;
}

std::string linePlace(const std::string& fileName, int lineNumber) {
    return fileName + ":" + std::to_string(lineNumber) + ": ";
}

// The line number travels with the game, since after the sort its place no longer tells where it
// stood in the file.
struct NumberedGame {
    BestGame game;
    int line = 0;
};

// Best first, the ten best kept; each game past them costs a warning.
BestGames bestOf(std::vector<NumberedGame> read, const std::string& fileName, std::vector<std::string>& warnings) {
    // Stable, so that equal games keep the file's order and a table written and read again does
    // not change.
    std::stable_sort(read.begin(), read.end(),
                     [](const NumberedGame& a, const NumberedGame& b) { return ranksAbove(a.game, b.game); });
    BestGames table;
    for (const NumberedGame& entry : read) {
        if (table.size() < static_cast<std::size_t>(BestGamesKept)) {
            table.push_back(entry.game);
        } else {
            warnings.push_back(linePlace(fileName, entry.line) + "not among the ten best, line skipped");
        }
    }
    return table;
}

}  // namespace

int bestGameRank(const BestGames& table, const BestGame& game) {
    // The first entry the game ranks above marks its place. With totals 900, 700 and 500, a 700
    // that ended later than the one there goes before the 500, at index 2, so its rank is 3. In a
    // full table where it beats no entry the place is index 10, rank 11, given as 0.
    const auto place = std::upper_bound(table.begin(), table.end(), game, ranksAbove);
    const auto rank = static_cast<int>(place - table.begin()) + 1;
    return rank <= BestGamesKept ? rank : 0;
}

int enterBestGame(BestGames& table, const BestGame& game) {
    const int rank = bestGameRank(table, game);
    if (rank == 0) return 0;
    table.insert(table.begin() + (rank - 1), game);
    if (table.size() > static_cast<std::size_t>(BestGamesKept)) table.resize(BestGamesKept);
    return rank;
}

BestGames parseBestGames(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings) {
    std::vector<NumberedGame> read;
    std::size_t start = 0;
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        BestGame game;
        bool found = false;
        const std::string why = readLine(text.substr(start, end - start), game, found);
        if (!why.empty()) warnings.push_back(linePlace(fileName, lineNumber) + why + ", line skipped");
        if (found) read.push_back({game, lineNumber});
        // Past the line break; a text that ends in one gives no further line, and a last line
        // without one is still read.
        start = end + 1;
    }
    return bestOf(std::move(read), fileName, warnings);
}

std::string formatBestGames(const BestGames& table) {
    // The heading lines begin with the comment mark, so reading skips them. The games are written
    // in the order given, without sorting.
    std::string text = std::string(FileHeading) + "# " + columnNames() + "\n";
    for (const BestGame& game : table) {
        std::string line;
        for (const GameField& field : GameFields) line += (line.empty() ? "" : " ") + field.write(game);
        text += line + "\n";
    }
    return text;
}

BestGamesRead readBestGamesFile(const std::string& path, std::vector<std::string>& warnings) {
    const TextFile file = readTextFile(path);
    BestGamesRead read;
    if (file.state == TextFileState::Missing) return read;
    if (file.state != TextFileState::Read) {
        addShownWarnings(path, {file.problem + ", the best games are not read"}, warnings);
        // Told apart from a missing file, which also gives no games but leaves readable true.
        read.readable = false;
        return read;
    }
    std::vector<std::string> found;
    read.games = parseBestGames(file.text, path, found);
    addShownWarnings(path, found, warnings);
    return read;
}

bool writeBestGamesFile(const std::string& path, const BestGames& table, std::string& problem) {
    // A file the player made read-only is left as it is.
    if (readOnlyFile(path)) {
        problem = path + " is read-only";
        return false;
    }
    return replaceFileWhole(path, formatBestGames(table), problem);
}

std::string bestGameReplayPath(const std::string& replayFolder, const BestGame& entry) {
    if (entry.replay.empty()) return "";
    const fs::path path = fs::path(replayFolder) / entry.replay;
    // With an error code, a folder that cannot be looked at gives an empty path instead of an
    // exception.
    std::error_code failure;
    return fs::is_regular_file(path, failure) ? path.string() : "";
}

std::vector<std::string> replaysNamed(const BestGames& table) {
    std::vector<std::string> names;
    for (const BestGame& game : table) {
        if (!game.replay.empty()) names.push_back(game.replay);
    }
    return names;
}
