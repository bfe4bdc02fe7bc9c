#pragma once
// What the server keeps: players (their keys only as hashes), tickets, games
// with their replays and verdicts, and the boards' best entries. One store
// over either database (server/Sql.h), the schema brought up to date by
// numbered migrations when it opens.
#include "Sql.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct PlayerRecord {
    std::int64_t id = 0;
    std::string name;
    std::string keyHash;
};

struct TicketRecord {
    std::string id;
    std::int64_t player = 0;
    std::string board;
    std::uint32_t seed = 0;
    std::int64_t issued = 0;
    std::int64_t expires = 0;
    // The game that used it; 0 while unused.
    std::int64_t game = 0;
};

struct GameRecord {
    std::int64_t id = 0;
    std::string player;
    std::string status;
    std::string reason;
    std::string board;
    std::int64_t total = 0, rounds = 0, difficulty = 0, frames = 0;
    std::int64_t playedAt = 0;
    std::int64_t arrived = 0;
};

struct BoardEntry {
    std::int64_t rank = 0;
    std::string player;
    std::int64_t total = 0, rounds = 0, difficulty = 0;
    std::int64_t playedAt = 0;
    std::int64_t game = 0;
};

// What playing a game found, for the store to write.
struct Verdict {
    bool verified = false;
    std::string reason;
    // The player's own unused ticket that the game used up (empty for none).
    std::string ticketUsed;
    std::string board;
    std::int64_t total = 0, rounds = 0, difficulty = 0, frames = 0;
    std::int64_t playedAt = 0;
};

struct QueuedGame {
    std::int64_t id = 0;
    std::int64_t player = 0;
    std::int64_t arrived = 0;
    std::string replay;
};

class Store;

// A worker's hold on one queued game until its verdict is written. Dropped
// unsettled (or its process killed), the game goes back to the queue.
class GameClaim {
public:
    GameClaim(Store& store, std::unique_ptr<SqlConnection> connection, QueuedGame game);
    ~GameClaim();
    GameClaim(const GameClaim&) = delete;
    GameClaim& operator=(const GameClaim&) = delete;

    const QueuedGame& game() const { return game_; }
    std::optional<TicketRecord> ticket(const std::string& id);
    // The verdict, the ticket used up and the boards, in one transaction;
    // false when the ticket was used by another game meanwhile (nothing
    // written: the caller settles again with that refusal).
    bool settle(const Verdict& verdict);

private:
    Store& store_;
    std::unique_ptr<SqlConnection> connection_;
    QueuedGame game_;
    bool settled_ = false;
};

struct BoardRequest {
    std::string board;
    // -1: every difficulty.
    std::int64_t scope = -1;
    int limit = 0;
    std::optional<std::int64_t> around;
};

class Store {
public:
    // Opens the database and migrates its schema; throws SqlError. At most
    // `mostConnections` are open at once; a request waits for one to be free.
    Store(std::unique_ptr<SqlDatabase> database, int mostConnections);

    // The new player's id; nothing when the name is taken (in any case).
    std::optional<std::int64_t> addPlayer(const std::string& name, const std::string& keyHash, std::int64_t now);
    std::optional<PlayerRecord> player(std::int64_t id);
    std::optional<std::int64_t> playerNamed(const std::string& name);
    // False when the player holds `mostOutstanding` unused tickets already.
    bool addTicket(const TicketRecord& ticket, int mostOutstanding, std::int64_t now);
    // The game's id; nothing when the queue holds `mostQueued` games already.
    std::optional<std::int64_t> queueGame(std::int64_t player, const std::string& replay, std::int64_t arrived,
                                          int mostQueued);
    std::optional<GameRecord> game(std::int64_t id);
    std::optional<std::string> replay(std::int64_t id);
    std::unique_ptr<GameClaim> claimGame();
    std::vector<BoardEntry> board(const BoardRequest& request);
    std::int64_t queuedGames();

    const SqlDialect& dialect() const { return database_->dialect(); }

private:
    friend class GameClaim;
    class Lease;
    Lease lease();
    void giveBack(std::unique_ptr<SqlConnection> connection);
    void migrate();
    std::vector<BoardEntry> entriesFrom(SqlRows rows, std::int64_t firstRank);

    std::unique_ptr<SqlDatabase> database_;
    const int mostConnections_;
    int open_ = 0;
    std::mutex poolLock_;
    std::condition_variable connectionFreed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// A connection of the pool while it is used.
class Store::Lease {
public:
    Lease(Store& store, std::unique_ptr<SqlConnection> connection)
        : store_(store), connection_(std::move(connection)) {}
    ~Lease() {
        if (connection_) store_.giveBack(std::move(connection_));
    }
    Lease(Lease&& other) noexcept : store_(other.store_), connection_(std::move(other.connection_)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection* operator->() { return connection_.get(); }
    std::unique_ptr<SqlConnection> take() { return std::move(connection_); }

private:
    Store& store_;
    std::unique_ptr<SqlConnection> connection_;
};
