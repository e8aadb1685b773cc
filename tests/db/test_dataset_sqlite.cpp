// What a data set reads on SQLite: every declared type and stored value gives the field and
// the value that Qt's SQLite driver gave (the tables hold those, taken from it), whichever
// way the rows are read.
#include "DataSetHost.h"
#include "db/DataSet.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

using vorna::db::DataSet;
using vorna::db::Error;
using vorna::db::FieldDef;

namespace {

// Checks what a DataSet built on the host's db connection reads back from SQLite: field names,
// types, sizes, scales, blob flags and values. The checks cover driver-declared columns, explicit
// field definitions, typeless expressions, named parameters and failing statements. Each check
// makes a fresh DataSet, assigns sql(), optionally calls setFieldDefs or setParam, and only then
// calls open() and reads fieldCount, recordCount and value. Values are compared as "type text"
// strings made by the helpers here, so 1 and 1.0 differ and an invalid variant prints as "(null)".
// The suite is instantiated for the SQLite backend alone.
QString typeName(const QVariant &value)
{
    return value.isValid() ? QString::fromLatin1(value.metaType().name())
                           : QStringLiteral("(null)");
}

// The value with its type: Qt's QVariant comparison alone takes 1 and 1.0 as equal.
std::string shown(const QVariant &value)
{
    // For example, qlonglong 42 shows as "qlonglong 42" and double 1.0 as "double 1", while
    // QVariant() shows as "(null) " with a trailing space, because its toString is empty.
    return (typeName(value) + QLatin1Char(' ') + value.toString()).toStdString();
}

} // namespace

// Fixture over DataSetHost, parameterized by backend through TEST_P; it uses the host's db and
// run.
class DataSetSqliteTest : public DataSetHost
{
protected:
    // One column V of the declared type holding the SQL literal, read as "SELECT V FROM T"
    // with the declared fields, gives a field of this type, size and scale and this value.
    void expectRead(const char *declared, const char *literal, const QList<FieldDef> &defs,
                    QMetaType::Type type, int size, int scale, const QVariant &value)
    {
        // expectRead runs inside loops over case tables, so the trace names which declared type
        // and literal failed.
        SCOPED_TRACE(std::string(declared) + " " + literal);
        // T is dropped first so that each call starts from an empty single-row table, whatever an
        // earlier case left behind.
        run(QStringLiteral("DROP TABLE IF EXISTS T"));
        // The declared type and the literal are pasted into the SQL unquoted, so a literal must be
        // a complete SQL expression such as '17', X'C3A9' or NULL.
        run(QStringLiteral("CREATE TEMPORARY TABLE T (V %1)").arg(QString::fromUtf8(declared)));
        run(QStringLiteral("INSERT INTO T VALUES (%1)").arg(QString::fromUtf8(literal)));
        DataSet ds(db);
        ds.sql() = {QStringLiteral("SELECT V FROM T")};
        // An empty list leaves the driver's type in force; a definition whose name matches the
        // column replaces it.
        ds.setFieldDefs(defs);
        ds.open();
        // ASSERT stops the case here, so field(0) and value(0, 0) are never reached on a wrong
        // count.
        ASSERT_EQ(ds.fieldCount(), 1);
        EXPECT_EQ(ds.field(0).name(), QStringLiteral("V"));
        EXPECT_EQ(ds.field(0).type(), type);
        EXPECT_EQ(ds.field(0).size(), size);
        EXPECT_EQ(ds.field(0).scale(), scale);
        ASSERT_EQ(ds.recordCount(), 1);
        // The text form catches a wrong type that QVariant equality would accept; the equality
        // below catches what text hides, such as bytes that don't print.
        EXPECT_EQ(shown(ds.value(0, 0)), shown(value));
        EXPECT_EQ(ds.value(0, 0), value);
    }
};

