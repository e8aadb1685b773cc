#pragma once

#include <QSqlDatabase>
#include <QString>

#include <chrono>

namespace vorna::erp {

// Where the ERP database lives: "sqlite:DIR" (a folder of schema files) or
// "postgresql://USER@HOST:PORT/DB". Passwords never travel in the location: libpq takes
// them from PGPASSWORD or ~/.pgpass.
struct ErpLocation
{
    enum class Kind { SQLite, PostgreSQL };

    Kind kind = Kind::SQLite;
    QString sqliteDir;
    QString user;
    QString host;
    int port = 5432;
    QString database;

    // Throws vorna::db::Error with a Portuguese message on a malformed location.
    static ErpLocation parse(const QString &text);
    QString toString() const;
};

// How long a statement on SQLite waits for a lock another connection holds before it fails
// as busy.
inline constexpr std::chrono::milliseconds DefaultBusyTimeout{10000};

// True when the location already holds the ERP objects. On SQLite it looks through a
// read-write connection, which rolls back what a writer killed mid-transaction left behind.
bool databaseExists(const ErpLocation &location);
// The same question on a connection openErpDatabase() opened: a tool checks its own session
// instead of logging in twice. Throws vorna::db::Error.
bool holdsErpObjects(const QSqlDatabase &db, ErpLocation::Kind kind);
// Whether every file of a SQLite location is there; always true on PostgreSQL.
bool schemaFilesPresent(const ErpLocation &location);

// Creates every ERP object and the demo data set. Throws vorna::db::Error; refuses a location
// that already holds them. On PostgreSQL the named database must exist (it may be empty).
void createDemoDatabase(const ErpLocation &location);

// Opens the host's connection: on SQLite attaches the schema files, switches foreign keys
// on, waits up to `busyTimeout` for another connection's lock and registers the package
// routines as SQL functions for `user`; on PostgreSQL logs in as the location's user (or
// `user` when given). Throws vorna::db::Error.
QSqlDatabase openErpDatabase(const ErpLocation &location, const QString &connectionName,
                             const QString &user = QString(),
                             std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);

} // namespace vorna::erp
