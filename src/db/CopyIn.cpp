#include "db/CopyIn.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/NativeHandles.h"
#include "db/Query.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <utility>

namespace vorna::db {

namespace {

// COPY's text format: tab between columns, newline after the row, \N for NULL, and the
// four characters that would end a value escaped.
void appendEscaped(QByteArray &buffer, const QByteArray &text)
{
    for (const char c : text) {
        switch (c) {
        case '\\':
            buffer.append("\\\\", 2);
            break;
        case '\t':
            buffer.append("\\t", 2);
            break;
        case '\n':
            buffer.append("\\n", 2);
            break;
        case '\r':
            buffer.append("\\r", 2);
            break;
        default:
            buffer.append(c);
        }
    }
}

void appendValue(QByteArray &buffer, const QVariant &value)
{
    if (bindsAsNull(value))
        buffer.append("\\N", 2);
    else
        appendEscaped(buffer, postgresText(value));
}

} // namespace

bool CopyIn::available(Database &db)
{
    return postgresHandle(db) != nullptr;
}

CopyIn::CopyIn(Database &db, QString table, QList<QLatin1String> columns, Mode mode)
    : mDb(db), mColumns(columns.size()), mMode(mode)
{
    QString statement = QStringLiteral("COPY ") + table + QStringLiteral(" (");
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (c > 0)
            statement += QStringLiteral(", ");
        statement += columns.at(c);
    }
    statement += QStringLiteral(") FROM STDIN");
    mStatement = statement.toUtf8();
}

CopyIn::~CopyIn()
{
    if (!mOpen)
        return;
    // Left open by a failure elsewhere: the caller's rollback must find the connection free.
    cancelCopy(mOpen);
}

void CopyIn::add(const QVariantList &values)
{
    Q_ASSERT(values.size() == mColumns);
    for (qsizetype c = 0; c < values.size(); ++c) {
        if (c > 0)
            mBuffer.append('\t');
        appendValue(mBuffer, values.at(c));
    }
    mBuffer.append('\n');
    ++mRows;
    // A streamed COPY sends as it goes, in pieces large enough to cost nothing per row.
    if (mMode == Mode::Streamed && mBuffer.size() >= 256 * 1024) {
        if (!mOpen)
            open();
        send();
    }
}

void CopyIn::open()
{
    mOpen = startCopy(mDb, mStatement);
}

void CopyIn::send()
{
    const QByteArray data = std::exchange(mBuffer, QByteArray());
    PGconn *connection = mOpen;
    if (PQputCopyData(connection, data.constData(), int(data.size())) != 1) {
        // The connection broke; what the server says comes with the end of the COPY.
        const QString text = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        flush();
        throw nativeFailure(mDb, text, QString());
    }
}

void CopyIn::flush()
{
    if (mRows == 0 && !mOpen)
        return;
    mRows = 0;
    if (!mOpen)
        open();
    if (!mBuffer.isEmpty())
        send();
    endCopy(mDb, std::exchange(mOpen, nullptr));
}

namespace {

QString sqlState(const PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QString::fromLatin1(state ? state : "");
}

QString connectionMessage(PGconn *connection)
{
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

// The results of a command end with a null one.
void drainResults(PGconn *connection)
{
    while (PGresult *rest = PQgetResult(connection))
        PQclear(rest);
}

} // namespace

PGconn *startCopy(Database &db, const QByteArray &statement)
{
    PGconn *connection = postgresHandle(db);
    if (!connection)
        throw Error(QStringLiteral("A conexão não aceita COPY."));
    const std::unique_ptr<PGresult, decltype(&PQclear)> start(
        PQexec(connection, statement.constData()), &PQclear);
    if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN)
        throw nativeFailure(db, connectionMessage(connection), sqlState(start.get()));
    return connection;
}

void endCopy(Database &db, PGconn *connection)
{
    PQputCopyEnd(connection, nullptr);
    const std::unique_ptr<PGresult, decltype(&PQclear)> end(PQgetResult(connection), &PQclear);
    std::optional<DatabaseError> error;
    if (!end || PQresultStatus(end.get()) != PGRES_COMMAND_OK)
        error.emplace(nativeFailure(db, connectionMessage(connection), sqlState(end.get())));
    drainResults(connection);
    if (error)
        throw *error;
}

void cancelCopy(PGconn *connection)
{
    PQputCopyEnd(connection, "cancelado");
    drainResults(connection);
}

} // namespace vorna::db
