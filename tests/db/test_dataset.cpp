/*
 * Tests of vorna::db::DataSet against the DataSetHost fixture's temporary PRODUTO table, whose
 * three rows have IDs 1, 2 and 3 and weights 1234.5, 10.25 and 0.5. Each test runs on every
 * engine, and the MemoryDataSet tests run with no connection at all. Most tests open the set
 * through openProducts, which caches updates: edits, inserts and deletes stay in the set's log
 * until applyUpdates runs the UpdateSql statements, and commitUpdates then clears the log. table()
 * reads the host's rows directly, so it shows only what actually reached the database.
 */
#include "DataSetHost.h"
#include "db/DataSet.h"
#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QSignalSpy>

using vorna::db::DataSet;
using vorna::db::Error;
using vorna::db::FieldDef;
using vorna::db::SilentAbort;
using vorna::db::UpdateSql;

namespace {

// The :MINIMO weight filter is bound as "minimo", "Minimo" and "MINIMO" across the tests, and each
// binding takes effect, so parameter names are matched regardless of case.
const QStringList ProductSelect = {
    QStringLiteral("SELECT ID, NOME, PESO, VALIDADE, CRIADO"),
    QStringLiteral("FROM PRODUTO"),
    QStringLiteral("WHERE PESO >= :MINIMO"),
    QStringLiteral("ORDER BY ID"),
};

// Parameters appear as :Peso and :old_id as well as in upper case. An OLD_ prefix takes the
// field's value as it was read, which lets the modify statement change the key and still find the
// row by its old ID.
UpdateSql productUpdates()
{
    UpdateSql u;
    u.modifySql = {QStringLiteral("UPDATE PRODUTO SET ID = :ID, NOME = :NOME, PESO = :Peso"),
                   QStringLiteral("WHERE ID = :OLD_ID")};
    u.insertSql = {QStringLiteral("INSERT INTO PRODUTO (ID, NOME, PESO)"),
                   QStringLiteral("VALUES (:ID, :NOME, :PESO)")};
    u.deleteSql = {QStringLiteral("DELETE FROM PRODUTO WHERE ID = :old_id")};
    return u;
}

// Reads the IDs by row index, in the set's own order: appended rows come last and deleted rows are
// gone even before anything is written.
QList<qlonglong> ids(DataSet &ds)
{
    QList<qlonglong> out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.value(row, QStringLiteral("ID")).toLongLong();
    return out;
}

} // namespace

class DataSetTest : public DataSetHost
{
protected:
    // The product set, cached, every row read.
    void openProducts(DataSet &ds)
    {
        // A minimum of 0 lets all three rows through; the cached log holds every change until
        // applyUpdates.
        ds.sql() = ProductSelect;
        ds.setParam(QStringLiteral("minimo"), 0);
        ds.setUpdateSql(productUpdates());
        ds.setCachedUpdates(true);
        ds.open();
    }
};

TEST_P(DataSetTest, OpenBindsNamedParameters)
{
    // The minimum weight to bind and the IDs the filter should return, in ID order.
    const struct
    {
        QVariant minimum;
        QList<qlonglong> ids;
    } cases[] = {
        {0, {1, 2, 3}},
        {10.25, {1, 2}},
        {2000, {}},
        {QVariant(), {}}, // never set: bound as null, so no row matches
    };
    for (const auto &c : cases) {
        DataSet ds(db);
        ds.sql() = ProductSelect;
        // The last case leaves the parameter unset so that it is bound as null.
        if (c.minimum.isValid())
            ds.setParam(QStringLiteral("Minimo"), c.minimum);
        ds.open();
        EXPECT_TRUE(ds.isOpen());
        EXPECT_EQ(ds.state(), DataSet::State::Browse);
        EXPECT_EQ(ids(ds), c.ids) << c.minimum.toString().toStdString();
        EXPECT_EQ(ds.isEmpty(), c.ids.isEmpty());
        // An empty result has no current row, so recNo is -1 rather than 0.
        EXPECT_EQ(ds.recNo(), c.ids.isEmpty() ? -1 : 0);
    }
}