TEST_P(DataSetSqliteTest, ColumnsGiveTheDriversFieldsAndValues)
{
    using T = QMetaType::Type;
    // 2^53 + 1 = 9007199254740993 is the first integer a double cannot hold, so reading it exactly
    // shows the value never passed through double.
    const qlonglong beyondDouble = (1LL << 53) + 1;
    // Size is counted in characters: VARCHAR(3) over 'ÁÉÍÓÚ' keeps "ÁÉÍ" and CHAR(2) over the
    // bytes C3A9 gives "é". Empty text in VARCHAR or DATE reads as null, while '   ' stays as it
    // is.
    const struct
    {
        const char *declared;
        const char *literal;
        T type;
        // 0 where no length is declared; a VARCHAR or CHAR length is both the size and the cut
        // applied to the value.
        int size;
        // -1 without a declared scale, 0 for NUMERIC(20) and 3 for NUMERIC(12,3).
        int scale;
        // The expected value, not always the field's type: NUMERIC(20) reports Double, yet
        // 44594882094027130 comes back as qlonglong.
        QVariant value;
    } cases[] = {
        {"INTEGER", "42", T::LongLong, 0, -1, qlonglong(42)},
        {"INTEGER", "9007199254740993", T::LongLong, 0, -1, beyondDouble},
        {"INTEGER", "-9223372036854775808", T::LongLong, 0, -1, qlonglong(LLONG_MIN)},
        {"INTEGER", "'17'", T::LongLong, 0, -1, qlonglong(17)},
        {"INTEGER", "NULL", T::LongLong, 0, -1, QVariant()},
        {"NUMERIC(12,3)", "10.5", T::Double, 0, 3, 10.5},
        {"NUMERIC(12,3)", "10", T::Double, 0, 3, 10.0},
        {"NUMERIC(12,3)", "1.001", T::Double, 0, 3, 1.001},
        {"NUMERIC(12,3)", "'7,25'", T::Double, 0, 3, 7.25},
        {"NUMERIC(12,3)", "NULL", T::Double, 0, 3, QVariant()},
        {"NUMERIC(20)", "44594882094027130", T::Double, 0, 0, qlonglong(44594882094027130LL)},
        {"NUMERIC(20)", "-9007199254740992", T::Double, 0, 0, -9007199254740992.0},
        {"NUMERIC", "0.1", T::Double, 0, -1, 0.1},
        {"REAL", "1e300", T::Double, 0, -1, 1e300},
        {"DOUBLE PRECISION", "3", T::Double, 0, -1, 3.0},
        {"VARCHAR(5)", "'ABCDEFG'", T::QString, 5, -1, QStringLiteral("ABCDE")},
        {"VARCHAR(3)", "'ÁÉÍÓÚ'", T::QString, 3, -1, QStringLiteral("ÁÉÍ")},
        {"VARCHAR(60)", "'Açougue São João'", T::QString, 60, -1,
         QStringLiteral("Açougue São João")},
        {"VARCHAR(60)", "''", T::QString, 60, -1, QVariant()},
        {"VARCHAR(60)", "'   '", T::QString, 60, -1, QStringLiteral("   ")},
        {"VARCHAR(60)", "NULL", T::QString, 60, -1, QVariant()},
        {"TEXT", "'A' || char(0) || 'B'", T::QString, 0, -1, QString::fromUtf16(u"A\0B", 3)},
        {"TEXT", "'boi 🐂'", T::QString, 0, -1, QStringLiteral("boi 🐂")},
        {"TEXT", "2.5", T::QString, 0, -1, QStringLiteral("2.5")},
        {"CHAR(2)", "X'C3A9'", T::QString, 2, -1, QStringLiteral("é")},
        {"DATE", "'2024-03-01'", T::QDate, 0, -1, QDate(2024, 3, 1)},
        {"DATE", "' 2024-03-01 '", T::QDate, 0, -1, QDate(2024, 3, 1)},
        {"DATE", "'2024-03-01 10:20:30'", T::QDate, 0, -1, QDate(2024, 3, 1)},
        {"DATE", "'0999-12-31'", T::QDate, 0, -1, QDate(999, 12, 31)},
        {"DATE", "'01/02/2024'", T::QDate, 0, -1, QDate(2024, 2, 1)},
        {"DATE", "''", T::QDate, 0, -1, QVariant()},
        {"DATE", "NULL", T::QDate, 0, -1, QVariant()},
        {"TIMESTAMP", "'2024-02-01 08:30:00'", T::QDateTime, 0, -1,
         QDateTime(QDate(2024, 2, 1), QTime(8, 30))},
        {"TIMESTAMP", "'2024-02-01T08:30:00.125'", T::QDateTime, 0, -1,
         QDateTime(QDate(2024, 2, 1), QTime(8, 30, 0, 125))},
        {"DATETIME", "'2024-02-01'", T::QDateTime, 0, -1, QDate(2024, 2, 1).startOfDay()},
        {"TIMESTAMP", "NULL", T::QDateTime, 0, -1, QVariant()},
        {"BLOB", "X'00FF10'", T::QByteArray, 0, -1, QByteArray("\x00\xff\x10", 3)},
        {"BLOB", "'abc'", T::QByteArray, 0, -1, QByteArray("abc")},
        {"BLOB", "NULL", T::QByteArray, 0, -1, QVariant()},
        {"CLOB", "'texto longo'", T::QString, 0, -1, QStringLiteral("texto longo")},
        {"BOOLEAN", "1", T::Bool, 0, -1, true},
        {"JSON", "12", T::QString, 0, -1, QStringLiteral("12")},
    };
    // Each case reads with no field definitions, so only the driver decides.
    for (const auto &c : cases)
        expectRead(c.declared, c.literal, {}, c.type, c.size, c.scale, c.value);
}

