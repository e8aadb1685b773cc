/*
 * Builds the SQL text that differs between Oracle, PostgreSQL and SQLite, with one stateless
 * dialect object per engine. forDbms maps the driver's engine type to a Kind, and forKind returns
 * a function-local static instance, so every caller shares the same three objects for the life of
 * the program. The base methods displayedDateTime and functionCall are built from the per-engine
 * virtuals dateText, timeText and routineName, so each engine overrides only what differs. Nothing
 * here runs a statement; the texts go back to the caller.
 */
#include "db/Dialect.h"

namespace vorna::db {

namespace {

// Makes an SQL string literal by doubling each single quote: O'Neil becomes 'O''Neil'. Sequence
// names go through it wherever they are data, as in nextval() or the VORNA_SEQUENCE lookup, rather
// than identifiers.
QString quotedLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Parenthesised, comma-separated arguments; an empty list still yields "()", which the Oracle
// functionCall avoids by returning the bare name.
QString argList(const QStringList &args)
{
    return QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Oracle passes routine names through unchanged, wraps procedures and blocks in BEGIN ... END, and
// creates no temporary tables at run time.
class OracleDialect final : public Dialect
{
public:
    Kind kind() const override { return Kind::Oracle; }
    QString dateText(const QString &expr) const override
    {
        return QStringLiteral("TO_CHAR(") + expr + QStringLiteral(", 'DD/MM/YYYY')");
    }
    QString timeText(const QString &expr) const override
    {
        return QStringLiteral("TO_CHAR(") + expr + QStringLiteral(", 'HH24:MI:SS')");
    }
    QString serverDateTimeSelect() const override
    {
        return QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL");
    }
    QString currentDate() const override { return QStringLiteral("TRUNC(SYSDATE)"); }
    QString databaseUserSelect() const override
    {
        return QStringLiteral("select user \"USER\" from dual");
    }
    QString nextValueSelect(const QString &sequence) const override
    {
        // The sequence name goes in as an unquoted identifier, in the case the caller gave.
        return QStringLiteral("SELECT ") + sequence
            + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL");
    }
    QString nextValuesSelect(const QString &sequence) const override
    {
        // CONNECT BY LEVEL on DUAL yields :QUANTIDADE rows, each evaluating NEXTVAL once, so one
        // round trip returns that many values.
        return QStringLiteral("SELECT ") + sequence
            + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL CONNECT BY LEVEL <= :QUANTIDADE");
    }
    QString jsonTexts(const QString &placeholder) const override
    {
        // JSON_TABLE unnests the bound array: '$[*]' walks each element and the column path '$'
        // reads it as a VARCHAR2(4000).
        return QStringLiteral("SELECT VALOR FROM JSON_TABLE(") + placeholder
            + QStringLiteral(", '$[*]' COLUMNS (VALOR VARCHAR2(4000) PATH '$'))");
    }
    QString routineName(const QString &routine) const override { return routine; }
    // ORA-02289: sequence does not exist.
    bool isMissingSequence(const QString &code) const override { return code.toInt() == 2289; }
    QString functionCall(const QString &routine, const QStringList &args) const override
    {
        // A call without arguments is the bare name, PKG.F rather than PKG.F(); routineName is the
        // identity here, so nothing else differs from the base.
        return args.isEmpty() ? routine : routine + argList(args);
    }
    QString procedureCall(const QString &routine, const QStringList &args) const override
    {
        // An anonymous PL/SQL block: routine P with arguments (:A) becomes BEGIN P(:A); END;.
        return QStringLiteral("BEGIN ") + functionCall(routine, args) + QStringLiteral("; END;");
    }
    QStringList block(const QStringList &statements) const override
    {
        // Joins the statements into one anonymous block, so X and Y become the single text BEGIN
        // X; Y; END; and the returned list has exactly one element.
        return {QStringLiteral("BEGIN ") + statements.join(QLatin1String("; "))
                + QStringLiteral("; END;")};
    }
    // Empty text tells the caller there is nothing to create.
    QString temporaryTable(const QString &, const QString &) const override { return QString(); }
    bool updateJoinsWithFrom() const override { return false; }
};

// PostgreSQL reaches package routines through a name prefix inside the schema, calls procedures as
// a SELECT of a function, and runs blocks statement by statement.
class PostgreSqlDialect final : public Dialect
{
public:
    Kind kind() const override { return Kind::PostgreSQL; }
    QString dateText(const QString &expr) const override
    {
        return QStringLiteral("TO_CHAR(") + expr + QStringLiteral(", 'DD/MM/YYYY')");
    }
    QString timeText(const QString &expr) const override
    {
        return QStringLiteral("TO_CHAR(") + expr + QStringLiteral(", 'HH24:MI:SS')");
    }
    QString serverDateTimeSelect() const override
    {
        return QStringLiteral("SELECT LOCALTIMESTAMP(0) \"Data\" FROM dual");
    }
    QString currentDate() const override { return QStringLiteral("CURRENT_DATE"); }
    QString databaseUserSelect() const override
    {
        return QStringLiteral("select current_user \"USER\" from dual");
    }
    QString nextValueSelect(const QString &sequence) const override
    {
        // nextval takes the sequence as a text literal; the name is lowered so it matches the
        // folded identifier: Vorna.Seq_X becomes nextval('vorna.seq_x').
        return QStringLiteral("SELECT nextval(") + quotedLiteral(sequence.toLower())
            + QStringLiteral(") SEQUENCIAL FROM dual");
    }
    QString nextValuesSelect(const QString &sequence) const override
    {
        // generate_series gives :QUANTIDADE rows and nextval runs once per row; the cast makes the
        // bound parameter an integer, so 3 yields three rows.
        return QStringLiteral("SELECT nextval(") + quotedLiteral(sequence.toLower())
            + QStringLiteral(") SEQUENCIAL FROM generate_series(1, CAST(:QUANTIDADE AS BIGINT))");
    }
    // Each statement is a round trip to the server, so rows are grouped 200 to a statement.
    int rowsPerStatement() const override { return 200; }
    QString jsonTexts(const QString &placeholder) const override
    {
        // The cast turns the bound text into json, and json_array_elements_text yields one text
        // row per element.
        return QStringLiteral("SELECT json_array_elements_text(CAST(") + placeholder
            + QStringLiteral(" AS json))");
    }
    // Packages become a name prefix inside the schema: VORNA.PKG_VORNA.GET_EMPRESA is
    // vorna.pkg_vorna_get_empresa.
    QString routineName(const QString &routine) const override
    {
        // A name without a dot, such as F, stays as f; SCHEMA.F gives schema.f, since joining a
        // single part adds no underscore.
        const QStringList parts = routine.toLower().split(QLatin1Char('.'));
        if (parts.size() < 2)
            return parts.value(0);
        return parts.first() + QLatin1Char('.') + parts.mid(1).join(QLatin1Char('_'));
    }
    QString procedureCall(const QString &routine, const QStringList &args) const override
    {
        // Goes through the base functionCall, so the name passes routineName and an empty list
        // still ends in (): X.P with (:A) becomes SELECT x.p(:A).
        return QStringLiteral("SELECT ") + functionCall(routine, args);
    }
    // No block syntax is needed: the list comes back unchanged for the caller to run one by one.
    QStringList block(const QStringList &statements) const override { return statements; }
    // undefined_table: nextval() of a relation that is not there; invalid_name: of a name
    // that cannot name one.
    bool isMissingSequence(const QString &code) const override
    {
        return code == QLatin1String("42P01") || code == QLatin1String("42602");
    }
    QString temporaryTable(const QString &name, const QString &columns) const override
    {
        // ON COMMIT DROP ties the table to the transaction; IF NOT EXISTS lets the same statement
        // run again within that transaction without failing.
        return QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + name + QStringLiteral(" (")
            + columns + QStringLiteral(") ON COMMIT DROP");
    }
};

// SQLite emulates sequences with a table, reaches routines registered on the connection under
// flattened names, and takes the write lock at BEGIN.
class SqliteDialect final : public Dialect
{
public:
    Kind kind() const override { return Kind::SQLite; }
    QString dateText(const QString &expr) const override
    {
        // strftime rewrites the stored ISO text as day/month/year.
        return QStringLiteral("strftime('%d/%m/%Y', ") + expr + QLatin1Char(')');
    }
    QString timeText(const QString &expr) const override
    {
        return QStringLiteral("strftime('%H:%M:%S', ") + expr + QLatin1Char(')');
    }
    QString serverDateTimeSelect() const override
    {
        // 'localtime' turns the UTC now into the local time of the machine running the process.
        return QStringLiteral("SELECT datetime('now', 'localtime') \"Data\" FROM dual");
    }
    QString currentDate() const override { return QStringLiteral("date('now', 'localtime')"); }
    QString databaseUserSelect() const override
    {
        // SQLite has no session user; the text calls a function of that name, which must exist on
        // the connection.
        return QStringLiteral("select vorna_usuario() \"USER\" from dual");
    }
    // Sequences are rows of the table VORNA_SEQUENCE in the main database file.
    QString nextValueSelect(const QString &sequence) const override
    {
        // RETURNING hands back the incremented value in the same statement, and the name is
        // upper-cased to match NOME. A name without a row updates nothing and returns no row,
        // which is how a missing sequence shows here.
        return QStringLiteral("UPDATE main.VORNA_SEQUENCE SET VALOR = VALOR + 1 WHERE NOME = ")
            + quotedLiteral(sequence.toUpper()) + QStringLiteral(" RETURNING VALOR SEQUENCIAL");
    }
    // The emulated sequences step by one: a run of values is one update.
    QString nextValuesSelect(const QString &sequence) const override
    {
        // Adding :QUANTIDADE at once and returning the new VALOR gives the last of the run: from
        // 10 with 3 the row says 13, and the values taken are 11, 12 and 13.
        return QStringLiteral(
                   "UPDATE main.VORNA_SEQUENCE SET VALOR = VALOR + :QUANTIDADE WHERE NOME = ")
            + quotedLiteral(sequence.toUpper()) + QStringLiteral(" RETURNING VALOR SEQUENCIAL");
    }
    // Callers receive this single last value instead of one row per value.
    bool nextValuesReturnLast() const override { return true; }
    QString jsonTexts(const QString &placeholder) const override
    {
        // json_each yields one row per array element, in its value column.
        return QStringLiteral("SELECT value FROM json_each(") + placeholder + QLatin1Char(')');
    }
    // Functions registered on the connection cannot carry a schema: the dots become "_".
    QString routineName(const QString &routine) const override
    {
        // Every dot becomes an underscore: VORNA.PKG.F is vorna_pkg_f.
        return routine.toLower().replace(QLatin1Char('.'), QLatin1Char('_'));
    }
    QString procedureCall(const QString &routine, const QStringList &args) const override
    {
        return QStringLiteral("SELECT ") + functionCall(routine, args);
    }
    QStringList block(const QStringList &statements) const override { return statements; }
    // No row locks: a writer takes the database's write lock when it begins, so two writers
    // queue at the start instead of failing when the second one first writes.
    QString rowLockClause() const override { return QString(); }
    // The emulated sequence reports absence as no row, never as an error code.
    bool isMissingSequence(const QString &) const override { return false; }
    // IMMEDIATE takes the write lock when the transaction starts, which the empty rowLockClause
    // relies on.
    QString beginTransactionStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // Created inside the transaction, so a rollback takes it away too.
    QString temporaryTable(const QString &name, const QString &columns) const override
    {
        // IF NOT EXISTS keeps a second call on the same connection from failing.
        return QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + name + QStringLiteral(" (")
            + columns + QLatin1Char(')');
    }
};

} // namespace

// Compares the time text with midnight to pick the date alone or the date and time: a value at
// 14:05:00 reads dd/mm/yyyy 14:05:00, one at midnight dd/mm/yyyy. The || concatenation is accepted
// by all three engines.
QString Dialect::displayedDateTime(const QString &expr) const
{
    return QStringLiteral("CASE WHEN ") + timeText(expr) + QStringLiteral(" = '00:00:00' THEN ")
        + dateText(expr) + QStringLiteral(" ELSE ") + dateText(expr) + QStringLiteral(" || ' ' || ")
        + timeText(expr) + QStringLiteral(" END");
}

QString Dialect::functionCall(const QString &routine, const QStringList &args) const
{
    // The base form always appends the list, so a call without arguments ends in ().
    return routineName(routine) + argList(args);
}

const Dialect &Dialect::forKind(Kind kind)
{
    // Function-local statics are built on first use and then shared, so returning references to
    // them stays valid for the rest of the program.
    static const OracleDialect oracle;
    static const PostgreSqlDialect postgres;
    static const SqliteDialect sqlite;
    switch (kind) {
    case Kind::PostgreSQL:
        return postgres;
    case Kind::SQLite:
        return sqlite;
    case Kind::Oracle:
        break;
    }
    // Kind::Oracle, and any value outside the enum, reaches the Oracle dialect.
    return oracle;
}

const Dialect &Dialect::forDbms(QSqlDriver::DbmsType dbms)
{
    switch (dbms) {
    case QSqlDriver::PostgreSQL:
        return forKind(Kind::PostgreSQL);
    case QSqlDriver::SQLite:
        return forKind(Kind::SQLite);
    default:
        return forKind(Kind::Oracle);
    }
}

} // namespace vorna::db
