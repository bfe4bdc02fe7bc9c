/*
 * Keeps players, tickets, games and boards in SQL, through a pool of connections that callers
 * lease. A sent game is stored as queued, claimed by a worker as a GameClaim, and settled in one
 * transaction that uses up its ticket, records the verdict and updates the boards. A claim keeps
 * its connection until it is destroyed, and an unsettled one puts its game back in the queue.
 * Differences between SQLite and PostgreSQL come from the dialect, above all whether a claim is an
 * open transaction or a mark in the row.
 */
#include "Store.h"

#include "Requests.h"

#include <algorithm>
#include <cctype>

namespace {

// Each migration a list of statements, in order; "@ID@" is the dialect's id
// column. A database at version N runs those after N, once, and notes it.
const std::vector<std::vector<std::string>> Migrations{
    {
        "CREATE TABLE players (id @ID@, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE, "
        "key_hash TEXT NOT NULL, created BIGINT NOT NULL)",
        "CREATE TABLE tickets (id TEXT PRIMARY KEY, player BIGINT NOT NULL REFERENCES players (id), "
        "board TEXT NOT NULL, seed BIGINT NOT NULL, issued BIGINT NOT NULL, expires BIGINT NOT NULL, game BIGINT "
        "UNIQUE)",
        "CREATE INDEX tickets_outstanding ON tickets (player, expires) WHERE game IS NULL",
        "CREATE TABLE games (id @ID@, player BIGINT NOT NULL REFERENCES players (id), arrived BIGINT NOT NULL, "
        "status TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', ticket TEXT, board TEXT NOT NULL DEFAULT '', "
        "total BIGINT NOT NULL DEFAULT 0, rounds BIGINT NOT NULL DEFAULT 0, difficulty BIGINT NOT NULL DEFAULT 0, "
        "frames BIGINT NOT NULL DEFAULT 0, played_at BIGINT NOT NULL DEFAULT 0, claimed BIGINT NOT NULL DEFAULT 0, "
        "replay TEXT NOT NULL)",
        "CREATE INDEX games_queue ON games (id) WHERE status = 'queued'",
        "CREATE TABLE board_entries (board TEXT NOT NULL, scope BIGINT NOT NULL, player BIGINT NOT NULL, "
        "total BIGINT NOT NULL, rounds BIGINT NOT NULL, difficulty BIGINT NOT NULL, played_at BIGINT NOT NULL, "
        "game BIGINT NOT NULL, PRIMARY KEY (board, scope, player))",
        "CREATE INDEX board_order ON board_entries (board, scope, total DESC, played_at, game)",
    },
};

// A board's order: the higher total first, of equal totals the earlier game.
// The entries are found and skipped in the board's own index before their
// players' names are joined, so that a page deep in a board skips cheaply.
constexpr const char* BoardColumns =
    "SELECT e.total, e.rounds, e.difficulty, e.played_at, e.game, p.name FROM (SELECT * FROM board_entries "
    "WHERE board = $1 AND scope = $2 ORDER BY total DESC, played_at, game LIMIT $3 OFFSET $4) e "
    "JOIN players p ON p.id = e.player ORDER BY e.total DESC, e.played_at, e.game";

// Around one entry (total $3, played at $4, game $5): the $6 just before it,
// read backwards from where its total starts in the board's index, and it
// with the $6 after it, read on from there: neither skips the board above.
constexpr const char* EntriesJustBefore =
    "SELECT e.total, e.rounds, e.difficulty, e.played_at, e.game, p.name FROM (SELECT * FROM board_entries "
    "WHERE board = $1 AND scope = $2 AND total >= $3 AND (total > $3 OR played_at < $4 OR "
    "(played_at = $4 AND game < $5)) ORDER BY total, played_at DESC, game DESC LIMIT $6) e "
    "JOIN players p ON p.id = e.player ORDER BY e.total DESC, e.played_at, e.game";
// The bound total <= $3 follows from the rest, but gives the index one place to start from. game
// >= $5 takes in the entry itself, which EntriesJustBefore leaves out, so the two never overlap.
// The outer ORDER BY is needed because a join promises no order.
constexpr const char* EntriesFromOne =
    "SELECT e.total, e.rounds, e.difficulty, e.played_at, e.game, p.name FROM (SELECT * FROM board_entries "
    "WHERE board = $1 AND scope = $2 AND total <= $3 AND (total < $3 OR played_at > $4 OR "
    "(played_at = $4 AND game >= $5)) ORDER BY total DESC, played_at, game LIMIT $6) e "
    "JOIN players p ON p.id = e.player ORDER BY e.total DESC, e.played_at, e.game";

// The entries before one (total $3, played at $4, game $5): two ranges of
// the board's index, the higher totals and the earlier of the same total.
constexpr const char* EntriesBefore =
    "SELECT (SELECT count(*) FROM board_entries WHERE board = $1 AND scope = $2 AND total > $3) + "
    "(SELECT count(*) FROM board_entries WHERE board = $1 AND scope = $2 AND total = $3 AND "
    "(played_at < $4 OR (played_at = $4 AND game < $5)))";

// A player has one row for each board and scope, replaced only by a better game. With 500 stored,
// played at 100: a 500 played at 90 replaces it, while a 499, or a 500 played at 100 or later,
// changes nothing. An earlier game that is verified late therefore still finds its right place.
constexpr const char* UpsertEntry =
    "INSERT INTO board_entries (board, scope, player, total, rounds, difficulty, played_at, game) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (board, scope, player) DO UPDATE SET "
    "total = excluded.total, rounds = excluded.rounds, difficulty = excluded.difficulty, "
    "played_at = excluded.played_at, game = excluded.game WHERE excluded.total > board_entries.total OR "
    "(excluded.total = board_entries.total AND excluded.played_at < board_entries.played_at)";

// Ada and ADA both become ada, so the UNIQUE on name_key makes them one name. The unsigned char
// matters: std::tolower is undefined for negative values.
std::string nameKey(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Replaces every mark, searching from the start each time, so the dialect's text must not contain
// the mark itself or the loop would not end.
std::string withIdColumn(std::string sql, const std::string& idColumn) {
    const std::string mark = "@ID@";
    for (std::size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark))
        sql.replace(at, mark.size(), idColumn);
    return sql;
}

std::string text(const std::optional<std::string>& field) { return field.value_or(""); }

// Replays are kept as hexadecimal text, the same in both databases.
std::string hexText(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, so that the shift gives 0 to 15 for bytes above 127 too: 0xaf gives digits 10 and
    // 15, "af".
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 0xf];
    }
    return text;
}