TEST_P(DataSetTest, FieldsTakeTypesWidthsAndValuesFromTheStatement)
{
    DataSet ds(db);
    openProducts(ds);
    ASSERT_EQ(ds.fieldCount(), 5);
    // Field lookup ignores case, as with parameters.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("id")).type(), QMetaType::LongLong);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).type(), QMetaType::QString);
    // The width 20 comes from the column's VARCHAR(20).
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).size(), 20);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Peso")).type(), QMetaType::Double);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALIDADE")).type(), QMetaType::QDate);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CRIADO")).type(), QMetaType::QDateTime);

    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).value(), QVariant(qlonglong(1)));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PESO")).asDouble(), 1234.5);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALIDADE")).value(), QVariant(QDate(2024, 3, 1)));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CRIADO")).value(),
              QVariant(QDateTime(QDate(2024, 2, 1), QTime(8, 30))));
    // The last row is ACEM, whose VALIDADE was inserted as NULL.
    ds.last();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("VALIDADE")).isNull());
    // An unknown field name throws rather than returning a null field.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NADA")), vorna::db::Error);
}

TEST_P(DataSetTest, DeclaredFieldsOverrideWhatTheStatementReports)
{
    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT NOME, 'x' || CRIADO AS TEXTO FROM PRODUTO ORDER BY ID")};
    // The declared width 3 wins over the statement's width of 20, so COSTELA is cut to COS when it
    // is read.
    ds.setFieldDefs({{QStringLiteral("nome"), QMetaType::QString, 3}});
    ds.open();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).size(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("COS"));
}

TEST_P(DataSetTest, NavigationKeepsBofAndEofLikeACursor)
{
    DataSet ds(db);
    openProducts(ds);
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());

    QSignalSpy moves(&ds, &DataSet::currentChanged);
    QList<qlonglong> seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(seen, (QList<qlonglong>{1, 2, 3}));
    EXPECT_EQ(ds.recNo(), 2);
    // first() on the row already current emits nothing. The two next() calls that land on rows 1
    // and 2 emit the two signals, and the third next() only sets eof.
    EXPECT_EQ(moves.size(), 2) << "the failed next() at the end moves nowhere";

    seen.clear();
    for (ds.last(); !ds.bof(); ds.prior())
        seen << ds.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(seen, (QList<qlonglong>{3, 2, 1}));

    EXPECT_TRUE(ds.locate(QStringLiteral("nome"), QStringLiteral("PICANHA")));
    EXPECT_EQ(ds.recNo(), 1);
    // 3.0 matches the integer ID 3 after conversion. The text "abc" converts to no ID, so it finds
    // nothing, and a failed locate leaves the current row where it was.
    EXPECT_TRUE(ds.locate(QStringLiteral("ID"), 3.0));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.locate(QStringLiteral("ID"), 99));
    EXPECT_FALSE(ds.locate(QStringLiteral("ID"), QStringLiteral("abc")));
    EXPECT_EQ(ds.recNo(), 2);
}

TEST_P(DataSetTest, KeyChangeIsWrittenByTheModifyStatementThroughOldValues)
{
    DataSet ds(db);
    openProducts(ds);
    ds.edit();
    ds.fieldByName(QStringLiteral("ID")).setValue(10);
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("COSTELA JANELA"));
    // The old value stays at the value read until commitUpdates, even after post.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).oldValue(), QVariant(qlonglong(1)));
    ds.post();
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(table().first(), QStringLiteral("1:COSTELA:1234.5")) << "cached, not written yet";

    // No transaction is open here, so this guard starts the transaction and is the one that
    // commits it.
    vorna::db::Transaction tx(db);
    ds.applyUpdates();
    tx.commit();
    ds.commitUpdates();

    EXPECT_FALSE(ds.updatesPending());
    // commitUpdates makes the written values the new old values, so a later modify would look for
    // ID 10.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).oldValue(), QVariant(qlonglong(10)));
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("2:PICANHA:10.25"), QStringLiteral("3:ACEM:0.5"),
                           QStringLiteral("10:COSTELA JANELA:1234.5")}));
}

