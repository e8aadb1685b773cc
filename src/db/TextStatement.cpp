#include "TextStatement.h"

#include "Database.h"
#include "Error.h"
#include "NativeHandles.h"
#include "Query.h"

#include <QDate>
#include <QRegularExpression>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace vorna::db {

namespace {

// The text form of a value both engines read back as the value Qt would have bound.
QByteArray textOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    default:
        return value.toString().toUtf8();
    }
}

[[noreturn]] void fail(Database &db, const QString &text, const QString &code)
{
    throw nativeFailure(db, text, code);
}

void execPostgres(Database &db, PGconn *connection, const QString &sql, const QVariantList &values)
{
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    std::vector<const char *> pointers;
    std::vector<int> lengths;
    for (const QVariant &value : values) {
        if (value.isNull()) {
            texts.emplace_back();
            pointers.push_back(nullptr);
            lengths.push_back(0);
            continue;
        }
        texts.push_back(textOf(value));
        // libpq reads a text parameter up to its first zero byte: refuse rather than cut.
        if (texts.back().contains('\0'))
            fail(db,
                 QStringLiteral("O texto contém o caractere nulo (0x00), que o PostgreSQL não "
                                "aceita."),
                 QStringLiteral("22021"));
        pointers.push_back(texts.back().constData());
        lengths.push_back(int(texts.back().size()));
    }
    const QByteArray statement = sql.toUtf8();
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(connection, statement.constData(), int(values.size()), nullptr,
                     pointers.data(), lengths.data(), nullptr, 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return;
    const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    fail(db, QString::fromUtf8(PQerrorMessage(connection)).trimmed(),
         QString::fromLatin1(state ? state : ""));
}

void execSqlite(Database &db, sqlite3 *connection, const QString &sql, const QVariantList &values)
{
    const auto failHere = [&] {
        fail(db, QString::fromUtf8(sqlite3_errmsg(connection)),
             QString::number(sqlite3_extended_errcode(connection)));
    };
    sqlite3_stmt *raw = nullptr;
    const QByteArray statement = sql.toUtf8();
    if (sqlite3_prepare_v2(connection, statement.constData(), int(statement.size()), &raw, nullptr)
        != SQLITE_OK)
        failHere();
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(raw, i + 1);
        } else {
            switch (value.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(raw, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(raw, i + 1, value.toDouble());
                break;
            default:
                texts.push_back(textOf(value));
                rc = sqlite3_bind_text64(raw, i + 1, texts.back().constData(),
                                         sqlite3_uint64(texts.back().size()), SQLITE_STATIC,
                                         SQLITE_UTF8);
            }
        }
        if (rc != SQLITE_OK)
            failHere();
    }
    if (sqlite3_step(raw) != SQLITE_DONE)
        failHere();
}

// Other engines through the driver, the text as a string.
void execThroughDriver(Database &db, QString sql, const QVariantList &values)
{
    static const QRegularExpression placeholder(QStringLiteral("\\$(\\d+)"));
    sql.replace(placeholder, QStringLiteral(":P\\1"));
    Query query(db);
    query.add(sql);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        query.bind(QStringLiteral("P%1").arg(i + 1),
                   value.metaType().id() == QMetaType::QByteArray && !value.isNull()
                       ? QVariant(QString::fromUtf8(value.toByteArray()))
                       : value);
    }
    query.exec();
}

} // namespace

void execWithText(Database &db, const QString &sql, const QVariantList &values)
{
    if (PGconn *connection = postgresHandle(db))
        execPostgres(db, connection, sql, values);
    else if (sqlite3 *connection = sqliteHandle(db))
        execSqlite(db, connection, sql, values);
    else
        execThroughDriver(db, sql, values);
}

} // namespace vorna::db
