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

class ExactValuesTest : public DataSetHost
{
protected:
    // NOME of the products with these ids, "NULL" for a null.
    QStringList names(const QList<int> &ids)
    {
        QStringList out;
        for (int id : ids) {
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
    insert.bind(QStringLiteral("ID"), 10).bind(QStringLiteral("NOME"), QString(QLatin1String("")));
    insert.exec();
    const QList<QVariantList> rows = {
        {11, QString()}, {12, QStringLiteral("X")}, {13, QString(QLatin1String(""))}};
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
        copy.flush();
    }
    EXPECT_EQ(names({10, 11, 12, 13}),
              (QStringList{QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("X"),
                           QStringLiteral("NULL")}));
}

TEST_P(ExactValuesTest, NumericKeepsEveryDigit)
{
    run("INSERT INTO PRODUTO (ID, NOME, PESO) VALUES (20, 'DOC', 12345678901234567)");
    run("INSERT INTO PRODUTO (ID, NOME, PESO) VALUES (21, 'TARA', 0.3)");

    Query q(db);
    q.add(QStringLiteral("SELECT PESO FROM PRODUTO WHERE ID >= 20 ORDER BY ID"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(0), QVariant(qlonglong(12345678901234567LL)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), QVariant(0.3));

    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT PESO FROM PRODUTO WHERE ID >= 20 ORDER BY ID")};
    ds.open();
    vorna::db::Field &peso = ds.fieldByName(QStringLiteral("PESO"));
    EXPECT_EQ(peso.value(), QVariant(qlonglong(12345678901234567LL)));
    EXPECT_EQ(peso.displayText(), QStringLiteral("12345678901234567"));
    peso.setDisplayFormat(QStringLiteral("#,##0.000"));
    EXPECT_EQ(peso.displayText(), QStringLiteral("12.345.678.901.234.567,000"));
    ds.next();
    EXPECT_EQ(peso.displayText(), QStringLiteral("0,300"));
}

VORNA_DATASET_ENGINES(ExactValuesTest);

} // namespace
