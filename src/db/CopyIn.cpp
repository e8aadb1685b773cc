#include "CopyIn.h"

#include "Database.h"
#include "Error.h"
#include "NativeHandles.h"

#include <QDate>
#include <QDateTime>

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
    if (value.isNull()) {
        buffer.append("\\N", 2);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        buffer.append(QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::QDate:
        buffer.append(value.toDate().toString(Qt::ISODate).toLatin1());
        return;
    case QMetaType::QDateTime:
        buffer.append(value.toDateTime().toString(Qt::ISODateWithMs).toLatin1());
        return;
    case QMetaType::Bool:
        buffer.append(value.toBool() ? "true" : "false");
        return;
    case QMetaType::QByteArray:
        appendEscaped(buffer, value.toByteArray());
        return;
    default:
        // Doubles in their shortest exact form, as the driver binds them.
        appendEscaped(buffer, value.toString().toUtf8());
    }
}

} // namespace

bool CopyIn::available(Database &db)
{
    return postgresHandle(db) != nullptr;
}

CopyIn::CopyIn(Database &db, QString table, QList<QLatin1String> columns)
    : mDb(db), mColumns(columns.size())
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
}

void CopyIn::flush()
{
    if (mRows == 0)
        return;
    const QByteArray data = std::exchange(mBuffer, QByteArray());
    mRows = 0;
    PGconn *connection = postgresHandle(mDb);
    if (!connection)
        throw Error(QStringLiteral("A conexão não aceita COPY."));
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    const auto failure = [&](const PGresult *result) {
        const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return nativeFailure(mDb, QString::fromUtf8(PQerrorMessage(connection)).trimmed(),
                             QString::fromLatin1(state ? state : ""));
    };
    {
        const Result start(PQexec(connection, mStatement.constData()), &PQclear);
        if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN)
            throw failure(start.get());
    }
    const bool sent = PQputCopyData(connection, data.constData(), int(data.size())) == 1;
    // Ending the COPY also when the data could not be sent, so that the connection is free.
    PQputCopyEnd(connection, sent ? nullptr : "envio interrompido");
    Result end(PQgetResult(connection), &PQclear);
    const bool ok = end && PQresultStatus(end.get()) == PGRES_COMMAND_OK;
    std::optional<DatabaseError> error;
    if (!ok)
        error.emplace(failure(end.get()));
    // The results of the command end with a null one.
    while (PGresult *rest = PQgetResult(connection))
        PQclear(rest);
    if (error)
        throw *error;
}

} // namespace vorna::db
