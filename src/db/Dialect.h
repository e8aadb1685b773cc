#pragma once

#include <QSqlDriver>
#include <QString>
#include <QStringList>

namespace vorna::db {

// The few constructs that cannot be written once for Oracle, PostgreSQL and SQLite.
// Every other statement of the module is portable text.
class Dialect
{
public:
    enum class Kind { Oracle, PostgreSQL, SQLite };

    static const Dialect &forKind(Kind kind);
    // Unknown engines fall back to Oracle, the production database.
    static const Dialect &forDbms(QSqlDriver::DbmsType dbms);

    virtual ~Dialect() = default;
    virtual Kind kind() const = 0;

    // Text of the date part ("dd/mm/yyyy") and of the time part ("hh:mm:ss", 24 hours) of a
    // date or date-time expression.
    virtual QString dateText(const QString &expr) const = 0;
    virtual QString timeText(const QString &expr) const = 0;

    // One-row statement whose column "Data" is the server's date and time.
    virtual QString serverDateTimeSelect() const = 0;
    // Expression for the server's current date without time.
    virtual QString currentDate() const = 0;
    // One-row statement whose column "USER" is the session's database user.
    virtual QString databaseUserSelect() const = 0;
    // One-row statement whose column "SEQUENCIAL" is the next value of the sequence.
    virtual QString nextValueSelect(const QString &sequence) const = 0;
    // The next :QUANTIDADE values of a sequence in one statement: one row per value, or, where
    // nextValuesReturnLast(), one row with the last of a run of consecutive values.
    virtual QString nextValuesSelect(const QString &sequence) const = 0;
    virtual bool nextValuesReturnLast() const { return false; }
    // Rows one INSERT (several in its VALUES) or one keyed UPDATE should carry: many where each
    // statement is a round trip to a server, one where the engine has no multi-row VALUES or
    // runs in the process.
    virtual int rowsPerStatement() const { return 1; }
    // A subquery with one row per text of the JSON array bound at `placeholder`: a list of any
    // length travels as one parameter ("x IN (" + jsonTexts(":LISTA") + ")").
    virtual QString jsonTexts(const QString &placeholder) const = 0;
    // Name under which a package routine ("SCHEMA.PACKAGE.ROUTINE" or "SCHEMA.ROUTINE")
    // is reachable from SQL on this engine.
    virtual QString routineName(const QString &routine) const = 0;
    // Text of a date or date-time expression as the grids show it: "dd/mm/yyyy", followed by
    // " hh:mm:ss" unless the time is midnight.
    QString displayedDateTime(const QString &expr) const;
    // Expression calling a function; arguments are SQL expressions (usually ":name").
    virtual QString functionCall(const QString &routine, const QStringList &args = {}) const;
    // Statement calling a procedure.
    virtual QString procedureCall(const QString &routine, const QStringList &args = {}) const = 0;
    // Several statements run as one unit: one text on Oracle, the statements themselves elsewhere.
    virtual QStringList block(const QStringList &statements) const = 0;
    // Clause that makes a select lock the rows it reads until the transaction ends; empty
    // where the transaction itself holds the lock.
    virtual QString rowLockClause() const { return QStringLiteral("FOR UPDATE"); }
    // Whether an engine error code says the sequence asked for does not exist (SQLite
    // answers a missing sequence with no row instead).
    virtual bool isMissingSequence(const QString &nativeCode) const = 0;
    // Statement that starts a transaction, when the driver's own start is not the one wanted.
    virtual QString beginTransactionStatement() const { return QString(); }
    // Statement that makes a temporary table of the transaction exist, given its columns; empty
    // where the installation creates it once (Oracle's global temporary tables).
    virtual QString temporaryTable(const QString &name, const QString &columns) const = 0;
    // Whether an UPDATE may join other tables in a FROM clause; elsewhere a correlated
    // subquery does.
    virtual bool updateJoinsWithFrom() const { return true; }
};

} // namespace vorna::db
