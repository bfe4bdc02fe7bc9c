#pragma once
// A replay on disk: one gzip stream holding a versioned header, the state the
// game started from, the achievement record as it stood, and the passes.
#include "base/Ticket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Format 2 added the ticket a game was dealt on; format 1 files read as
// games on no ticket, and play as they always did.
constexpr std::uint16_t ReplayFormatVersion = 2;
constexpr std::uint16_t FirstTicketFormat = 2;
constexpr const char* ReplayExtension = ".vrnreplay";
// A file that unpacks to more is not a replay: it is refused whole.
constexpr std::size_t MostReplayUnpackedBytes = 64u << 20;

enum class ReplayEnding : std::uint8_t {
    GameOver = 1,
    // The player quit, or started a new game, before this one was over.
    Left = 2,
};

struct ReplayHeader {
    std::uint16_t formatVersion = ReplayFormatVersion;
    std::string gameVersion;
    std::int32_t difficulty = 0;
    std::int32_t finalScore = 0;
    std::int32_t rounds = 0;
    std::uint32_t frames = 0;
    ReplayEnding ending = ReplayEnding::Left;
    // When the game started, in seconds since 1970, and how long it ran.
    std::int64_t startedAt = 0;
    std::uint32_t durationMs = 0;
    // The ticket the game was dealt on, if any (format 2 on).
    std::optional<TicketDeal> ticket;
};

struct Replay {
    ReplayHeader header;
    std::vector<std::int64_t> start;
    std::string achievementRecord;
    std::vector<std::uint8_t> passes;
};

// Written whole or not at all (platform/WholeFile.h).
bool saveReplay(const std::string& path, const Replay& replay, std::string& problem);

// A damaged, truncated or foreign file, or one of a newer format, is refused
// with problem saying which, in a few words.
bool loadReplay(const std::string& path, Replay& replay, std::string& problem);

// A replay handed over whole (a board server's upload): the file's gzip
// bytes in memory, read under the same limits as a file on disk.
bool readReplayBytes(const std::string& packed, Replay& replay, std::string& problem);

// The file's bytes before compression, and back; exposed for the tests.
// Decoding keeps the passes in the bytes given, which it takes.
std::vector<std::uint8_t> encodeReplay(const Replay& replay);
bool decodeReplay(std::vector<std::uint8_t> bytes, Replay& replay, std::string& problem);