TEST_P(DataSetSqliteTest, DeclaredFieldsOverrideTheColumnsType)
{
    using T = QMetaType::Type;
    const struct
    {
        const char *declared;
        const char *literal;
        // The name matches without regard to case ("v" still overrides V), while "OUTRO" matches
        // nothing, so the driver's VARCHAR(20) stays in force. Further arguments set size and
        // scale: {V, QString, 2} over 2.5 gives "2." and keeps the column's scale 3, and {V,
        // Double, 0, false, 1} gives scale 1.
        FieldDef override;
        T type;
        int size;
        int scale;
        QVariant value;
    } cases[] = {
        {"VARCHAR(20)", "'12,5'", {QStringLiteral("v"), T::Double}, T::Double, 0, -1, 12.5},
        {"VARCHAR(20)", "'1.234,5'", {QStringLiteral("V"), T::Double}, T::Double, 0, -1, 1234.5},
        {"NUMERIC(12,3)", "2", {QStringLiteral("V"), T::Double}, T::Double, 0, 3, 2.0},
        {"NUMERIC(12,3)", "2", {QStringLiteral("V"), T::Double, 0, false, 1}, T::Double, 0, 1, 2.0},
        {"NUMERIC(12,3)",
         "2.5",
         {QStringLiteral("V"), T::QString, 2},
         T::QString,
         2,
         3,
         QStringLiteral("2.")},
        {"DATE",
         "'2024-03-01 10:20:30'",
         {QStringLiteral("V"), T::QDateTime},
         T::QDateTime,
         0,
         -1,
         QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30))},
        {"TIMESTAMP",
         "'2024-03-01 10:20:30'",
         {QStringLiteral("V"), T::QDate},
         T::QDate,
         0,
         -1,
         QDate(2024, 3, 1)},
        {"INTEGER", "7", {QStringLiteral("V"), T::QString}, T::QString, 0, -1, QStringLiteral("7")},
        {"INTEGER",
         "9007199254740993",
         {QStringLiteral("V"), T::Double},
         T::Double,
         0,
         -1,
         qlonglong((1LL << 53) + 1)},
        {"REAL", "7.0", {QStringLiteral("V"), T::LongLong}, T::LongLong, 0, -1, qlonglong(7)},
        {"TEXT", "'9'", {QStringLiteral("V"), T::LongLong}, T::LongLong, 0, -1, qlonglong(9)},
        {"BLOB",
         "X'41C3A9'",
         {QStringLiteral("V"), T::QString},
         T::QString,
         0,
         -1,
         QStringLiteral("Aé")},
        {"TEXT",
         "'xyz'",
         {QStringLiteral("V"), T::QByteArray, 0, true},
         T::QByteArray,
         0,
         -1,
         QByteArray("xyz")},
        {"VARCHAR(20)",
         "'abc'",
         {QStringLiteral("OUTRO"), T::Double},
         T::QString,
         20,
         -1,
         QStringLiteral("abc")},
    };
    // Each case passes its single definition, so an override applies to column V alone.
    for (const auto &c : cases)
        expectRead(c.declared, c.literal, {c.override}, c.type, c.size, c.scale, c.value);
}

