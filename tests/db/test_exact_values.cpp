// Every way of writing binds an empty text as NULL, and NUMERIC values are read back with all
// their digits, on every engine.
#include "DataSetHost.h"
#include "db/CopyIn.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/NativeHandles.h"
#include "db/Query.h"
#include "db/SqliteStatement.h"

#include <QSqlQuery>

using vorna::db::DataSet;
using vorna::db::Query;

namespace {

// Shares DataSetHost's database db, its PRODUTO table and its run helper with every test here.
class ExactValuesTest : public DataSetHost
{
protected:
    // NOME of the products with these ids, "NULL" for a null.
    QStringList names(const QList<int> &ids)
    {
        QStringList out;
        for (int id : ids) {
            // Each id is read through a plain QSqlQuery on the host's named connection, not
            // through Query or DataSet, so the check does not depend on the code that wrote the
            // rows; a missing row gives "-".
            QSqlQuery q(QSqlDatabase::database(HostName));
            q.exec(QStringLiteral("SELECT NOME FROM PRODUTO WHERE ID = %1").arg(id));
            out << (q.next() ? (q.isNull(0) ? QStringLiteral("NULL") : q.value(0).toString())
                             : QStringLiteral("-"));
        }
        return out;
    }
};

TEST_P(ExactValuesTest, EmptyTextIsNullOnEveryPath)
{
    Query insert(db);
    insert.add(QStringLiteral("INSERT INTO PRODUTO (ID, NOME) VALUES (:ID, :NOME)"));
    // First path: Query binds an explicitly empty, non-null QString for NOME.
    insert.bind(QStringLiteral("ID"), 10).bind(QStringLiteral("NOME"), QString(QLatin1String("")));
    insert.exec();
    const QList<QVariantList> rows = {
        {11, QString()}, {12, QStringLiteral("X")}, {13, QString(QLatin1String(""))}};
    // Second path depends on the engine: a prepared SQLite statement when db has a SQLite handle,
    // a CopyIn bulk copy otherwise.
    if (vorna::db::sqliteHandle(db)) {
        // The parameter's buffer is empty before the first value and holds one after it.
        vorna::db::SqliteStatement statement(
            db, QStringLiteral("INSERT INTO PRODUTO (ID, NOME) VALUES (?, ?)"));
        for (const QVariantList &row : rows)
            statement.run(row);
    } else {
        vorna::db::CopyIn copy(db, QStringLiteral("PRODUTO"),
                               {QLatin1String("ID"), QLatin1String("NOME")});
        for (const QVariantList &row : rows)
            copy.add(row);
        // The rows are written by flush(); names() reads them only after it.
        copy.flush();
    }
    // Null and empty NOMEs alike read back as NULL on both paths; only "X" keeps its text.
    EXPECT_EQ(names({10, 11, 12, 13}),
              (QStringList{QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("X"),
                           QStringLiteral("NULL")}));
}

TEST_P(ExactValuesTest, NumericKeepsEveryDigit)
{
    // 17 digits are more than a double holds, so reading the number back exactly shows it never
    // passed through a double.
    run("INSERT INTO PRODUTO (ID, NOME, PESO) VALUES (20, 'DOC', 12345678901234567)");
    run("INSERT INTO PRODUTO (ID, NOME, PESO) VALUES (21, 'TARA', 0.3)");

    Query q(db);
    q.add(QStringLiteral("SELECT PESO FROM PRODUTO WHERE ID >= 20 ORDER BY ID"));
    ASSERT_TRUE(q.first());
    // An integral NUMERIC comes back as qlonglong, a fractional one as a double.
    EXPECT_EQ(q.value(0), QVariant(qlonglong(12345678901234567LL)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), QVariant(0.3));

    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT PESO FROM PRODUTO WHERE ID >= 20 ORDER BY ID")};
    ds.open();
    vorna::db::Field &peso = ds.fieldByName(QStringLiteral("PESO"));
    EXPECT_EQ(peso.value(), QVariant(qlonglong(12345678901234567LL)));
    // Without a display format the whole number shows every digit and no grouping.
    EXPECT_EQ(peso.displayText(), QStringLiteral("12345678901234567"));
    peso.setDisplayFormat(QStringLiteral("#,##0.000"));
    // Thousands grouped and three decimals: 12345678901234567 becomes
    // "12.345.678.901.234.567,000".
    EXPECT_EQ(peso.displayText(), QStringLiteral("12.345.678.901.234.567,000"));
    // Moving to the next record switches what peso shows: 0.3 as "0,300".
    ds.next();
    EXPECT_EQ(peso.displayText(), QStringLiteral("0,300"));
}

// The same declared columns give the same decimals on every engine: SQLite through the
// declared type, PostgreSQL through the result's type modifier.
TEST_P(ExactValuesTest, ColumnsShowTheirDeclaredDecimals)
{
    run("CREATE TEMPORARY TABLE MEDIDA (ID INTEGER PRIMARY KEY, PESO NUMERIC(12,3), "
        "VALOR DECIMAL(14, 2), PALLET NUMERIC(20), DOCUMENTO NUMERIC)");
    run("INSERT INTO MEDIDA VALUES (1, 10.5, 7, 44594882094027130, 12345678901234567)");
    run("INSERT INTO MEDIDA VALUES (2, 3, 1234.5, 12, 4455)");
    run("INSERT INTO MEDIDA VALUES (3, 7.25, -0.25, 0, 0.5)");

    DataSet ds(db);
    // The screens read such columns through subqueries and expression columns too.
    ds.sql() = {QStringLiteral("SELECT M.*, PESO * 2 AS DOBRO FROM (SELECT * FROM MEDIDA) M "
                               "ORDER BY ID")};
    ds.open();
    // scale is what the Field reports: 3 and 2 from NUMERIC(12,3) and DECIMAL(14, 2), 0 from
    // NUMERIC(20), and -1 for plain NUMERIC and the computed DOBRO. A scale pads every row, so 7
    // shows "7,00"; -1 shows only the digits the value has, so 7.25 * 2 shows "14,5".
    const struct
    {
        const char *field;
        int scale;
        const char *texts[3];
    } columns[] = {
        {"PESO", 3, {"10,500", "3,000", "7,250"}},
        {"VALOR", 2, {"7,00", "1234,50", "-0,25"}},
        {"PALLET", 0, {"44594882094027130", "12", "0"}},
        {"DOCUMENTO", -1, {"12345678901234567", "4455", "0,5"}},
        {"DOBRO", -1, {"21", "6", "14,5"}},
    };
    for (const auto &column : columns) {
        const vorna::db::Field &field = ds.fieldByName(QString::fromLatin1(column.field));
        EXPECT_EQ(field.scale(), column.scale) << column.field;
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(field.format(ds.value(row, field.index())),
                      QString::fromLatin1(column.texts[row]))
                << column.field << " row " << row;
    }
}

// Declaring a column's type for a statement keeps the decimals the engine reports.
TEST_P(ExactValuesTest, DeclaredTypeKeepsTheEnginesScale)
{
    run("CREATE TEMPORARY TABLE MEDIDA (ID INTEGER PRIMARY KEY, PESO NUMERIC(12,3))");
    run("INSERT INTO MEDIDA VALUES (1, 10.5)");
    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT PESO FROM MEDIDA")};
    // PESO is declared Double, yet the engine's scale 3 is kept: 10.5 shows "10,500".
    ds.setFieldDefs({{QStringLiteral("PESO"), QMetaType::Double}});
    ds.open();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PESO")).displayText(), QStringLiteral("10,500"));
}

// A fraction beyond a double's 15 digits, which only PostgreSQL keeps, shows whole.
TEST_P(ExactValuesTest, LongFractionShowsEveryDigit)
{
    if (GetParam() != vorna::test::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite keeps such a number as a double";
    run("CREATE TEMPORARY TABLE MEDIDA (ID INTEGER PRIMARY KEY, VALOR NUMERIC(22,3))");
    run("INSERT INTO MEDIDA VALUES (1, 12345678901234567.125)");
    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT VALOR FROM MEDIDA")};
    ds.open();
    vorna::db::Field &valor = ds.fieldByName(QStringLiteral("VALOR"));
    // Twenty digits with three decimals, more than a double holds, all shown.
    EXPECT_EQ(valor.displayText(), QStringLiteral("12345678901234567,125"));
    valor.setDisplayFormat(QStringLiteral("#,##0.00"));
    // Two decimals round .125 up, giving ",13".
    EXPECT_EQ(valor.displayText(), QStringLiteral("12.345.678.901.234.567,13"));
}

VORNA_DATASET_ENGINES(ExactValuesTest);

} // namespace