// Undoes hexText and takes just what that writes, lowercase digits in pairs: "4f" is 4 << 4 | 15,
// or 79. Other characters are not noticed, and a single digit at the end is dropped.
std::string bytesOfHex(const std::string& text) {
    const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(value(text[i]) << 4 | value(text[i + 1]));
    return bytes;
}

}  // namespace

Store::Store(std::unique_ptr<SqlDatabase> database, int mostConnections)
    : database_(std::move(database)), mostConnections_(mostConnections) {
    // Comes first, since the update below needs the games table.
    migrate();
    // A SQLite file has one server: claims its last run left are void.
    if (!dialect().claimsInTransaction) lease()->run("UPDATE games SET claimed = 0 WHERE claimed = 1");
}

// Hands out an idle connection, or opens one while fewer than mostConnections_ exist, or else
// waits, with no time limit, until one is given back. A thread that holds a lease should not ask
// for a second: if all did so, none would get one.
Store::Lease Store::lease() {
    std::unique_lock<std::mutex> hold(poolLock_);
    connectionFreed_.wait(hold, [this] { return !idle_.empty() || open_ < mostConnections_; });
    if (!idle_.empty()) {
        std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The place is counted before the lock is let go, so that others cannot open too many
    // meanwhile. Connecting can be slow and is done unlocked, so that leases can still be given
    // back and taken.
    ++open_;
    hold.unlock();
    try {
        return Lease(*this, database_->connect());
    } catch (...) {
        // Frees the place counted above and wakes a waiter, which may then try to connect itself.
        giveBack(nullptr);
        throw;
    }
}

// nullptr: a connection that could not be opened, or was lost.
void Store::giveBack(std::unique_ptr<SqlConnection> connection) {
    {
        const std::lock_guard<std::mutex> hold(poolLock_);
        if (connection) idle_.push_back(std::move(connection));
        else --open_;
    }
    // One connection or one place has come free, which is enough for one waiter.
    connectionFreed_.notify_one();
}

// A migration's version is its place in the list, counted from 1, so new ones go at the end and
// those already run must keep their places. All that are due run in one transaction: if one fails,
// none is noted.
void Store::migrate() {
    Lease connection = lease();
    connection->run(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied BIGINT NOT NULL)");
    connection->begin();
    try {
        if (!dialect().migrationLock.empty()) connection->run(dialect().migrationLock);
        // On a new database max gives NULL, read as 0, so the loop starts at version 1. With
        // version 1 noted and one migration in the list it starts at 2 and does nothing. It is
        // read after the lock is taken, so a server that had to wait sees what the other one did.
        const std::int64_t done = wholeField(connection->run("SELECT max(version) FROM schema_migrations")[0][0]);
        for (std::size_t version = static_cast<std::size_t>(done) + 1; version <= Migrations.size(); ++version) {
            for (const std::string& sql : Migrations[version - 1])
                connection->run(withIdColumn(sql, dialect().idColumn));
            connection->run("INSERT INTO schema_migrations (version, applied) VALUES ($1, 0)",
                            {static_cast<std::int64_t>(version)});
        }
        connection->commit();
    } catch (...) {
        connection->rollback();
        throw;
    }
}

// Gives the new player's id, or nothing when the name is taken. The insert itself is the test:
// looking the name up first would let two requests at the same moment both find it free.
std::optional<std::int64_t> Store::addPlayer(const std::string& name, const std::string& keyHash, std::int64_t now) {
    try {
        const SqlRows rows =
            lease()->run("INSERT INTO players (name, name_key, key_hash, created) VALUES ($1, $2, $3, $4) RETURNING id",
                         {name, nameKey(name), keyHash, now});
        return wholeField(rows.at(0).at(0));
    } catch (const SqlError& failure) {
        if (failure.uniqueViolation()) return std::nullopt;
        throw;
    }
}

std::optional<PlayerRecord> Store::player(std::int64_t id) {
    const SqlRows rows = lease()->run("SELECT name, key_hash FROM players WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    return PlayerRecord{id, text(rows[0][0]), text(rows[0][1])};
}

// Finds the name in any mix of capitals, through the same nameKey that addPlayer stores.
std::optional<std::int64_t> Store::playerNamed(const std::string& name) {
    const SqlRows rows = lease()->run("SELECT id FROM players WHERE name_key = $1", {nameKey(name)});
    if (rows.empty()) return std::nullopt;
    return wholeField(rows[0][0]);
}

// Returns false, with nothing stored, when the player already holds mostOutstanding tickets that
// are neither used nor expired. A ticket thus stops counting when its time runs out, though its
// row remains.
bool Store::addTicket(const TicketRecord& ticket, int mostOutstanding, std::int64_t now) {
    Lease connection = lease();
    connection->begin();
    try {
        // Must come before the count. Otherwise, with a limit of 5, two requests could each count
        // 4 and both insert, leaving 6.
        if (!dialect().playerLock.empty()) connection->run(dialect().playerLock, {ticket.player});
        const std::int64_t outstanding = wholeField(
            connection->run("SELECT count(*) FROM tickets WHERE player = $1 AND game IS NULL AND expires > $2",
                            {ticket.player, now})[0][0]);
        if (outstanding >= mostOutstanding) {
            connection->rollback();
            return false;
        }
        connection->run(
            "INSERT INTO tickets (id, player, board, seed, issued, expires) VALUES ($1, $2, $3, $4, $5, $6)",
            {ticket.id, ticket.player, ticket.board, static_cast<std::int64_t>(ticket.seed), ticket.issued,
             ticket.expires});
        connection->commit();
        return true;
    } catch (...) {
        connection->rollback();
        throw;
    }
}

// Gives the game's id, or nothing when the queue is full. A game being verified still counts,
// because its status stays queued until it is settled.
std::optional<std::int64_t> Store::queueGame(std::int64_t player, const std::string& replay, std::int64_t arrived,
                                             int mostQueued) {
    Lease connection = lease();
    if (wholeField(connection->run("SELECT count(*) FROM games WHERE status = 'queued'")[0][0]) >= mostQueued)
        return std::nullopt;
    const SqlRows rows = connection->run(
        "INSERT INTO games (player, arrived, status, replay) VALUES ($1, $2, 'queued', $3) RETURNING id",
        {player, arrived, hexText(replay)});
    return wholeField(rows.at(0).at(0));
}

std::optional<GameRecord> Store::game(std::int64_t id) {
    const SqlRows rows = lease()->run(
        "SELECT p.name, g.status, g.reason, g.board, g.total, g.rounds, g.difficulty, g.frames, g.played_at, "
        "g.arrived FROM games g JOIN players p ON p.id = g.player WHERE g.id = $1",
        {id});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows[0];
    // Filled by position: the order of the SELECT and that of GameRecord's fields must change
    // together.
    return GameRecord{id,
                      text(row[0]),
                      text(row[1]),
                      text(row[2]),
                      text(row[3]),
                      wholeField(row[4]),
                      wholeField(row[5]),
                      wholeField(row[6]),
                      wholeField(row[7]),
                      wholeField(row[8]),
                      wholeField(row[9])};
}

std::optional<std::string> Store::replay(std::int64_t id) {
    const SqlRows rows = lease()->run("SELECT replay FROM games WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    return bytesOfHex(text(rows[0][0]));
}

std::int64_t Store::queuedGames() {
    return wholeField(lease()->run("SELECT count(*) FROM games WHERE status = 'queued'")[0][0]);
}

// Gives the oldest free game, or nullptr when none waits. In PostgreSQL the transaction begun here
// stays open while the game is verified, and its row lock is the claim. In SQLite an open write
// transaction would block every other writer for that long, so the claim is a mark that takes
// effect at once.
std::unique_ptr<GameClaim> Store::claimGame() {
    Lease connection = lease();
    const bool held = dialect().claimsInTransaction;
    if (held) connection->begin();
    try {
        const SqlRows rows = connection->run(dialect().claimGame);
        if (rows.empty()) {
            if (held) connection->rollback();
            return nullptr;
        }
        const SqlRow& row = rows[0];
        QueuedGame game{wholeField(row[0]), wholeField(row[1]), wholeField(row[2]), bytesOfHex(text(row[3]))};
        // The connection moves into the claim with its open transaction, if there is one, and goes
        // back to the pool when the claim is destroyed.
        return std::make_unique<GameClaim>(*this, connection.take(), std::move(game));
    } catch (...) {
        if (held) connection->rollback();
        throw;
    }
}

// Expects the columns in the order of the board queries: total, rounds, difficulty, played_at,
// game, name. Ranks simply count up from firstRank, so equal totals get different ranks.
std::vector<BoardEntry> Store::entriesFrom(SqlRows rows, std::int64_t firstRank) {
    std::vector<BoardEntry> entries;
    for (const SqlRow& row : rows) {
        entries.push_back(BoardEntry{firstRank++, text(row[5]), wholeField(row[0]), wholeField(row[1]),
                                     wholeField(row[2]), wholeField(row[3]), wholeField(row[4])});
    }
    return entries;
}

// Without a player to look around, gives the top of the board from rank 1. With one, gives the
// player's entry and up to limit / 2 on either side, or nothing if the player has no entry on this
// board and scope.
std::vector<BoardEntry> Store::board(const BoardRequest& request) {
    Lease connection = lease();
    if (!request.around) {
        return entriesFrom(connection->run(BoardColumns, {request.board, request.scope,
                                                          static_cast<std::int64_t>(request.limit), std::int64_t{0}}),
                           1);
    }
    const SqlRows own = connection->run(
        "SELECT total, played_at, game FROM board_entries WHERE board = $1 AND scope = $2 AND player = $3",
        {request.board, request.scope, *request.around});
    if (own.empty()) return {};
    const std::int64_t total = wholeField(own[0][0]);
    const std::int64_t playedAt = wholeField(own[0][1]);
    const std::int64_t game = wholeField(own[0][2]);
    const std::int64_t before =
        wholeField(connection->run(EntriesBefore, {request.board, request.scope, total, playedAt, game})[0][0]);
    const std::int64_t side = request.limit / 2;
    SqlRows rows = connection->run(EntriesJustBefore, {request.board, request.scope, total, playedAt, game, side});
    // Counts back from the player's own rank, before + 1. With a limit of 11 and 41 entries
    // before, side is 5, so the rows run from 41 - 5 + 1 = 37 and the player comes at 42. With
    // only 2 before, 2 rows are found and the first rank is 1.
    const std::int64_t firstRank = before - static_cast<std::int64_t>(rows.size()) + 1;
    // One more than side, because this query begins with the player's own entry.
    for (SqlRow& row : connection->run(EntriesFromOne, {request.board, request.scope, total, playedAt, game, side + 1}))
        rows.push_back(std::move(row));
    return entriesFrom(std::move(rows), firstRank);
}

// Owns the connection but only refers to the store, which must outlive the claim.
GameClaim::GameClaim(Store& store, std::unique_ptr<SqlConnection> connection, QueuedGame game)
    : store_(store), connection_(std::move(connection)), game_(std::move(game)) {}

// A claim dropped without being settled, for instance because of an exception, frees its game for
// another try. Errors are caught, as one that left a destructor would end the process.
GameClaim::~GameClaim() {
    if (!settled_) {
        try {
            if (store_.dialect().claimsInTransaction) connection_->rollback();
            else connection_->run("UPDATE games SET claimed = 0 WHERE id = $1", {game_.id});
        } catch (const SqlError&) {
            // The connection is lost; so is the claim with it.
        }
    }
    store_.giveBack(std::move(connection_));
}

// Finds used and expired tickets too, and those of other players, so the caller can tell them
// apart. A game of 0 means unused: the column is then NULL, which wholeField reads as 0.
std::optional<TicketRecord> GameClaim::ticket(const std::string& id) {
    const SqlRows rows =
        connection_->run("SELECT player, board, seed, issued, expires, game FROM tickets WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows[0];
    return TicketRecord{id,
                        wholeField(row[0]),
                        text(row[1]),
                        static_cast<std::uint32_t>(wholeField(row[2])),
                        wholeField(row[3]),
                        wholeField(row[4]),
                        wholeField(row[5])};
}

// Writes the ticket, the game and the boards together or not at all. Returns false, with nothing
// changed, when the verdict names a ticket that is missing, used or another player's; the claim is
// then still unsettled and may be settled with another verdict.
bool GameClaim::settle(const Verdict& verdict) {
    const bool held = store_.dialect().claimsInTransaction;
    if (!held) connection_->begin();
    try {
        // The check and the use of the ticket are one statement, so of two games sent on the same
        // ticket only one gets a row back. A verdict without a ticket skips this.
        if (!verdict.ticketUsed.empty() &&
            connection_
                ->run("UPDATE tickets SET game = $1 WHERE id = $2 AND player = $3 AND game IS NULL RETURNING id",
                      {game_.id, verdict.ticketUsed, game_.player})
                .empty()) {
            connection_->rollback();
            // The rollback ended the transaction begun in claimGame, so another is opened for the
            // next settle or the destructor to end. Without such a held transaction, settle begins
            // its own.
            if (held) connection_->begin();
            return false;
        }
        // The test for queued keeps a verdict already written from being replaced.
        connection_->run(
            "UPDATE games SET status = $1, reason = $2, ticket = $3, board = $4, total = $5, rounds = $6, "
            "difficulty = $7, frames = $8, played_at = $9, claimed = 0 WHERE id = $10 AND status = 'queued'",
            {std::string(verdict.verified ? "verified" : "refused"), verdict.reason, verdict.ticketUsed, verdict.board,
             verdict.total, verdict.rounds, verdict.difficulty, verdict.frames, verdict.playedAt, game_.id});
        // A refused game keeps its reason in its row but reaches no board.
        if (verdict.verified) {
            const BoardKeys keys = boardKeysOf(verdict.board, verdict.playedAt);
            for (const std::string& key : {keys.all, keys.week, keys.day}) {
                if (key.empty()) continue;
                // Each board is kept twice: under -1 for games of every difficulty, and under the
                // game's own. A game of difficulty 2 goes to scopes -1 and 2 of each board named,
                // so it writes at most six rows, or four when the day's key is empty.
                for (const std::int64_t scope : {std::int64_t{-1}, verdict.difficulty}) {
                    connection_->run(UpsertEntry, {key, scope, game_.player, verdict.total, verdict.rounds,
                                                   verdict.difficulty, verdict.playedAt, game_.id});
                }
            }
        }
        connection_->commit();
        // Set only after the commit has succeeded, so that after a failure the destructor still
        // lets the claim go.
        settled_ = true;
        return true;
    } catch (...) {
        connection_->rollback();
        throw;
    }
}
