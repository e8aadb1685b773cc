// The SQLite and PostgreSQL scripts are kept by hand; this holds them to the same tables,
// columns and demo rows.
#include "SqlHelpers.h"

#include <QDateTime>
#include <algorithm>

namespace vorna::test {
namespace {

// Schemas that are compared. On SQLite each is an attached database named by prefix; on PostgreSQL
// it is a schema whose name is lowercase.
const QStringList kSchemas = {QStringLiteral("VORNA"),     QStringLiteral("VORNA_FIS"),
                              QStringLiteral("VORNA_MAT"), QStringLiteral("VORNA_VEN"),
                              QStringLiteral("VORNA_PCP"), QStringLiteral("VORNA_PEC")};

// Turns a value into text that both drivers give alike. Every numeric type goes through double
// with 15 significant digits, so an integer 1 from one driver and a double 1.0 from the other both
// become "1". Blobs become hex, dates become ISO text, and date-times are written to the second
// without a zone.
QString normalized(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

// Lowercases one column of catalog rows, since SQLite keeps names as declared while PostgreSQL
// folds unquoted names to lowercase.
QStringList lowerColumn(const std::vector<QVariantList> &rows, int index)
{
    QStringList out;
    for (const auto &row : rows)
        out.append(row.at(index).toString().toLower());
    return out;
}

// Turns each row into a single "|"-joined string and sorts them, so the two engines' row orders do
// not matter but the column order does. A row is skipped when any one of its fields equals
// skipValue exactly; an empty skipValue keeps every row.
QStringList tableRows(const QSqlDatabase &db, const QString &table, const QString &skipValue)
{
    QStringList out;
    for (const auto &row : rows(db, QStringLiteral("SELECT * FROM ") + table)) {
        QStringList values;
        for (const QVariant &v : row)
            values.append(normalized(v));
        if (!skipValue.isEmpty() && values.contains(skipValue))
            continue;
        out.append(values.join(QLatin1Char('|')));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(DemoParityPostgreSQL, SameTablesColumnsAndRowsAsSQLite)
{
    VORNA_REQUIRE_BACKEND(Backend::PostgreSQL);
    // Both databases are open at once, so the same table can be read from each in turn.
    TestErp sqlite(Backend::SQLite);
    TestErp pg(Backend::PostgreSQL);
    // Only PostgreSQL has a row for the role that built the database.
    const QString creator = pg.location().user.toUpper();

    for (const QString &schema : kSchemas) {
        QStringList liteTables = lowerColumn(
            rows(sqlite.db(),
                 QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                     .arg(schema)),
            0);
        QStringList pgTables = lowerColumn(
            rows(pg.db(),
                 QStringLiteral("SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = :s AND table_type = 'BASE TABLE'"),
                 {{QStringLiteral("s"), schema.toLower()}}),
            0);
        liteTables.sort();
        pgTables.sort();
        // ASSERT stops here, because with different table lists the per-table checks below would
        // fail in confusing ways.
        ASSERT_EQ(liteTables, pgTables) << schema.toStdString();

        for (const QString &table : liteTables) {
            const QString qualified = schema + QLatin1Char('.') + table;
            const QStringList liteColumns = lowerColumn(
                rows(sqlite.db(), QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table)),
                1);
            const QStringList pgColumns = lowerColumn(
                rows(pg.db(),
                     QStringLiteral(
                         "SELECT column_name FROM information_schema.columns "
                         "WHERE table_schema = :s AND table_name = :t ORDER BY ordinal_position"),
                     {{QStringLiteral("s"), schema.toLower()}, {QStringLiteral("t"), table}}),
                0);
            EXPECT_EQ(liteColumns, pgColumns) << qualified.toStdString();
            // Only the PostgreSQL side drops rows holding the creator's name, as the comment above
            // explains.
            EXPECT_EQ(tableRows(sqlite.db(), qualified, QString()),
                      tableRows(pg.db(), qualified, creator))
                << qualified.toStdString();
        }
    }
}

} // namespace
} // namespace vorna::test
