/*
 * Decides how a result column is held in a data set, giving its Qt type, string width, decimal
 * scale and blob flag. The SQL type name a column declares decides first: fieldForTypeName reads
 * it by substring. Only when no name matches does described fall back to what the driver reports.
 * For Qt queries the driver's record is the only source. For a raw SQLite statement,
 * sqliteDriverType recreates the driver's guess from the declared name or from the first row's
 * storage class.
 */
#include "db/ColumnType.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace vorna::db {

namespace {

// The s of "(p,s)" in a declared type, 0 for "(p)", -1 without either.
int declaredScale(const QString &typeName)
{
    // Runs on the upper-cased name: "NUMERIC(12,3)" captures 3, "NUMERIC(12)" matches with an
    // empty capture and gives 0, and "NUMERIC" gives -1.
    static const QRegularExpression precision(
        QStringLiteral("\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto match = precision.match(typeName);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
}

bool isNumber(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

} // namespace

FieldDef fieldForTypeName(const QString &name, const QString &typeName)
{
    // Upper-casing makes every substring test below case-insensitive.
    const QString t = typeName.toUpper();
    // Starts as UnknownType, so a name that no branch matches comes back that way and described
    // falls back to the driver.
    FieldDef def{name, QMetaType::UnknownType, 0, false};
    // The order matters: "DATETIME" also starts with "DATE", so it must be caught here to become a
    // QDateTime.
    if (t.contains(QLatin1String("TIMESTAMP")) || t.contains(QLatin1String("DATETIME"))) {
        def.type = QMetaType::QDateTime;
    } else if (t.startsWith(QLatin1String("DATE"))) {
        def.type = QMetaType::QDate;
    } else if (t.contains(QLatin1String("CLOB"))) {
        def.type = QMetaType::QString;
        def.blob = true;
    } else if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA"))) {
        def.type = QMetaType::QByteArray;
        def.blob = true;
    } else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))) {
        def.type = QMetaType::QString;
        // "VARCHAR(60)" gives size 60; "TEXT" has no width, so the size stays at its initial
        // value.
        static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)"));
        const auto match = width.match(t);
        if (match.hasMatch())
            def.size = match.captured(1).toInt();
    } else if (t.contains(QLatin1String("INT"))) {
        // Any name holding "INT", such as "BIGINT" or "SMALLINT", is read as a 64-bit integer.
        def.type = QMetaType::LongLong;
    } else if (t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC"))) {
        def.type = QMetaType::Double;
        def.scale = declaredScale(t);
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
               || t.contains(QLatin1String("DOUB"))) {
        def.type = QMetaType::Double;
    }
    return def;
}

namespace {

// The declared type decides; without one that names a field, the type, width and scale the
// driver reports.
FieldDef described(const QString &name, const QString &declared, const QSqlField &reported)
{
    // The Qt-query overload passes an empty declared name, so for it the driver's report always
    // decides.
    FieldDef def = fieldForTypeName(name, declared);
    if (def.type == QMetaType::UnknownType) {
        def.type = QMetaType::Type(reported.metaType().id());
        // Only a byte array is treated as a blob here; a driver-reported string never is.
        def.blob = def.type == QMetaType::QByteArray;
        if (def.type == QMetaType::QString && reported.length() > 0)
            def.size = reported.length();
        // PostgreSQL and Oracle give a NUMERIC column's scale as the field's precision.
        if (isNumber(def.type) && reported.precision() >= 0)
            def.scale = reported.precision();
    }
    return def;
}

// The type Qt's SQLite driver reports for a column: from the declared type's name when
// there is one, else from the storage class of the first row's value (none without a row).
QMetaType::Type sqliteDriverType(const QString &declared, int firstRowStorage)
{
    // Mirrors the driver's exact-name checks. A declared "BOOLEAN" matches no branch of
    // fieldForTypeName, so described takes the Bool returned here.
    if (!declared.isEmpty()) {
        const QString t = declared.toLower();
        if (t == QLatin1String("integer") || t == QLatin1String("int"))
            return QMetaType::Int;
        if (t == QLatin1String("double") || t == QLatin1String("float")
            || t == QLatin1String("real") || t.startsWith(QLatin1String("numeric")))
            return QMetaType::Double;
        if (t == QLatin1String("blob"))
            return QMetaType::QByteArray;
        if (t == QLatin1String("boolean") || t == QLatin1String("bool"))
            return QMetaType::Bool;
        return QMetaType::QString;
    }
    // Covers NULL values and the -1 passed when there is no row; both give UnknownType.
    switch (firstRowStorage) {
    case SQLITE_INTEGER:
        return QMetaType::Int;
    case SQLITE_FLOAT:
        return QMetaType::Double;
    case SQLITE_BLOB:
        return QMetaType::QByteArray;
    case SQLITE_TEXT:
        return QMetaType::QString;
    default:
        return QMetaType::UnknownType;
    }
}

} // namespace

FieldDef columnType(const QSqlQuery &query, int column)
{
    const QSqlField field = query.record().field(column);
    return described(field.name(), QString(), field);
}

FieldDef columnType(sqlite3_stmt *statement, int column, bool onRow)
{
    // The driver drops the double quotes of a column's name.
    const QString name =
        QString::fromUtf8(sqlite3_column_name(statement, column)).remove(QLatin1Char('"'));
    // An expression column has no declared type, so it gets an empty string here and the storage
    // class decides.
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, column));
    // sqlite3_column_type is only meaningful on a stepped row; -1 falls to the default case of
    // sqliteDriverType.
    const int storage = onRow ? sqlite3_column_type(statement, column) : -1;
    // The QSqlField carries only a name and a type, so on this path width and scale can come only
    // from the declared type.
    return described(name, declared,
                     QSqlField(name, QMetaType(sqliteDriverType(declared, storage))));
}

} // namespace vorna::db
