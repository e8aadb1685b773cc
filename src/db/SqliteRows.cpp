#include "db/SqliteRows.h"

#include "db/ColumnType.h"
#include "db/Field.h"
#include "db/Query.h"

#include <QDate>

#include <sqlite3.h>

namespace vorna::db {

namespace {

bool isAscii(const char *bytes, int size)
{
    unsigned char all = 0;
    for (int i = 0; i < size; ++i)
        all |= static_cast<unsigned char>(bytes[i]);
    return all < 0x80;
}

// A date stored the way this layer writes it, "YYYY-MM-DD"; invalid for anything else, which
// the field's own conversion then reads.
QDate storedDate(const char *text, int size)
{
    const auto digit = [text](int at) { return text[at] >= '0' && text[at] <= '9'; };
    if (size != 10 || text[4] != '-' || text[7] != '-')
        return {};
    for (int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!digit(at))
            return {};
    }
    const auto number = [text](int at, int digits) {
        int n = 0;
        for (int i = at; i < at + digits; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

} // namespace

SqliteRows::SqliteRows(Database &db, const QString &sql, const Parameter &parameter)
    : mStatement(db, sql)
{
    const int count = mStatement.parameterCount();
    mBound.reserve(count);
    for (int position = 1; position <= count; ++position) {
        const QString name = mStatement.parameterName(position);
        QVariant value = name.size() > 1 ? parameter(name.mid(1)) : QVariant();
        // The driver binds an unsigned 64-bit value as its text.
        if (value.metaType().id() == QMetaType::ULongLong)
            value = value.toString();
        mBound.append(value);
        mStatement.bind(position, mBound.constLast());
    }
    mAtRow = mStatement.step();
    mLastTexts.resize(size_t(sqlite3_column_count(mStatement.handle())));
}

QList<FieldDef> SqliteRows::columns() const
{
    QList<FieldDef> defs;
    const int count = sqlite3_column_count(mStatement.handle());
    for (int column = 0; column < count; ++column)
        defs.append(columnType(mStatement.handle(), column, mAtRow));
    return defs;
}

QVariantList SqliteRows::take(const std::vector<std::unique_ptr<Field>> &fields)
{
    QVariantList values(qsizetype(fields.size()));
    QVariant *out = values.data();
    for (const auto &field : fields)
        *out++ = value(*field, field->index());
    mAtRow = mStatement.step();
    return values;
}

// Each engine value as the driver hands it to Field::convert(), with the common cases (whole
// numbers, doubles, ASCII text, stored dates) taken straight to what that conversion gives.
QVariant SqliteRows::value(const Field &field, int column)
{
    sqlite3_stmt *statement = mStatement.handle();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        // No value, whatever the field.
        return QVariant();
    case SQLITE_INTEGER: {
        const qlonglong integer = sqlite3_column_int64(statement, column);
        if (field.type() == QMetaType::LongLong)
            return integer;
        if (field.type() == QMetaType::Double)
            return numberWithoutLoss(integer);
        return field.convert(integer);
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(statement, column);
        return field.type() == QMetaType::Double ? QVariant(number) : field.convert(number);
    }
    case SQLITE_TEXT:
        return textValue(field, column);
    default:
        return field.convert(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                       sqlite3_column_bytes(statement, column)));
    }
}

QVariant SqliteRows::textValue(const Field &field, int column)
{
    sqlite3_stmt *statement = mStatement.handle();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    LastText &last = mLastTexts[size_t(column)];
    if (last.value.isValid() && QByteArrayView(text, size) == last.text)
        return last.value;
    QVariant value;
    if (!isAscii(text, size)) {
        // Other text as the driver reads it: the engine's own UTF-16.
        const QByteArray bytes(text, size);
        const auto *units = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
        value = field.convert(
            QString(units, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar))));
        last.text = bytes;
    } else {
        const QDate date = field.type() == QMetaType::QDate ? storedDate(text, size) : QDate();
        value = date.isValid() ? QVariant(date) : field.convert(QString::fromLatin1(text, size));
        // Kept in the same buffer from row to row.
        last.text.truncate(0);
        last.text.append(text, size);
    }
    last.value = value;
    return value;
}

} // namespace vorna::db