// Columns without a declared type take their type from the first row's value.
TEST_P(DataSetSqliteTest, ExpressionsTakeTheTypeOfTheFirstRow)
{
    using T = QMetaType::Type;
    // Given NULL, 5 and 2.5 down one column, the null first row makes the field QString, so the
    // later rows read as the texts "5" and "2.5". A query with no rows gives QString as well.
    const struct
    {
        const char *select;
        T type;
        // Only the blob literal X'01' expects isBlob to be set.
        bool blob;
        QVariantList values; // none when the read fails
    } cases[] = {
        {"SELECT 1 + 1 AS E", T::LongLong, false, {qlonglong(2)}},
        {"SELECT 2.5 * 2 AS E", T::Double, false, {5.0}},
        {"SELECT 'a' || 'b' AS E", T::QString, false, {QStringLiteral("ab")}},
        {"SELECT X'01' AS E", T::QByteArray, true, {QByteArray("\x01", 1)}},
        {"SELECT NULL AS E", T::QString, false, {QVariant()}},
        {"SELECT E FROM (SELECT 1 K, NULL E UNION ALL SELECT 2, 5 UNION ALL SELECT 3, 2.5) "
         "ORDER BY K",
         T::QString,
         false,
         {QVariant(), QStringLiteral("5"), QStringLiteral("2.5")}},
        {"SELECT 1 AS E WHERE 0", T::QString, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.select);
        // A new DataSet per statement keeps one case's fields from leaking into the next.
        DataSet ds(db);
        ds.sql() = {QString::fromUtf8(c.select)};
        ds.open();
        ASSERT_EQ(ds.fieldCount(), 1);
        EXPECT_EQ(ds.field(0).name(), QStringLiteral("E"));
        EXPECT_EQ(ds.field(0).type(), c.type);
        EXPECT_EQ(ds.field(0).isBlob(), c.blob);
        // Zero expected values means zero rows, so the loop below then compares nothing.
        ASSERT_EQ(ds.recordCount(), c.values.size());
        for (int row = 0; row < ds.recordCount(); ++row)
            EXPECT_EQ(shown(ds.value(row, 0)), shown(c.values[row])) << row;
    }
}

// Expecting "AB" from "A""B" shows that every double quote is dropped, including the doubled one
// inside the name.
TEST_P(DataSetSqliteTest, ColumnNamesLoseTheirDoubleQuotes)
{
    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT 1 AS \"A\"\"B\", 2 AS \"peso líquido\", NOME FROM PRODUTO "
                               "WHERE ID = 1")};
    ds.open();
    ASSERT_EQ(ds.fieldCount(), 3);
    EXPECT_EQ(ds.field(0).name(), QStringLiteral("AB"));
    EXPECT_EQ(ds.field(1).name(), QStringLiteral("peso líquido"));
    EXPECT_EQ(ds.field(2).name(), QStringLiteral("NOME"));
    // The second column's value keeps the integer type of the literal 2.
    EXPECT_EQ(ds.value(0, 1), QVariant(qlonglong(2)));
}

// Parameters bind as the driver binds them: dates as ISO text, empty text as null.
TEST_P(DataSetSqliteTest, NamedParametersBindAsTheDriverBindsThem)
{
    const struct
    {
        // The value bound to the parameter; an invalid one means setParam is never called.
        QVariant value;
        // What SELECT returns: quint64 comes back as text "7", true as 1, empty text as null, and
        // a QDateTime without its milliseconds.
        QVariant read;
    } cases[] = {
        {5, qlonglong(5)},
        {qlonglong(1) << 60, qlonglong(1) << 60},
        {quint64(7), QStringLiteral("7")},
        {2.5, 2.5},
        {true, qlonglong(1)},
        {QStringLiteral("São"), QStringLiteral("São")},
        {QString(QLatin1String("")), QVariant()},
        {QDate(2024, 3, 1), QStringLiteral("2024-03-01")},
        {QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 400)),
         QStringLiteral("2024-03-01 10:20:30")},
        {QByteArray("\x00z", 2), QByteArray("\x00z", 2)},
        {QVariant(), QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(shown(c.value));
        DataSet ds(db);
        // :Valor and :VALOR both take the value set as "valor", so parameter names ignore case and
        // may repeat; :NUNCA is never set and must read as null.
        ds.sql() = {QStringLiteral("SELECT :Valor AS V, :VALOR AS W, :NUNCA AS N")};
        if (c.value.isValid())
            ds.setParam(QStringLiteral("valor"), c.value);
        ds.open();
        ASSERT_EQ(ds.recordCount(), 1);
        EXPECT_EQ(shown(ds.value(0, 0)), shown(c.read));
        EXPECT_EQ(shown(ds.value(0, 1)), shown(c.read));
        EXPECT_FALSE(ds.value(0, 2).isValid());
    }
}