TEST_P(DataSetTest, InsertsAndDeletesAreWrittenInTheOrderRowsFirstChanged)
{
    DataSet ds(db);
    // Changes are logged per row in the order each row first changed: the delete of row 1 comes
    // before the insert that takes key 1 again.
    openProducts(ds);
    // Key 1 is freed by the delete before the insert takes it again.
    ds.deleteRecord();
    ds.append();
    ds.fieldByName(QStringLiteral("ID")).setValue(1);
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("CUPIM"));
    // The decimal comma is read as a decimal point, and the row is stored with a weight of 7.5.
    ds.fieldByName(QStringLiteral("PESO")).setValue(QStringLiteral("7,5"));
    ds.post();
    // A row inserted and deleted again leaves nothing to write.
    ds.append();
    ds.fieldByName(QStringLiteral("ID")).setValue(50);
    ds.post();
    ds.deleteRecord();
    // A changed row that is then deleted is deleted by its old key.
    ds.locate(QStringLiteral("ID"), 3);
    ds.edit();
    ds.fieldByName(QStringLiteral("ID")).setValue(30);
    ds.post();
    ds.deleteRecord();

    // The result expected from the log: row 1 deleted and inserted again as CUPIM, row 50 never
    // written, and row 3 deleted by its original key rather than by 30.
    EXPECT_EQ(ids(ds), (QList<qlonglong>{2, 1}));
    ds.applyUpdates();
    ds.commitUpdates();
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("1:CUPIM:7.5"), QStringLiteral("2:PICANHA:10.25")}));
}

TEST_P(DataSetTest, CancelUpdatesBringsEveryRowBackAsItWasRead)
{
    DataSet ds(db);
    openProducts(ds);
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("OUTRO"));
    ds.post();
    ds.next();
    ds.deleteRecord();
    ds.append();
    ds.fieldByName(QStringLiteral("ID")).setValue(9);
    ds.post();
    ds.first();
    ds.edit();
    // This edit is never posted; cancelUpdates below discards it together with the posted changes.
    ds.fieldByName(QStringLiteral("PESO")).setValue(1);

    ds.cancelUpdates();

    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(ids(ds), (QList<qlonglong>{1, 2, 3}));
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("COSTELA"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PESO")).asDouble(), 1234.5);
    // After cancelUpdates the log is empty, so applyUpdates writes nothing and the table keeps its
    // three original rows.
    ds.applyUpdates();
    EXPECT_EQ(table().size(), 3);
    EXPECT_EQ(table().first(), QStringLiteral("1:COSTELA:1234.5"));
}

TEST_P(DataSetTest, CancelDiscardsTheEditOrTheNewRowOnly)
{
    DataSet ds(db);
    openProducts(ds);
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X"));
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("COSTELA"));
    ds.next();
    // insert() places the new row at the current position, between IDs 1 and 2, rather than at the
    // end.
    ds.insert();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.recordCount(), 4);
    // Cancelling a new row removes it from the set and leaves nothing in the log.
    ds.cancel();
    EXPECT_EQ(ids(ds), (QList<qlonglong>{1, 2, 3}));
    EXPECT_FALSE(ds.updatesPending());
}

TEST_P(DataSetTest, FailedApplyKeepsTheLogSoThatARetryWritesEverything)
{
    DataSet ds(db);
    openProducts(ds);
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("PRIMEIRO"));
    ds.post();
    ds.append();
    // The insert collides with PICANHA's primary key, so applyUpdates fails after the modify of
    // row 1 has already run.
    ds.fieldByName(QStringLiteral("ID")).setValue(2); // key taken
    ds.post();

    {
        vorna::db::Transaction tx(db);
        // The guard is left without commit, so it rolls back and undoes the modify of row 1 as
        // well; the log still holds both changes.
        EXPECT_THROW(ds.applyUpdates(), vorna::db::Error);
    }
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(table().first(), QStringLiteral("1:COSTELA:1234.5")) << "rolled back";

    // The current row is still the appended one, so this edit corrects its key to 4.
    ds.edit();
    ds.fieldByName(QStringLiteral("ID")).setValue(4);
    {
        vorna::db::Transaction tx(db);
        ds.applyUpdates(); // posts the correction first
        tx.commit();
    }
    ds.commitUpdates();
    // "4::" is ID 4 with null NOME and PESO, which table() shows as empty text.
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("1:PRIMEIRO:1234.5"), QStringLiteral("2:PICANHA:10.25"),
                           QStringLiteral("3:ACEM:0.5"), QStringLiteral("4::")}));
}

TEST_P(DataSetTest, ApplyFailsWhenTheRowIsNoLongerInTheDatabase)
{
    DataSet ds(db);
    openProducts(ds);
    // The row is removed behind the set's back. The modify statement then finds no row, and
    // applyUpdates treats that as a failure and keeps the change in the log.
    run(QStringLiteral("DELETE FROM PRODUTO WHERE ID = 1"));
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X"));
    ds.post();
    EXPECT_THROW(ds.applyUpdates(), vorna::db::Error);
    EXPECT_TRUE(ds.updatesPending());
}

