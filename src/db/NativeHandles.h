#pragma once

// The engines' own handles behind an adopted connection, for the bulk paths that Qt's
// drivers do not offer (COPY, a whole file's text bound without a copy).

#include <QString>

struct pg_conn;
struct sqlite3;

namespace vorna::db {

class Database;
class DatabaseError;

// The libpq connection, ready for a command of its own: a result Qt still reads is
// finished first. Null when the connection is not PostgreSQL's.
pg_conn *postgresHandle(Database &db);
// The SQLite connection; null when the connection is not SQLite's.
sqlite3 *sqliteHandle(Database &db);

// The error of a statement run on a native handle, worded as the driver's errors are; the
// connection learns that its transaction may be aborted.
DatabaseError nativeFailure(Database &db, const QString &text, const QString &code);

} // namespace vorna::db
