/*
 * Runs SQL through a forward-only QSqlQuery on the Database's connection. Lines and named values
 * are collected until a run, which prepares again only when the text has changed. Every value
 * passes through sqlValue() on the way in. After each run, the result's record marks which columns
 * are decimals, so value(int) can turn their exact text into numbers. Each failure calls
 * Database::noteFailedStatement() and throws DatabaseError, worded by databaseMessage(). The free
 * functions after Query shape values both before binding and after reading.
 */
#include "db/Query.h"

#include "db/Database.h"
#include "db/Error.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>

namespace vorna::db {

namespace {

bool isDatabaseBusy(const QSqlError &error)
{
    // SQLite's fixed text for SQLITE_BUSY; the driver drops the code when COMMIT fails, so
    // the text decides, and a code, when there is one, must agree (busy or an extended busy).
    if (!error.databaseText().contains(QLatin1String("database is locked")))
        return false;
    const QString code = error.nativeErrorCode();
    bool numeric = false;
    const int value = code.toInt(&numeric);
    // Extended codes keep the primary code in the low byte, e.g. 261 & 0xff = 5; an empty code
    // counts as busy because the text already matched.
    return code.isEmpty() || (numeric && (value & 0xff) == 5);
}

bool isReadOnly(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // PostgreSQL's read_only_sql_transaction and Oracle's ORA-16000.
    if (code == QLatin1String("25006") || code == QLatin1String("16000"))
        return true;
    // SQLITE_READONLY or one of its extended codes, with SQLite's fixed text.
    if (!error.databaseText().contains(QLatin1String("readonly database")))
        return false;
    bool numeric = false;
    const int value = code.toInt(&numeric);
    // Same low-byte test for the read-only code, e.g. 264 & 0xff = 8.
    return code.isEmpty() || (numeric && (value & 0xff) == 8);
}

} // namespace

QString databaseMessage(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    const QString text = server.isEmpty() ? error.text().trimmed() : server;
    // The busy check comes before the read-only check.
    if (isDatabaseBusy(error))
        return databaseBusyMessage(text);
    if (isReadOnly(error))
        return QStringLiteral("O banco de dados está disponível somente para leitura; nada foi "
                              "gravado. (%1)")
            .arg(text);
    return text;
}

Query::Query(Database &db) : mDb(db), mQuery(db.connection())
{
    mQuery.setForwardOnly(true);
    // PostgreSQL's NUMERIC as its exact text, never as a double that drops digits.
    mQuery.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query::~Query()
{
    // Only a query that has prepared something hands its QSqlQuery, moved, to the Database instead
    // of destroying it with this object.
    if (!mPrepared.isEmpty())
        mDb.releaseAfterTransaction(std::move(mQuery));
}

Query &Query::add(const QString &line)
{
    mLines.append(line);
    return *this;
}

Query &Query::add(const QStringList &lines)
{
    mLines.append(lines);
    return *this;
}

void Query::clear()
{
    // mPrepared is kept, so a rebuilt text identical to the old one reuses the prepared statement.
    mLines.clear();
    mValues.clear();
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    mValues.insert(name, value);
    return *this;
}

Query &Query::bindIfPresent(const QString &name, const QVariant &value)
{
    // The word boundary keeps name ID from matching ":ID_ITEM", and case is ignored, so ":id"
    // matches name ID.
    const QRegularExpression placeholder(QLatin1Char(':') + QRegularExpression::escape(name)
                                             + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (text().contains(placeholder))
        bind(name, value);
    return *this;
}

void Query::run()
{
    const QString sql = text();
    // finish() drops any pending rows before the statement is prepared again.
    if (sql != mPrepared) {
        mQuery.finish();
        if (!mQuery.prepare(sql)) {
            // Forgotten so the next run prepares anew instead of reusing a statement that failed.
            mPrepared.clear();
            mDb.noteFailedStatement();
            throw DatabaseError(databaseMessage(mQuery.lastError()),
                                mQuery.lastError().nativeErrorCode());
        }
        mPrepared = sql;
    }
    // Every stored value is bound again on each run; a value stays in mValues until clear() or a
    // new bind of the same name.
    for (auto it = mValues.cbegin(); it != mValues.cend(); ++it)
        mQuery.bindValue(QLatin1Char(':') + it.key(), sqlValue(mDb, it.value()));
    if (!mQuery.exec()) {
        mDb.noteFailedStatement();
        throw DatabaseError(databaseMessage(mQuery.lastError()),
                            mQuery.lastError().nativeErrorCode());
    }
    // Rebuilt after each run, from the types the engine reports for this result.
    const QSqlRecord columns = mQuery.record();
    mDecimalColumns.clear();
    for (int i = 0; i < columns.count(); ++i)
        mDecimalColumns.append(columns.field(i).metaType().id() == QMetaType::Double);
}

void Query::open()
{
    run();
}

void Query::exec()
{
    run();
}

bool Query::first()
{
    // Executes again each call, so first() restarts the statement rather than rewinding.
    run();
    return mQuery.next();
}

bool Query::next()
{
    return mQuery.next();
}

QVariant Query::value(const QString &column) const
{
    // Looked up by name in the current record; this path returns the raw value without the decimal
    // conversion.
    const int index = mQuery.record().indexOf(column);
    if (index < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(column));
    return mQuery.value(index);
}

QVariant Query::value(int index) const
{
    const QVariant value = mQuery.value(index);
    if (value.metaType().id() != QMetaType::QString)
        return value;
    // PostgreSQL gives NUMERIC as exact text under the high precision policy.
    if (mDecimalColumns.value(index)) {
        const QVariant number = numberWithoutLoss(value);
        // An invalid result means the text was not a plain decimal, and the text is returned as
        // read.
        if (number.isValid())
            return number;
    }
    return value;
}

QVariant numberWithoutLoss(const QVariant &value)
{
    // Beyond 2^53 a double skips integers.
    constexpr qlonglong ExactInDouble = 1LL << 53;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qlonglong integer = value.toLongLong();
        // E.g. 9007199254740993 (2^53 + 1) stays an integer, while 9007199254740992 becomes a
        // double.
        if (integer > ExactInDouble || integer < -ExactInDouble)
            return integer;
        return double(integer);
    }
    case QMetaType::QString:
        break;
    default:
        return QVariant();
    }
    const QString text = value.toString();
    QStringView digits(text);
    // The sign is dropped only for the digit checks; text, with its sign, is what gets converted.
    if (digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QStringView whole = point < 0 ? digits : digits.left(point);
    QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);
    const auto allDigits = [](QStringView v) {
        for (QChar c : v) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    // Rejects an empty whole part (".5"), exponents, signs other than a leading minus, and blanks;
    // "5." passes.
    if (whole.isEmpty() || !allDigits(whole) || !allDigits(fraction))
        return QVariant();
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    // Leading zeros of the whole part and trailing zeros of the fraction do not count:
    // "-0012.3400" gives whole "12" and fraction "34", 4 digits, hence the double -12.34.
    const qsizetype significant =
        (whole == QLatin1String("0") ? 0 : whole.size()) + fraction.size();
    // Zeros leading the fraction still count: "0.000123" counts 6, which only errs toward keeping
    // text.
    if (significant <= 15)
        return text.toDouble();
    // With no point, indexOf() gives -1 and left(-1) keeps the whole text; "12345678901234567.00"
    // becomes the integer 12345678901234567.
    if (fraction.isEmpty() && whole.size() <= 18)
        return text.left(text.indexOf(QLatin1Char('.'))).toLongLong();
    // 16 or more significant digits that fit no integer, e.g. "12345678901234567.5", stay exact
    // text.
    return text;
}

bool bindsAsNull(const QVariant &value)
{
    return value.isNull()
        || (value.metaType().id() == QMetaType::QString
            && static_cast<const QString *>(value.constData())->isEmpty());
}

QVariant sqlValue(const Database &db, const QVariant &value)
{
    if (bindsAsNull(value))
        return QVariant(value.metaType());
    if (db.dialect().kind() != Dialect::Kind::SQLite)
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Seconds only: milliseconds and zone are not written.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value;
    }
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString text = value.toString().trimmed();
    // The space at index 10 of "YYYY-MM-DD HH:MM:SS" becomes 'T' so the ISO parsers accept it.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        // Last resort: the first ten characters as a date at the start of its day; otherwise the
        // result stays invalid, and toDate() then gives an invalid date.
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

QDate toDate(const QVariant &value)
{
    return toDateTime(value).date();
}

} // namespace vorna::db