// A row that fails after others were read fails the whole read: a grid never shows part of
// a result as if it were all of it.
TEST_P(DataSetTest, RowThatFailsAfterOthersFailsTheRead)
{
    run(QStringLiteral("CREATE TEMPORARY TABLE VALORES (V BIGINT)"));
    // abs() of the smallest BIGINT overflows on both engines. The two rows before it read fine, so
    // the failure comes partway through the read.
    run(QStringLiteral("INSERT INTO VALORES VALUES (-5), (7), (-9223372036854775807 - 1)"));
    DataSet ds(db);
    // Without an order the rows come as stored, each computed as it is read.
    ds.sql() = {QStringLiteral("SELECT abs(V) AS A FROM VALORES")};
    try {
        ds.open();
        ADD_FAILURE() << "opened with " << ds.recordCount() << " rows";
    } catch (const Error &e) {
        // The wording of the overflow error differs between engines, so either message is
        // accepted.
        EXPECT_TRUE(e.message().contains(QLatin1String("integer overflow"))
                    || e.message().contains(QLatin1String("bigint out of range")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(ds.isOpen());
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST_P(DataSetTest, ParameterWithoutFieldIsRefused)
{
    DataSet ds(db);
    openProducts(ds);
    // :APELIDO names no field of the set and has no OLD_ prefix, so applyUpdates refuses the
    // statement instead of binding null.
    ds.updateSql().modifySql = {
        QStringLiteral("UPDATE PRODUTO SET NOME = :APELIDO WHERE ID = :OLD_ID")};
    ds.edit();
    ds.post();
    EXPECT_THROW(ds.applyUpdates(), vorna::db::Error);
}

TEST_P(DataSetTest, WithoutCachedUpdatesPostAndDeleteWriteAtOnce)
{
    DataSet ds(db);
    openProducts(ds);
    // With caching off, each post and each delete runs its statement at once.
    ds.setCachedUpdates(false);
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("DIRETO"));
    ds.post();
    ds.last();
    ds.deleteRecord();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("1:DIRETO:1234.5"), QStringLiteral("2:PICANHA:10.25")}));

    // A refused write leaves the row in edit state for a correction.
    ds.first();
    ds.edit();
    // Key 2 is taken, so the immediate write of the post fails.
    ds.fieldByName(QStringLiteral("ID")).setValue(2);
    EXPECT_THROW(ds.post(), vorna::db::Error);
    EXPECT_EQ(ds.state(), DataSet::State::Edit);
    // Only the unposted edit is undone. The earlier writes went straight to the database, so row 3
    // stays deleted.
    ds.cancelUpdates();
    EXPECT_EQ(ids(ds), (QList<qlonglong>{1, 2}));
}

TEST_P(DataSetTest, CommentOnlyStatementsKeepChangesInMemory)
{
    DataSet ds(db);
    openProducts(ds);
    // Statements made only of comments run nothing, yet they still let the set edit, insert and
    // delete in memory.
    ds.setUpdateSql({{QStringLiteral("/* inserido para permitir alterar */")},
                     {QStringLiteral("/* inserido para permitir inserir */")},
                     {QStringLiteral("/* inserido para permitir excluir */")}});
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("MEMORIA"));
    ds.append();
    ds.fieldByName(QStringLiteral("ID")).setValue(1);
    // Leaving the appended row posts it, just as leaving the edited row for append() posted the
    // edit.
    ds.first();
    ds.next();
    ds.deleteRecord();
    ds.applyUpdates();
    ds.commitUpdates();
    // The set shows row 1 edited, row 2 deleted and a second ID 1 appended, while the table is
    // unchanged.
    EXPECT_EQ(ids(ds), (QList<qlonglong>{1, 3, 1}));
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("1:COSTELA:1234.5"), QStringLiteral("2:PICANHA:10.25"),
                           QStringLiteral("3:ACEM:0.5")}));
}

