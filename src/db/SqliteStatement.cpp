/*
 * Wraps one prepared sqlite3_stmt on the Database's SQLite handle and binds values by position.
 * Binding uses SQLITE_STATIC wherever the bytes outlive the step. ASCII texts and dates are copied
 * into buffers kept per parameter by this object. Other texts and byte arrays point into the
 * caller's variant, which must live until the statement is reset. step() reads one row at a time,
 * and run() executes once. Both reset the statement and clear its bindings when finished. Each
 * engine error goes through fail(), which resets the statement and throws through nativeFailure().
 */
#include "db/SqliteStatement.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/NativeHandles.h"
#include "db/Query.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

namespace vorna::db {

namespace {

// "yyyy-MM-dd" without going through QString: a file binds hundreds of thousands of dates.
int isoDate(const QDate &date, char (&text)[16])
{
    const int year = date.year();
    // A year outside 0..9999 cannot use the four-digit path, so Qt formats it, cut to 15
    // characters so the terminator still fits in 16.
    if (year < 0 || year > 9999) {
        const QByteArray formatted = date.toString(Qt::ISODate).toLatin1().left(15);
        qstrncpy(text, formatted.constData(), sizeof text);
        return int(formatted.size());
    }
    // Zero-padded digits, e.g. year 987 gives 0, 9, 8, 7.
    const int parts[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10};
    for (int i = 0; i < 4; ++i)
        text[i] = char('0' + parts[i]);
    text[4] = '-';
    text[5] = char('0' + date.month() / 10);
    text[6] = char('0' + date.month() % 10);
    text[7] = '-';
    text[8] = char('0' + date.day() / 10);
    text[9] = char('0' + date.day() % 10);
    return 10;
}

} // namespace

SqliteStatement::SqliteStatement(Database &db, const QString &sql, ByteArrays byteArrays)
    : mDb(db), mByteArrays(byteArrays)
{
    sqlite3 *connection = sqliteHandle(db);
    if (!connection)
        throw Error(QStringLiteral("A conexão não é do SQLite."));
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    // Marked persistent because one statement is bound and stepped many times; tail points just
    // past the first statement.
    if (sqlite3_prepare_v3(connection, text.constData(), int(text.size()),
                           SQLITE_PREPARE_PERSISTENT, &mStatement, &tail)
        != SQLITE_OK)
        fail();
    // The driver refuses a second statement, with the engine's last message.
    if (tail && !QByteArrayView(tail, text.constData() + text.size()).trimmed().isEmpty()) {
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
        fail();
    }
    // One buffer per parameter, found by buffer() at index position - 1.
    mBuffers.resize(size_t(sqlite3_bind_parameter_count(mStatement)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(mStatement);
}

void SqliteStatement::fail()
{
    sqlite3 *connection = sqlite3_db_handle(mStatement);
    // No statement, after a failed prepare or a refused tail, so the connection comes from the
    // Database.
    if (!connection)
        connection = sqliteHandle(mDb);
    const QString text = QString::fromUtf8(sqlite3_errmsg(connection));
    // The extended code as text, so databaseMessage() can test its low byte.
    const QString code = QString::number(sqlite3_extended_errcode(connection));
    // Reset before throwing, so the statement can be bound and run again afterwards.
    if (mStatement)
        sqlite3_reset(mStatement);
    throw nativeFailure(mDb, text, code);
}

void SqliteStatement::run(const QVariantList &values)
{
    // Positions start at 1; the engine refuses a position beyond the statement's parameters, and
    // fail() throws.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    run();
}

void SqliteStatement::bind(int position, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (bindsAsNull(value)) {
        if (sqlite3_bind_null(mStatement, position) != SQLITE_OK)
            fail();
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Bool and every integer type bind as 64-bit integers, true as 1.
        rc = sqlite3_bind_int64(mStatement, position, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(mStatement, position, value.toDouble());
        break;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        // Plain ASCII, nearly every value of a file, goes as its own UTF-8 from a buffer kept
        // for the parameter; other text is bound in place and converted by the engine.
        std::vector<char> *buffer = this->buffer(position);
        const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype size = text.size();
        char16_t all = 0;
        // The OR of all UTF-16 units stays below 0x80 only when every unit is ASCII; one 'é'
        // (0xE9) pushes it over.
        for (qsizetype i = 0; i < size; ++i)
            all |= units[i];
        if (buffer && all < 0x80) {
            buffer->resize(size_t(size));
            for (qsizetype i = 0; i < size; ++i)
                (*buffer)[size_t(i)] = char(units[i]);
            // The buffer belongs to this object and is rewritten only by the next bind of the same
            // position, so SQLite may keep pointing at it.
            rc = sqlite3_bind_text(mStatement, position, buffer->data(), int(size), SQLITE_STATIC);
        } else {
            // Points into the caller's QString, two bytes per unit; that string must outlive the
            // step.
            rc = sqlite3_bind_text16(mStatement, position, units, int(size * 2), SQLITE_STATIC);
        }
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        // Either way the bytes are the caller's and bound in place; the mode only decides between
        // UTF-8 text and blob.
        rc = mByteArrays == ByteArrays::Utf8Text
            ? sqlite3_bind_text64(mStatement, position, bytes.constData(),
                                  sqlite3_uint64(bytes.size()), SQLITE_STATIC, SQLITE_UTF8)
            : sqlite3_bind_blob64(mStatement, position, bytes.constData(),
                                  sqlite3_uint64(bytes.size()), SQLITE_STATIC);
        break;
    }
    case QMetaType::QDate: {
        std::vector<char> *buffer = this->buffer(position);
        char text[16];
        const int length = isoDate(value.toDate(), text);
        if (buffer) {
            buffer->assign(text, text + length);
            rc = sqlite3_bind_text(mStatement, position, buffer->data(), length, SQLITE_STATIC);
        } else {
            // Without a buffer, SQLite copies the text, which lives on the stack of this call.
            rc = sqlite3_bind_text(mStatement, position, text, length, SQLITE_TRANSIENT);
        }
        break;
    }
    case QMetaType::QDateTime: {
        const QByteArray text =
            value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        // The QByteArray dies at the end of this case, so SQLite takes its own copy.
        rc = sqlite3_bind_text(mStatement, position, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Any other type goes as its string form in UTF-8, copied by SQLite.
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(mStatement, position, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT);
    }
    }
    if (rc != SQLITE_OK)
        fail();
}

std::vector<char> *SqliteStatement::buffer(int position)
{
    return position >= 1 && size_t(position) <= mBuffers.size() ? &mBuffers[size_t(position - 1)]
                                                                : nullptr;
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(mStatement);
}

QString SqliteStatement::parameterName(int position) const
{
    return QString::fromUtf8(sqlite3_bind_parameter_name(mStatement, position));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(mStatement);
    // A row leaves the statement positioned for column reads, with its bindings still in place.
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    // Done: reset and clear together, so the statement can run again and no pointer into the
    // caller's values survives.
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
    return false;
}

void SqliteStatement::run()
{
    const int rc = sqlite3_step(mStatement);
    // A row counts as success; run() never reads it, and the reset discards the rest.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail();
    sqlite3_reset(mStatement);
    // The values bound in place are the caller's: no pointer to them survives this call.
    sqlite3_clear_bindings(mStatement);
}

} // namespace vorna::db
