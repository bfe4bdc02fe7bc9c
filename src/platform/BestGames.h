#pragma once
// The ten best games, kept in "best-games.txt" in the player's folder beside
// the best score and the replays folder: one line a game, best first, `#`
// comments and blank lines allowed.
//
//     # total rounds difficulty date replay
//     1234 7 2 2024-05-01T12:03:22Z 2024-05-01-140210-1234.vrnreplay
//
// The date is when the game ended, by the real clock, in UTC; the replay is
// the game's file in the replays folder, "-" when none was kept. Only games
// that ended in a game over are entered. Only text and files here: the
// recorder enters the games, a screen shows them.
#include <cstdint>
#include <string>
#include <vector>

constexpr int BestGamesKept = 10;
// In the player's folder, beside the best score.
constexpr const char* BestGamesFileName = "best-games.txt";

struct BestGame {
    std::int32_t total = 0;
    // Rounds completed.
    std::int32_t rounds = 0;
    // The settings page's level, 0 (calm) to 5 (furious), when the game began.
    std::int32_t difficulty = 0;
    // When the game ended, in seconds since 1970.
    std::int64_t endedAt = 0;
    // The replay's file name in the replays folder; empty when none was kept.
    std::string replay;

    bool operator==(const BestGame& other) const {
        return total == other.total && rounds == other.rounds && difficulty == other.difficulty &&
               endedAt == other.endedAt && replay == other.replay;
    }
};

// Best first: the higher total, then of equal totals the earlier game; at
// most BestGamesKept.
using BestGames = std::vector<BestGame>;

// The place the game would take among these, 1 for the best; 0 when it would
// not be among the ten. A game equal to one already there comes after it.
int bestGameRank(const BestGames& table, const BestGame& game);

// Puts the game in its place, the eleventh dropping out; returns its rank as
// bestGameRank gives it.
int enterBestGame(BestGames& table, const BestGame& game);

// The table a file's text holds, in order, the ten best of its games. Each
// damaged line is skipped and adds one warning "FILE:LINE: why".
BestGames parseBestGames(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings);

// The text of a file that parseBestGames reads back unchanged.
std::string formatBestGames(const BestGames& table);

struct BestGamesRead {
    BestGames games;
    // False when the file is there but could not be read (refused as too
    // large, unreadable): it must then be neither replaced nor trusted to
    // name every kept replay.
    bool readable = true;
};

// Reads the file at path: a missing file is an empty table, without a word;
// warnings as for the settings file (escaped, at most five and a count).
BestGamesRead readBestGamesFile(const std::string& path, std::vector<std::string>& warnings);

// Writes the file whole or not at all; on failure the old file is kept and
// problem says why.
bool writeBestGamesFile(const std::string& path, const BestGames& table, std::string& problem);

// The path of the entry's replay when that file is still in replayFolder;
// empty when the entry has none or it is gone.
std::string bestGameReplayPath(const std::string& replayFolder, const BestGame& entry);

// The replay file names the table holds, which the replays folder keeps.
std::vector<std::string> replaysNamed(const BestGames& table);
