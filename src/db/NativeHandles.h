#pragma once

// The engines' own handles behind an adopted connection, for the bulk paths that Qt's
// drivers do not offer (COPY, a whole file's text bound without a copy).

#include <QByteArray>
#include <QString>
#include <QVariant>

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

// A value as PostgreSQL reads it in text form, written as the driver would bind it (dates in
// ISO form, doubles in their shortest exact digits, byte arrays as the UTF-8 text they hold),
// so that a row reads back the same whichever way it went. Not for null values.
QByteArray postgresText(const QVariant &value);

// The error of a statement run on a native handle, worded as the driver's errors are; the
// connection learns that its transaction may be aborted.
DatabaseError nativeFailure(Database &db, const QString &text, const QString &code);

} // namespace vorna::db
