/*
 * Reaches the engine connection behind a Database by reading the Qt driver's handle() variant, but
 * only when the variant's registered type name matches. It also offers helpers for statements run
 * directly on that handle. They render values as PostgreSQL text and turn native failures into
 * DatabaseError. Those errors are worded like Qt's own.
 */
#include "db/NativeHandles.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>

namespace vorna::db {

namespace {

// The drivers register their handles under the C structs' names.
template <typename Handle>
Handle *handleOf(Database &db, const char *typeName)
{
    const QSqlDatabase connection = db.connection();
    const QSqlDriver *driver = connection.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // A different engine, or no driver at all, fails the name check and gives null rather than a
    // pointer cast to the wrong struct.
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    // The variant holds a pointer to the handle, so its data is read as a pointer to that pointer
    // and dereferenced once.
    return *static_cast<Handle *const *>(handle.constData());
}

} // namespace

pg_conn *postgresHandle(Database &db)
{
    PGconn *connection = handleOf<PGconn>(db, "pg_conn*");
    if (!connection)
        return nullptr;
    // An active transaction status means a command's result is still pending; a trivial statement
    // through Qt makes the driver consume it, and finish() then releases that statement too.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE) {
        // A forward-only query whose rows Qt has not read to the end: the driver finishes it
        // before its next statement.
        QSqlQuery finishing(db.connection());
        finishing.exec(QStringLiteral("SELECT 1"));
        finishing.finish();
    }
    // Checked again: a connection still busy cannot take a new libpq command, so it is refused
    // here.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        throw Error(
            QStringLiteral("A conexão com o banco de dados está ocupada com outro comando."));
    return connection;
}

sqlite3 *sqliteHandle(Database &db)
{
    return handleOf<sqlite3>(db, "sqlite3*");
}

QByteArray postgresText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Every integer type becomes plain decimal digits, e.g. 42 gives "42".
        return QByteArray::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        // Milliseconds are kept, so the value reads back at the same precision.
        return value.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        // Doubles and any other type take the variant's own string form, encoded as UTF-8.
        return value.toString().toUtf8();
    }
}

DatabaseError nativeFailure(Database &db, const QString &text, const QString &code)
{
    db.noteFailedStatement();
    // The text goes in as the database text, so databaseMessage() applies the same busy and
    // read-only wording it gives Qt's errors.
    const QSqlError error(QString(), text, QSqlError::StatementError, code);
    return DatabaseError(databaseMessage(error), code);
}

} // namespace vorna::db
