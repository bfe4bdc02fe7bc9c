/*
 * Picks the database by how its URL begins, and reads a field of text as a whole number.
 */
#include "Sql.h"

std::unique_ptr<SqlDatabase> openSqliteDatabase(const std::string& path);
std::unique_ptr<SqlDatabase> openPostgresDatabase(const std::string& url);

std::unique_ptr<SqlDatabase> openDatabase(const std::string& url) {
    constexpr const char SqlitePrefix[] = "sqlite:";
    // sizeof counts the closing zero, so 7 characters are cut: sqlite:a.db opens a.db.
    if (url.rfind(SqlitePrefix, 0) == 0) return openSqliteDatabase(url.substr(sizeof SqlitePrefix - 1));
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) return openPostgresDatabase(url);
    throw SqlError("--db takes sqlite:PATH or postgresql://...", false);
}

std::int64_t wholeField(const std::optional<std::string>& field) {
    if (!field || field->empty()) return 0;
    return std::stoll(*field);
}