TEST_P(DataSetTest, EventsRunAroundTheirActionsInOrder)
{
    DataSet ds(db);
    QStringList log;
    auto note = [&log](const char *name) {
        // Records the event name with the row count at the moment the handler runs.
        return [&log, name](DataSet &d) {
            log << QStringLiteral("%1@%2").arg(name).arg(d.recordCount());
        };
    };
    ds.setHandler(DataSet::Event::AfterOpen, note("afterOpen"));
    ds.setHandler(DataSet::Event::AfterInsert, [&log](DataSet &d) {
        log << QStringLiteral("afterInsert");
        // AfterInsert can fill default values, because the new row is already in Insert state.
        d.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("PADRAO"));
    });
    ds.setHandler(DataSet::Event::BeforePost, note("beforePost"));
    ds.setHandler(DataSet::Event::AfterPost, note("afterPost"));
    ds.setHandler(DataSet::Event::BeforeDelete, note("beforeDelete"));
    ds.setHandler(DataSet::Event::AfterDelete, note("afterDelete"));

    openProducts(ds);
    ds.append();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("PADRAO"));
    ds.next(); // leaving the new row posts it
    ds.deleteRecord();
    // BeforePost already counts 4 rows because the appended row is in the set before it is posted.
    // BeforeDelete still sees 4 rows and AfterDelete sees 3.
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("afterOpen@3"), QStringLiteral("afterInsert"),
                           QStringLiteral("beforePost@4"), QStringLiteral("afterPost@4"),
                           QStringLiteral("beforeDelete@4"), QStringLiteral("afterDelete@3")}));
}

TEST_P(DataSetTest, ThrowingBeforeHandlersCancelTheirAction)
{
    DataSet ds(db);
    openProducts(ds);
    bool afterCalled = false;
    // SilentAbort propagates out of post() to the caller and cancels the post.
    ds.setHandler(DataSet::Event::BeforePost, [](DataSet &) { throw vorna::db::SilentAbort(); });
    ds.setHandler(DataSet::Event::AfterPost, [&](DataSet &) { afterCalled = true; });
    ds.setHandler(DataSet::Event::BeforeDelete, [](DataSet &) {
        throw vorna::db::Error(QStringLiteral("Exclusão não permitida."));
    });
    ds.setHandler(DataSet::Event::AfterDelete, [&](DataSet &) { afterCalled = true; });

    ds.append();
    EXPECT_THROW(ds.post(), vorna::db::SilentAbort);
    // The aborted post leaves the row in Insert state, so the caller can still correct it or
    // cancel it.
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    ds.cancel();
    // A BeforeDelete that throws keeps the row, logs nothing, and skips the after handler.
    EXPECT_THROW(ds.deleteRecord(), vorna::db::Error);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_FALSE(afterCalled);
}

TEST_P(DataSetTest, ValuesChangeOnlyInEditOrInsertState)
{
    DataSet ds(db);
    openProducts(ds);
    // In Browse state a field refuses new values.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X")),
                 vorna::db::Error);
    ds.edit();
    EXPECT_THROW(ds.fieldByName(QStringLiteral("PESO")).setValue(QStringLiteral("abc")),
                 vorna::db::Error);
    // 1.5 is refused rather than truncated to fit the integer field.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("ID")).setValue(1.5), vorna::db::Error);
    // Text in day/month/year form converts to a date.
    ds.fieldByName(QStringLiteral("VALIDADE")).setValue(QStringLiteral("31/12/2025"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALIDADE")).asDate(), QDate(2025, 12, 31));
    // An empty QString stores null.
    ds.fieldByName(QStringLiteral("NOME")).setValue(QString());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("NOME")).isNull());
    ds.close();
    EXPECT_FALSE(ds.isOpen());
    // Once the set is closed, editing and navigation both throw.
    EXPECT_THROW(ds.edit(), vorna::db::Error);
    EXPECT_THROW(ds.next(), vorna::db::Error);
}

TEST_P(DataSetTest, ReopeningKeepsFieldObjectsAndDisplayFormats)
{
    DataSet ds(db);
    openProducts(ds);
    vorna::db::Field &peso = ds.fieldByName(QStringLiteral("PESO"));
    peso.setDisplayFormat(QStringLiteral("#,##0.000"));
    // Reopening with a minimum of 1000 keeps only row 1, whose weight is 1234.5.
    ds.setParam(QStringLiteral("MINIMO"), 1000);
    ds.open();
    EXPECT_EQ(&ds.fieldByName(QStringLiteral("PESO")), &peso);
    // The same Field object survives the reopen with its format, here giving a dot for grouping
    // and a comma for decimals.
    EXPECT_EQ(peso.displayText(), QStringLiteral("1.234,500"));
}

