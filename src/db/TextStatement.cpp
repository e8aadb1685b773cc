/*
 * Runs a $N-parameter statement on the engine underneath. PostgreSQL goes through libpq with every
 * value sent as text. SQLite goes through SqliteStatement, which binds byte arrays as UTF-8 text.
 * Any other engine goes through the driver with the parameters renamed :P1, :P2, .... On the libpq
 * path a failure is built from the server's message and SQLSTATE.
 */
#include "db/TextStatement.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/NativeHandles.h"
#include "db/Query.h"
#include "db/SqliteStatement.h"

#include <QRegularExpression>

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace vorna::db {

namespace {

[[noreturn]] void fail(Database &db, const QString &text, const QString &code)
{
    throw nativeFailure(db, text, code);
}

// Room for every value is reserved up front, so texts never reallocates and the constData()
// pointers taken into it stay valid until PQexecParams returns.
void execPostgres(Database &db, PGconn *connection, const QString &sql, const QVariantList &values)
{
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    std::vector<const char *> pointers;
    std::vector<int> lengths;
    for (const QVariant &value : values) {
        // A null pointer with length zero sends NULL; the empty entry in texts keeps the three
        // vectors in step.
        if (bindsAsNull(value)) {
            texts.emplace_back();
            pointers.push_back(nullptr);
            lengths.push_back(0);
            continue;
        }
        texts.push_back(postgresText(value));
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
    // Null types and null formats let the server infer each parameter's type and read it as text;
    // a null result is treated as a fatal error below.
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

// Other engines through the driver, the text as a string.
void execThroughDriver(Database &db, QString sql, const QVariantList &values)
{
    // "$2" becomes ":P2", the same name the loop binds for the value at index 1.
    static const QRegularExpression placeholder(QStringLiteral("\\$(\\d+)"));
    sql.replace(placeholder, QStringLiteral(":P\\1"));
    Query query(db);
    query.add(sql);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        // A non-null byte array is bound as the string decoded from UTF-8, so the driver stores
        // text rather than a blob.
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
    else if (sqliteHandle(db))
        SqliteStatement(db, sql, SqliteStatement::ByteArrays::Utf8Text).run(values);
    else
        execThroughDriver(db, sql, values);
}

} // namespace vorna::db