TEST_P(DataSetSqliteTest, ParametersFilterTheRowsInTheirStatement)
{
    DataSet ds(db);
    // The statement is given as a list of lines; the expected ids show that open succeeds with
    // only DESDE and NOME set.
    ds.sql() = {QStringLiteral("SELECT ID FROM PRODUTO"),
                QStringLiteral("WHERE VALIDADE >= :DESDE OR NOME = :NOME"),
                QStringLiteral("  -- ':NADA' nor ::text is a parameter"),
                QStringLiteral("ORDER BY ID")};
    // A QDate binds as ISO text, which is what makes the comparison with VALIDADE select rows.
    ds.setParam(QStringLiteral("desde"), QDate(2024, 4, 1));
    ds.setParam(QStringLiteral("nome"), QStringLiteral("ACEM"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.value(0, 0), QVariant(qlonglong(2)));
    EXPECT_EQ(ds.value(1, 0), QVariant(qlonglong(3)));
}

TEST_P(DataSetSqliteTest, FailuresKeepTheDatabasesMessage)
{
    const struct
    {
        const char *select;
        const char *message;
    } cases[] = {
        {"SELECT * FROM NADA", "no such table: NADA"},
        {"SELECT FROM", "near \"FROM\": syntax error"},
        {"SELECT abs(-9223372036854775807 - 1)", "integer overflow"},
        {"SELECT 1; SELECT 2", "not an error"},
        // The first row makes the column whole numbers; 2.5 is none.
        {"SELECT E FROM (SELECT 1 K, 5 E UNION ALL SELECT 2, 2.5) ORDER BY K",
         "\"2.5\" não é um valor válido para o campo E."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.select);
        DataSet ds(db);
        ds.sql() = {QString::fromUtf8(c.select)};
        // open must throw Error; if it returns instead, ADD_FAILURE records it and the case goes
        // on to the isOpen check.
        try {
            ds.open();
            ADD_FAILURE() << "opened";
        } catch (const Error &e) {
            // The message must match exactly, down to the database's own wording.
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        // After a failed open the data set must not report itself open.
        EXPECT_FALSE(ds.isOpen());
    }
}

// A text that repeats down a column reads as the same value every time, and a text that
// differs after it as its own.
TEST_P(DataSetSqliteTest, RepeatedTextsReadAlikeDownAColumn)
{
    run(QStringLiteral("CREATE TEMPORARY TABLE REPETIDOS (ORDEM INTEGER, NOME VARCHAR(4), "
                       "DIA DATE, NUMERO NUMERIC(12,3))"));
    // Each text beside one of the same size that differs, and each beside itself.
    run(QStringLiteral(
        "INSERT INTO REPETIDOS VALUES (1, 'Boi', '2024-03-01', '1,5'), "
        "(2, 'Boi', '2024-03-01', '1,5'), (3, 'Bos', '2024-03-02', '2,5'), "
        "(4, 'Boi gordo', '2024-03-02 ', '2,5'), (5, '', '2024-03-02', NULL), "
        "(6, 'Boi', NULL, '2'), (7, 'Vacá', '', ''), (8, 'Vacá', '2024-03-02', '2'), "
        "(9, 'Vacã', '2024-03-02', '2')"));
    DataSet ds(db);
    ds.sql() = {QStringLiteral("SELECT NOME, DIA, NUMERO FROM REPETIDOS ORDER BY ORDEM")};
    ds.open();
    // Each row is joined into one string of typed values, so the whole table is compared in a
    // single expectation.
    QStringList rows;
    for (int row = 0; row < ds.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < ds.fieldCount(); ++column)
            values << QString::fromStdString(shown(ds.value(row, column)));
        rows << values.join(QLatin1String(" | "));
    }
    // 'Boi gordo' is cut to "Boi " by VARCHAR(4), and '2024-03-02 ' with its trailing space still
    // reads as a date. Empty NOME, DIA and NUMERO read as null, and '1,5' with a comma reads as
    // 1.5. "Vacá" and "Vacã" have the same size yet each keeps its own text.
    EXPECT_EQ(rows,
              (QStringList{
                  QStringLiteral("QString Boi | QDate 2024-03-01 | double 1.5"),
                  QStringLiteral("QString Boi | QDate 2024-03-01 | double 1.5"),
                  QStringLiteral("QString Bos | QDate 2024-03-02 | double 2.5"),
                  QStringLiteral("QString Boi  | QDate 2024-03-02 | double 2.5"),
                  QStringLiteral("(null)  | QDate 2024-03-02 | (null) "),
                  QStringLiteral("QString Boi | (null)  | double 2"),
                  QStringLiteral("QString Vacá | (null)  | (null) "),
                  QStringLiteral("QString Vacá | QDate 2024-03-02 | double 2"),
                  QStringLiteral("QString Vacã | QDate 2024-03-02 | double 2"),
              }));
}

// The only parameter value is the SQLite backend; backendParamName names the instances.
INSTANTIATE_TEST_SUITE_P(SQLite, DataSetSqliteTest, testing::Values(vorna::test::Backend::SQLite),
                         vorna::test::backendParamName);
