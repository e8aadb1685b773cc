#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;

namespace vorna::db {

class Database;

// The readable message of a database failure: the server's text, else Qt's.
QString databaseMessage(const QSqlError &error);

// A statement written line by line on "Data_Base", with values bound as named parameters
// (":NAME"; a name may occur more than once). The statement is prepared once and reused
// while its text stays the same, so a loop that only changes values costs one prepare.
// Every failure throws db::Error with the database's message.
class Query
{
public:
    explicit Query(Database &db);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Query &add(const QString &line);
    Query &add(const QStringList &lines);
    void clear();
    QString text() const { return mLines.join(QLatin1Char('\n')); }
    QStringList lines() const { return mLines; }

    // `name` without the colon.
    Query &bind(const QString &name, const QVariant &value);
    // Binds only when the statement names the parameter.
    Query &bindIfPresent(const QString &name, const QVariant &value);

    // Runs a statement that returns rows and positions before the first one.
    void open();
    // Runs any statement.
    void exec();
    // Runs and moves to the first row; false when there is none.
    bool first();
    bool next();
    bool isActive() const { return mQuery.isActive(); }

    // Numbers of NUMERIC columns come without loss (see numberWithoutLoss()).
    QVariant value(const QString &column) const;
    QVariant value(int index) const;
    QSqlRecord record() const { return mQuery.record(); }
    int numRowsAffected() const { return mQuery.numRowsAffected(); }
    void close() { mQuery.finish(); }

private:
    void run();

    Database &mDb;
    QSqlQuery mQuery;
    QStringList mLines;
    QString mPrepared;
    QVariantMap mValues;
    // Per column of the rows, whether the engine reports it as a decimal number.
    QList<bool> mDecimalColumns;
};

// A number as a NUMERIC column holds it, read without loss: a double when the double holds
// it exactly (up to 15 significant digits), else an integer of up to 18 digits, else the exact
// decimal text ("12345678901234567.5"). `value` is the engine's exact text or an integer; any
// other value gives an invalid QVariant.
QVariant numberWithoutLoss(const QVariant &value);

// Whether a value is bound as NULL: a null one, or an empty text. Oracle, the ERP's production
// database, keeps no empty text; every engine and every way of writing follows it, so that the
// same file gives the same rows everywhere.
bool bindsAsNull(const QVariant &value);

// A value as it must reach the engine: NULL for bindsAsNull(). SQLite has no date types: dates and
// date-times are stored as "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" text, the form its own functions
// produce, so that stored values compare and sort alike.
QVariant sqlValue(const Database &db, const QVariant &value);

// Date and time values as SQLite and PostgreSQL return them ("YYYY-MM-DD HH:MM:SS",
// ISO with "T", or native types).
QDateTime toDateTime(const QVariant &value);
QDate toDate(const QVariant &value);

} // namespace vorna::db
