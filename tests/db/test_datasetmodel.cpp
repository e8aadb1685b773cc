/*
 * Drives a DataSetModel over a cached-updates DataSet that reads the PRODUTO table, and checks
 * what the model shows: counts, formatted text, edit values, alignment, captions from a chosen
 * column list, colours from a rule, and the signals sent while the data set opens, edits, deletes,
 * cancels and closes. SetUp builds the data set, then the model on it, then a
 * QAbstractItemModelTester watching the model, and TearDown destroys them in reverse order. The
 * tests are parameterised and instantiated through VORNA_DATASET_ENGINES.
 */
#include "DataSetHost.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>

using vorna::db::DataSet;
using vorna::db::DataSetModel;

class DataSetModelTest : public DataSetHost
{
protected:
    void SetUp() override
    {
        DataSetHost::SetUp();
        // Stops when the host setup skipped or failed fatally, so no data set is built over a host
        // that did not finish setting up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ds.emplace(db);
        ds->sql() = {QStringLiteral("SELECT ID, NOME, PESO, VALIDADE FROM PRODUTO ORDER BY ID")};
        // Cached updates keep appends and deletes pending, which is what lets FollowsTheDataSet
        // undo both with cancelUpdates.
        ds->setCachedUpdates(true);
        model.emplace(*ds);
        // In fatal mode the tester ends the test at the first model inconsistency it detects, at
        // any later step that makes the model emit signals.
        tester.emplace(&*model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        // Reverse of SetUp: the tester holds a pointer to the model, and the model was built on
        // the data set, so each goes before what it depends on.
        tester.reset();
        model.reset();
        ds.reset();
        DataSetHost::TearDown();
    }

    // Display-role text of one cell; an invalid QVariant becomes an empty string.
    QString text(int row, int column) const
    {
        return model->data(model->index(row, column)).toString();
    }

    std::optional<DataSet> ds;
    std::optional<DataSetModel> model;
    std::optional<QAbstractItemModelTester> tester;
};

TEST_P(DataSetModelTest, ShowsEveryFieldWithFormatsAndAlignment)
{
    EXPECT_EQ(model->rowCount(), 0) << "closed";
    ds->open();
    // Set after open, yet the next reads already use it: 1234.5 with "#,##0.000" reads
    // "1.234,500", point for thousands and comma for decimals.
    ds->fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral("#,##0.000"));
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 4);
    // Named as the engine spells the column.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString().toUpper(), QStringLiteral("NOME"));
    EXPECT_EQ(text(0, 2), QStringLiteral("1.234,500"));
    EXPECT_EQ(text(1, 3), QStringLiteral("15/04/2024"));
    EXPECT_EQ(text(2, 3), QString());
    // The edit role gives the raw double, not the formatted text.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::EditRole), QVariant(1234.5));

    const auto alignment = [&](int column) {
        return model->data(model->index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Numeric columns ID and PESO align right; the text and date columns align left.
    EXPECT_TRUE(alignment(0) & Qt::AlignRight);
    EXPECT_TRUE(alignment(2) & Qt::AlignRight);
    EXPECT_TRUE(alignment(1) & Qt::AlignLeft);
    EXPECT_TRUE(alignment(3) & Qt::AlignLeft);
}

TEST_P(DataSetModelTest, ChosenColumnsCarryCaptions)
{
    // The third entry names a column the query does not return; it still gets a column, whose
    // cells give an invalid QVariant.
    model->setColumns({{QStringLiteral("NOME"), QStringLiteral("Descrição")},
                       {QStringLiteral("ID"), QStringLiteral("Código")},
                       {QStringLiteral("SUMIU"), QStringLiteral("Sem campo")}});
    ds->open();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(text(1, 0), QStringLiteral("PICANHA"));
    EXPECT_EQ(text(1, 1), QStringLiteral("2"));
    EXPECT_FALSE(model->data(model->index(1, 2)).isValid());
}

TEST_P(DataSetModelTest, ForegroundComesFromTheColourRule)
{
    ds->open();
    // The rule is asked with the data set and the row; an invalid QColor means no foreground, so
    // data() returns an invalid QVariant for that row.
    model->setForegroundRule([](const DataSet &d, int row) {
        return d.value(row, QStringLiteral("NOME")).toString() == QLatin1String("ACEM")
            ? QColor(Qt::red)
            : QColor();
    });
    EXPECT_EQ(model->data(model->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
}

TEST_P(DataSetModelTest, FollowsTheDataSet)
{
    QSignalSpy resets(&*model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&*model, &QAbstractItemModel::dataChanged);
    ds->open();
    EXPECT_EQ(model->rowCount(), 3);

    ds->append();
    EXPECT_EQ(model->rowCount(), 4);
    ds->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("CUPIM"));
    // Setting one field emits exactly one dataChanged, and it is for the appended row 3.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first().value<QModelIndex>().row(), 3);
    EXPECT_EQ(text(3, 1), QStringLiteral("CUPIM"));

    ds->first();
    // Deleting the first row shifts PICANHA up to row 0.
    ds->deleteRecord();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(text(0, 1), QStringLiteral("PICANHA"));
    // One cancel drops both the pending delete and the pending append: COSTELA is back at row 0
    // and the count is 3, not 4.
    ds->cancelUpdates();
    EXPECT_EQ(text(0, 1), QStringLiteral("COSTELA"));
    EXPECT_EQ(model->rowCount(), 3);
    ds->close();
    EXPECT_EQ(model->rowCount(), 0);
    // Only a lower bound on the resets across these steps is checked.
    EXPECT_GE(resets.size(), 5);
}

VORNA_DATASET_ENGINES(DataSetModelTest);
