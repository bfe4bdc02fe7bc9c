#pragma once
// The board server's facts that the server, its clients (the game's online
// play, the guided monkey) and the tests share: the paths of the API, its
// limits and its rules of names. One place, so that a client and the server
// cannot disagree.
#include <cstddef>
#include <cstdint>

namespace boardapi {

constexpr const char* PlayersPath = "/api/v1/players";
constexpr const char* TicketsPath = "/api/v1/tickets";
constexpr const char* GamesPath = "/api/v1/games";
constexpr const char* BoardsPath = "/api/v1/boards";

// The boards a ticket is taken for.
constexpr const char* AllBoard = "all";
constexpr const char* DailyBoard = "daily";
constexpr const char* WeekBoard = "week";

// A game's states, as GET /api/v1/games/ID tells them.
constexpr const char* Queued = "queued";
constexpr const char* Verified = "verified";
constexpr const char* Refused = "refused";

// A player's name: 3 to 16 letters, digits, spaces, '-', '_' and '.'.
constexpr std::size_t ShortestName = 3;
constexpr std::size_t LongestName = 16;

// A key is 256 random bits, written as 64 hexadecimal digits after the
// player's id and a dot; a ticket's name is 128 random bits in hexadecimal.
constexpr std::size_t KeySecretBytes = 32;
constexpr std::size_t TicketIdBytes = 16;

// The largest replay a game's submission may carry, and the largest body of
// any other request.
constexpr std::size_t MostReplayBytes = 1u << 20;
constexpr std::size_t MostJsonBodyBytes = 4096;

// The longest game ranked: three hours of play, at the game's 30 frames a second.
constexpr std::int64_t MostGameMs = 3LL * 60 * 60 * 1000;
// A verification may take this much CPU per minute of the game it plays,
// beside a floor for starting the game.
constexpr int VerifyCpuSecondsPerGameMinute = 3;
constexpr int VerifyCpuSecondsFloor = 5;

// A ticket lasts the longest game and an hour to spare.
constexpr std::int64_t TicketLifetimeSeconds = 4 * 60 * 60;

// Board pages: entries a request gets unless it asks, the most it may ask,
// and how many neighbours on each side `around` shows.
constexpr int DefaultBoardLimit = 50;
constexpr int MostBoardLimit = 500;
constexpr int AroundNeighbours = 5;

}  // namespace boardapi
