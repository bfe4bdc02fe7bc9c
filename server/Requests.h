#pragma once
// Reading what a request asks: its JSON body, its key, the board it names and
// the board's query. Pure functions of the request's text, so that the fuzzer
// reaches every one (tests/fuzz, target server-body); each says no to
// anything it does not take, and never throws.
#include "board/DailyBoard.h"

#include <cstdint>
#include <optional>
#include <string>

// 3 to 16 letters, digits, spaces, '-', '_' and '.' (boardapi's limits).
bool validPlayerName(const std::string& name);

// POST /api/v1/players: {"name": NAME}. The name, or nothing with problem set.
std::optional<std::string> parsePlayerRequest(const std::string& body, std::string& problem);

// POST /api/v1/tickets: {"board": "all" | "daily"}.
std::optional<std::string> parseTicketRequest(const std::string& body, std::string& problem);

// "Authorization: Bearer ID.SECRET": the player's id and the key's secret.
struct BearerKey {
    std::int64_t player = 0;
    std::string secret;
};
std::optional<BearerKey> parseBearer(const std::string& header);

// The board a path names: "all", "daily/YYYY-MM-DD" or "week/YYYY-Www", as
// the key the store files its entries under (the same text).
std::optional<std::string> parseBoardName(const std::string& kind, const std::string& period);

// The boards a game played at `seconds` (UTC) on a ticket for `board` counts on.
struct BoardKeys {
    std::string all;
    std::string week;
    // Empty unless the game was played on the day's board.
    std::string day;
};
BoardKeys boardKeysOf(const std::string& board, std::int64_t seconds);

// ISO 8601: "2027-01-04", "2027-W01".
std::string dateText(CivilDate date);
std::string isoWeekText(CivilDate date);
std::string timestampText(std::int64_t seconds);

// A board's query: ?difficulty=N&limit=N&around=PLAYER, each optional.
struct BoardQuery {
    std::optional<int> difficulty;
    int limit = 0;
    std::optional<std::string> around;
};
// Missing values take their defaults; a bad one is refused with problem set.
std::optional<BoardQuery> parseBoardQuery(const std::optional<std::string>& difficulty,
                                          const std::optional<std::string>& limit,
                                          const std::optional<std::string>& around, std::string& problem);
