// The embedded store: one SQLite file in write-ahead-log mode, for one
// machine and one server process (a lock file beside it keeps a second out).
#include "Sql.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>

namespace {

// SQLite lets one connection write at a time; this is how long another waits for its turn before
// its statement fails.
constexpr int BusyTimeoutMs = 10000;

// Opened without SQLite's own mutex, so only one thread at a time may use a connection; the
// store's leases see to that.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails: it holds the message and
            // must still be closed.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw SqlError("cannot open " + path + ": " + why, false);
        }
        // Set first, so that the statements below already wait for a lock instead of failing at
        // once.
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        run("PRAGMA journal_mode = WAL", {});
        run("PRAGMA synchronous = NORMAL", {});
        // Off by default and set for each connection: without it the REFERENCES in the tables
        // would not be enforced.
        run("PRAGMA foreign_keys = ON", {});
    }
    ~SqliteConnection() override {
        // Statements go before their connection, as sqlite3_close refuses while any is left.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlRows run(const std::string& sql, const std::vector<SqlValue>& values) override {
        sqlite3_stmt* statement = prepared(sql);
        bindAll(statement, values);
        SqlRows rows;
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(rowOf(statement));
        // Read before the statement is reset, and used only if the last step failed.
        const bool unique = sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE ||
                            sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_PRIMARYKEY;
        // Done on failure too: the statement stays in the cache, and one not reset would keep its
        // locks.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (status != SQLITE_DONE) throw SqlError(sqlite3_errmsg(db_), unique);
        return rows;
    }
    // A plain BEGIN would take the write lock only at the first write, and could then be refused
    // as busy after its reads. This one also keeps other writers out between a count and the
    // insert that relies on it.
    void begin() override { run("BEGIN IMMEDIATE", {}); }
    void commit() override { run("COMMIT", {}); }
    void rollback() override { run("ROLLBACK", {}); }

private:
    // Statements are kept by their text until the connection closes, so values must be bound: text
    // with values written into it would add an entry for each.
    sqlite3_stmt* prepared(const std::string& sql) {
        const auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw SqlError(std::string(sqlite3_errmsg(db_)) + " in " + sql, false);
        statements_[sql] = statement;
        return statement;
    }
    // $1 .. $n by name: a statement may name them in any order.
    void bindAll(sqlite3_stmt* statement, const std::vector<SqlValue>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int at = sqlite3_bind_parameter_index(statement, ("$" + std::to_string(i + 1)).c_str());
            // The statement does not use this value.
            if (at == 0) continue;
            const SqlValue& value = values[i];
            if (std::holds_alternative<std::int64_t>(value))
                sqlite3_bind_int64(statement, at, std::get<std::int64_t>(value));
            else if (std::holds_alternative<std::string>(value)) {
                const std::string& text = std::get<std::string>(value);
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
                sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            } else sqlite3_bind_null(statement, at);
        }
    }
    static SqlRow rowOf(sqlite3_stmt* statement) {
        SqlRow row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // Numbers come as text too. The text is asked for before its length, because the
            // conversion may change the length; NULL becomes an empty optional.
            const auto* text = sqlite3_column_text(statement, column);
            if (text == nullptr) row.emplace_back();
            else
                row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
        }
        return row;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

class SqliteDatabase : public SqlDatabase {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {
        lock_ = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The kernel drops this lock when the process ends, however it ends, so a .lock file left
        // behind keeps nobody out. O_CLOEXEC keeps the descriptor from programs this one starts,
        // which could otherwise hold the lock on.
        if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0)
            throw SqlError(path_ + " is in use by another vorn-server (one process a SQLite file)", false);
        // The two locks stay empty, as BEGIN IMMEDIATE already shuts out other writers. The claim
        // is a single UPDATE, so two workers cannot mark the same game; Store::claimGame reads its
        // columns by position.
        dialect_.idColumn = "INTEGER PRIMARY KEY";
        dialect_.claimGame =
            "UPDATE games SET claimed = 1 WHERE id = (SELECT id FROM games WHERE status = 'queued' AND claimed = 0 "
            "ORDER BY id LIMIT 1) RETURNING id, player, arrived, replay";
    }
    ~SqliteDatabase() override { close(lock_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::unique_ptr<SqlConnection> connect() override { return std::make_unique<SqliteConnection>(path_); }
    const SqlDialect& dialect() const override { return dialect_; }

private:
    std::string path_;
    int lock_ = -1;
    SqlDialect dialect_;
};

}  // namespace

std::unique_ptr<SqlDatabase> openSqliteDatabase(const std::string& path) {
    return std::make_unique<SqliteDatabase>(path);
}
