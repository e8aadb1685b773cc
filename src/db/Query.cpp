#include "Query.h"

#include "Database.h"
#include "Error.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>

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
    return code.isEmpty() || (numeric && (value & 0xff) == 8);
}

} // namespace

QString databaseMessage(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    const QString text = server.isEmpty() ? error.text().trimmed() : server;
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
}

Query::~Query()
{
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
    if (sql != mPrepared) {
        mQuery.finish();
        if (!mQuery.prepare(sql)) {
            mPrepared.clear();
            mDb.noteFailedStatement();
            throw DatabaseError(databaseMessage(mQuery.lastError()),
                                mQuery.lastError().nativeErrorCode());
        }
        mPrepared = sql;
    }
    for (auto it = mValues.cbegin(); it != mValues.cend(); ++it)
        mQuery.bindValue(QLatin1Char(':') + it.key(), sqlValue(mDb, it.value()));
    if (!mQuery.exec()) {
        mDb.noteFailedStatement();
        throw DatabaseError(databaseMessage(mQuery.lastError()),
                            mQuery.lastError().nativeErrorCode());
    }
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
    run();
    return mQuery.next();
}

bool Query::next()
{
    return mQuery.next();
}

QVariant Query::value(const QString &column) const
{
    const int index = mQuery.record().indexOf(column);
    if (index < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(column));
    return mQuery.value(index);
}

QVariant Query::value(int index) const
{
    return mQuery.value(index);
}

QVariant sqlValue(const Database &db, const QVariant &value)
{
    if (value.isNull() || db.dialect().kind() != Dialect::Kind::SQLite)
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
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
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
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
