// The statement pieces the filter dialog, the search dialogs and the list screen share: the
// comparisons, the quoted identifier and the marker lines. Values are run bound on each
// engine, under a column name that would break a statement if it were not quoted.

#include "DataSetHost.h"
#include "db/Comparison.h"
#include "db/Identifier.h"
#include "db/Query.h"
#include "db/StatementMarkers.h"

using vorna::db::comparedValue;
using vorna::db::Comparison;
using vorna::db::comparisonSql;
using vorna::db::quoteIdentifier;

namespace {

struct ComparisonCase
{
    const char *what;
    Comparison comparison;
    QStringList values;
    // The condition on column C with the placeholders :V1, :V2, ...
    const char *sql;
    // The values as bound.
    QStringList bound;
    // IDs of the rows of OddTable::rows() it keeps.
    QList<int> ids;
};

// A function-local static, built on first use, so the text test and every engine's run share one
// list.
const QList<ComparisonCase> &comparisonCases()
{
    // Values reach SQL only as binds: the LIKE operators wrap the value in %, the others bind it
    // unchanged, and IsNull takes none and ends with a space. The ids refer to the ODD rows 1 BOI,
    // 2 VACA, 3 BOI GORDO, 4 NULL and 5 O'BRIEN; the injection text keeps no row because it is
    // compared as plain text.
    static const QList<ComparisonCase> cases = {
        {"equal", Comparison::Equal, {"BOI"}, "C = :V1", {"BOI"}, {1}},
        {"not equal", Comparison::NotEqual, {"BOI"}, "C <> :V1", {"BOI"}, {2, 3, 5}},
        {"less", Comparison::Less, {"BOI GORDO"}, "C < :V1", {"BOI GORDO"}, {1}},
        {"less or equal",
         Comparison::LessOrEqual,
         {"BOI GORDO"},
         "C <= :V1",
         {"BOI GORDO"},
         {1, 3}},
        {"greater", Comparison::Greater, {"O'BRIEN"}, "C > :V1", {"O'BRIEN"}, {2}},
        {"greater or equal",
         Comparison::GreaterOrEqual,
         {"O'BRIEN"},
         "C >= :V1",
         {"O'BRIEN"},
         {2, 5}},
        {"starts with", Comparison::StartsWith, {"BOI"}, "C LIKE :V1", {"BOI%"}, {1, 3}},
        {"ends with", Comparison::EndsWith, {"GORDO"}, "C LIKE :V1", {"%GORDO"}, {3}},
        {"contains", Comparison::Contains, {"'"}, "C LIKE :V1", {"%'%"}, {5}},
        {"contains an injection",
         Comparison::Contains,
         {"x' OR '1'='1"},
         "C LIKE :V1",
         {"%x' OR '1'='1%"},
         {}},
        {"is null", Comparison::IsNull, {}, "C IS NULL ", {}, {4}},
        {"in", Comparison::In, {"VACA", "BOI"}, "C IN (:V1, :V2)", {"VACA", "BOI"}, {1, 2}},
        {"in one", Comparison::In, {"O'BRIEN"}, "C IN (:V1)", {"O'BRIEN"}, {5}},
        {"between",
         Comparison::Between,
         {"BOI", "BOI GORDO"},
         "C BETWEEN :V1 AND :V2",
         {"BOI", "BOI GORDO"},
         {1, 3}},
    };
    return cases;
}

// Names ":V1" to ":V<count>"; a count of zero gives an empty list.
QStringList placeholders(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral(":V%1").arg(i);
    return names;
}

// Each value as comparedValue turns it for the operator, in order.
QStringList boundValues(const ComparisonCase &c)
{
    QStringList bound;
    for (const QString &value : c.values)
        bound << comparedValue(c.comparison, value);
    return bound;
}

TEST(Comparison, EveryOperatorNamesOnlyPlaceholders)
{
    for (const ComparisonCase &c : comparisonCases()) {
        SCOPED_TRACE(c.what);
        const QString sql =
            comparisonSql(QStringLiteral("C"), c.comparison, placeholders(int(c.values.size())));
        EXPECT_EQ(sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(boundValues(c), c.bound);
    }
}

TEST(Comparison, WithoutExpressionGivesWhatFollowsAColumn)
{
    // With an empty expression the result starts at the operator's leading space, ready to follow
    // a column written elsewhere.
    EXPECT_EQ(comparisonSql({}, Comparison::Contains, {QStringLiteral(":P")}),
              QStringLiteral(" LIKE :P"));
    EXPECT_EQ(comparisonSql({}, Comparison::GreaterOrEqual, {QStringLiteral(":P")}),
              QStringLiteral(" >= :P"));
}

TEST(Comparison, RefusesPlaceholdersThatDoNotFit)
{
    // Each count here differs from the ones the operator takes in comparisonCases, and each must
    // throw vorna::db::Error.
    const struct
    {
        Comparison comparison;
        int count;
    } cases[] = {{Comparison::Equal, 0},   {Comparison::Equal, 2},   {Comparison::IsNull, 1},
                 {Comparison::In, 0},      {Comparison::Between, 1}, {Comparison::Between, 3},
                 {Comparison::Contains, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_THROW(comparisonSql(QStringLiteral("C"), c.comparison, placeholders(c.count)),
                     vorna::db::Error);
    }
}

// Wraps the name in double quotes and doubles any quote inside, so a statement end, a comment,
// single quotes or an empty name stay one identifier; single quotes are left as they are.
TEST(QuoteIdentifier, KeepsAnyNameOneIdentifier)
{
    const struct
    {
        const char *name;
        const char *quoted;
    } cases[] = {
        {"NOME", "\"NOME\""},
        {"Razão Social", "\"Razão Social\""},
        {"Ra\"zão", "\"Ra\"\"zão\""},
        {"\"", "\"\"\"\""},
        {"A\"; DROP TABLE T; --", "\"A\"\"; DROP TABLE T; --\""},
        {"x' OR '1'='1", "\"x' OR '1'='1\""},
        {"/* Clausula WHERE */", "\"/* Clausula WHERE */\""},
        {"", "\"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quoteIdentifier(QString::fromUtf8(c.name)), QString::fromUtf8(c.quoted))
            << c.name;
}

struct MarkerCase
{
    const char *what;
    QStringList lines;
    QStringList fixed;
    QStringList filter;
    QStringList sort;
};

TEST(StatementMarkers, CutsAtTheLastMarkerLines)
{
    const QString w = vorna::db::WhereMarker;
    const QString o = vorna::db::OrderByMarker;
    // A line counts as a marker when it contains one, and the last line of each decides the cut. A
    // marker on the first line does not count, a WHERE marker after the last ORDER BY marker stays
    // in the sort, and an earlier WHERE marker stays in the fixed part.
    const MarkerCase cases[] = {
        {"both markers",
         {"S", w, "WHERE A", o, "ORDER BY A"},
         {"S"},
         {w, "WHERE A"},
         {o, "ORDER BY A"}},
        {"markers without condition", {"S", "F", w, o}, {"S", "F"}, {w}, {o}},
        {"no markers", {"S", "WHERE A"}, {"S", "WHERE A"}, {}, {}},
        {"only the WHERE marker", {"S", w, "WHERE A"}, {"S"}, {w, "WHERE A"}, {}},
        {"only the ORDER BY marker", {"S", o, "ORDER BY A"}, {"S"}, {}, {o, "ORDER BY A"}},
        {"the last of each counts",
         {"S", w, "WHERE A", w, "WHERE B", o, "X", o, "ORDER BY A"},
         {"S", w, "WHERE A"},
         {w, "WHERE B", o, "X"},
         {o, "ORDER BY A"}},
        {"a marker on the first line counts as absent",
         {w + " S " + o, "G"},
         {w + " S " + o, "G"},
         {},
         {}},
        {"a WHERE marker inside the sort belongs to it",
         {"S", w, "A", o, w, "B"},
         {"S", w, "A"},
         {},
         {o, w, "B"}},
        {"a marker inside a longer line",
         {"S", "  " + w + " x", "WHERE A", o},
         {"S"},
         {"  " + w + " x", "WHERE A"},
         {o}},
        {"empty statement", {}, {}, {}, {}},
    };
    for (const MarkerCase &c : cases) {
        SCOPED_TRACE(c.what);
        const vorna::db::MarkedStatement parts = vorna::db::splitAtMarkers(c.lines);
        EXPECT_EQ(parts.fixed, c.fixed);
        EXPECT_EQ(parts.filter, c.filter);
        EXPECT_EQ(parts.sort, c.sort);
        // The three parts rebuild the input in order, so the split drops or reorders no line.
        EXPECT_EQ(parts.fixed + parts.filter + parts.sort, c.lines);
    }
}

// A column whose name holds a double quote, a comment and a statement end.
class OddTable : public DataSetHost
{
protected:
    // The name holds a double quote, a semicolon and "--", so any use of it that is not fully
    // quoted breaks or cuts the statement.
    static QString column() { return QStringLiteral("Nome \"do\" produto; --"); }

    void SetUp() override
    {
        DataSetHost::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The table's column is declared through quoteIdentifier, the same function the
        // comparisons then rely on.
        run(QStringLiteral("CREATE TEMPORARY TABLE ODD (ID INTEGER, %1 VARCHAR(40))")
                .arg(quoteIdentifier(column())));
        // O''BRIEN doubles the quote inside the SQL literal, storing O'BRIEN.
        for (const QString &row : {QStringLiteral("1, 'BOI'"), QStringLiteral("2, 'VACA'"),
                                   QStringLiteral("3, 'BOI GORDO'"), QStringLiteral("4, NULL"),
                                   QStringLiteral("5, 'O''BRIEN'")})
            run(QStringLiteral("INSERT INTO ODD VALUES (%1)").arg(row));
    }
};

TEST_P(OddTable, EveryComparisonRunsWithItsValuesBound)
{
    for (const ComparisonCase &c : comparisonCases()) {
        SCOPED_TRACE(c.what);
        const QStringList names = placeholders(int(c.values.size()));
        const QString condition = comparisonSql(quoteIdentifier(column()), c.comparison, names);
        for (const QString &value : c.values)
            EXPECT_FALSE(condition.contains(value)) << "a value in the statement text";
        vorna::db::Query query(db);
        query.add(QStringLiteral("SELECT ID FROM ODD WHERE ") + condition);
        // ORDER BY ID gives the ids in a fixed order for the list comparison.
        query.add(QStringLiteral("ORDER BY ID"));
        for (int i = 0; i < names.size(); ++i)
            query.bind(names.at(i).mid(1), comparedValue(c.comparison, c.values.at(i)));
        query.open();
        QList<int> ids;
        while (query.next())
            ids << query.value(0).toInt();
        EXPECT_EQ(ids, c.ids);
    }
}

VORNA_DATASET_ENGINES(OddTable);

} // namespace
