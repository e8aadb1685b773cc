#include "db/ColumnType.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace vorna::db {

namespace {

QString sqliteDeclaredType(const QSqlQuery &query, int column)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return QString();
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    if (!statement)
        return QString();
    return QString::fromUtf8(sqlite3_column_decltype(statement, column));
}

// The s of "(p,s)" in a declared type, 0 for "(p)", -1 without either.
int declaredScale(const QString &typeName)
{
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
    const QString t = typeName.toUpper();
    FieldDef def{name, QMetaType::UnknownType, 0, false};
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
        static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)"));
        const auto match = width.match(t);
        if (match.hasMatch())
            def.size = match.captured(1).toInt();
    } else if (t.contains(QLatin1String("INT"))) {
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

FieldDef columnType(const QSqlQuery &query, int column)
{
    const QSqlField field = query.record().field(column);
    FieldDef def = fieldForTypeName(field.name(), sqliteDeclaredType(query, column));
    if (def.type == QMetaType::UnknownType) {
        def.type = QMetaType::Type(field.metaType().id());
        def.blob = def.type == QMetaType::QByteArray;
        if (def.type == QMetaType::QString && field.length() > 0)
            def.size = field.length();
        // PostgreSQL and Oracle give a NUMERIC column's scale as the field's precision.
        if (isNumber(def.type) && field.precision() >= 0)
            def.scale = field.precision();
    }
    return def;
}

} // namespace vorna::db