// Instantiates every DataSetTest on each available engine.
VORNA_DATASET_ENGINES(DataSetTest);

// The inconsistency list of the detail screen: memory only, texts cut to their widths.
TEST(MemoryDataSet, DeclaredFieldsCutTextsAndNothingIsWritten)
{
    // A DataSet with no database holds rows in memory only.
    DataSet ds;
    ds.setFieldDefs({{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), QMetaType::Int},
                     {QStringLiteral("ARQUIVO"), QMetaType::QString, 60},
                     {QStringLiteral("LINHA"), QMetaType::Int},
                     {QStringLiteral("POSICAO"), QMetaType::QString, 10},
                     {QStringLiteral("CONTEUDO"), QMetaType::QString, 30},
                     {QStringLiteral("ERRO"), QMetaType::QString, 500}});
    ds.setCachedUpdates(true);
    // A comment-only insert statement lets applyUpdates accept the appended row without a
    // connection.
    ds.updateSql().insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    ds.open();
    EXPECT_TRUE(ds.isEmpty());

    ds.append();
    ds.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO")).setValue(0);
    ds.fieldByName(QStringLiteral("LINHA")).setValue(7);
    // POSICAO is 10 wide, so "182 a 206 e mais" is kept as "182 a 206 ", trailing space included.
    ds.fieldByName(QStringLiteral("POSICAO")).setValue(QStringLiteral("182 a 206 e mais"));
    ds.fieldByName(QStringLiteral("CONTEUDO")).setValue(QString(40, QLatin1Char('c')));
    ds.fieldByName(QStringLiteral("ERRO")).setValue(QString(600, QLatin1Char('e')));
    ds.post();
    ds.applyUpdates();
    ds.commitUpdates();

    EXPECT_EQ(ds.recordCount(), 1);
    // The LINHA field is declared Int, yet its value comes back as a qlonglong.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("LINHA")).value(), QVariant(qlonglong(7)));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("POSICAO")).asString(), QStringLiteral("182 a 206 "));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CONTEUDO")).asString(), QString(30, QLatin1Char('c')));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ERRO")).asString().size(), 500);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ARQUIVO")).isNull());

    // With no statement to read from, reopening leaves the set with no rows.
    ds.open();
    EXPECT_TRUE(ds.isEmpty()) << "reopening empties the list";
}

TEST(MemoryDataSet, WritingStatementsNeedAConnection)
{
    DataSet ds;
    ds.setFieldDefs({{QStringLiteral("A"), QMetaType::QString}});
    ds.setCachedUpdates(true);
    ds.updateSql().insertSql = {QStringLiteral("INSERT INTO T (A) VALUES (:A)")};
    ds.open();
    ds.append();
    ds.post();
    // A real statement needs a connection, whether it is applied or opened.
    EXPECT_THROW(ds.applyUpdates(), vorna::db::Error);
    ds.sql() = {QStringLiteral("SELECT 1 FROM dual")};
    EXPECT_THROW(ds.open(), vorna::db::Error);
}

TEST(MemoryDataSet, OldValuesAndBlobFlagsTellWhatChanged)
{
    DataSet ds;
    // The fourth entry marks ARQUIVO as a blob with no width.
    ds.setFieldDefs({{QStringLiteral("NOME"), QMetaType::QString},
                     {QStringLiteral("ARQUIVO"), QMetaType::QString, 0, true}});
    ds.setCachedUpdates(true);
    ds.open();
    ds.append();
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("NOME")).isNull());
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("A"));
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("ARQUIVO")).isBlobModified());
    ds.fieldByName(QStringLiteral("ARQUIVO")).setValue(QStringLiteral("linhas"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ARQUIVO")).isBlob());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ARQUIVO")).isBlobModified());
    ds.post();
    // post clears the blob-modified flag.
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("ARQUIVO")).isBlobModified());
    // A row that is inserted but not yet committed has null old values.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("NOME")).oldValue().isNull())
        << "inserted, not committed";
    ds.commitUpdates();

    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("B"));
    // After commitUpdates the committed "A" becomes the old value of the next edit.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).oldValue(), QVariant(QStringLiteral("A")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).value(), QVariant(QStringLiteral("B")));
}
