#pragma once
// The little the store asks of a SQL database: statements with bound
// parameters ($1, $2, ...: never a value spliced into the text), rows of
// text back, and transactions. SQLite and PostgreSQL each give it, with the
// few statements in which their dialects differ.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& what, bool uniqueViolation)
        : std::runtime_error(what), uniqueViolation_(uniqueViolation) {}
    // A UNIQUE constraint said no (a name taken).
    bool uniqueViolation() const { return uniqueViolation_; }

private:
    bool uniqueViolation_;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // Runs one statement; throws SqlError.
    virtual SqlRows run(const std::string& sql, const std::vector<SqlValue>& values = {}) = 0;
    // A transaction that writes: SQLite takes its write lock at once.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// Where the dialects differ.
struct SqlDialect {
    // The type of a table's own id: SQLite's rowid, PostgreSQL's identity.
    std::string idColumn;
    // Run first in the transaction that migrates, so that two servers
    // starting at once migrate one after the other ("" for none).
    std::string migrationLock;
    // Locks a player's row ($1) until the transaction ends ("" when the
    // transaction's write lock already serialises everything).
    std::string playerLock;
    // The oldest game in the queue that no other worker holds; its claim
    // lasts until the transaction ends (PostgreSQL) or the claim is settled.
    std::string claimGame;
    // True when a claim is the open transaction itself (PostgreSQL's row
    // lock, freed if the process dies); false when the claim is a mark in
    // the row, cleared when the one process of the file starts (SQLite).
    bool claimsInTransaction = false;
};

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    virtual std::unique_ptr<SqlConnection> connect() = 0;
    virtual const SqlDialect& dialect() const = 0;
};

// "sqlite:PATH" or "postgresql://...": the database, or an exception saying why not.
std::unique_ptr<SqlDatabase> openDatabase(const std::string& url);

// A field as a whole number; 0 for NULL.
std::int64_t wholeField(const std::optional<std::string>& field);
