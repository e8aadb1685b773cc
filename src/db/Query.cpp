#include "Query.h"

#include "Database.h"
#include "Error.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>

namespace vorna::db {

QString databaseMessage(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}

Query::Query(Database &db) : mDb(db), mQuery(db.connection())
{
    mQuery.setForwardOnly(true);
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
            throw Error(databaseMessage(mQuery.lastError()));
        }
        mPrepared = sql;
    }
    for (auto it = mValues.cbegin(); it != mValues.cend(); ++it)
        mQuery.bindValue(QLatin1Char(':') + it.key(), sqlValue(mDb, it.value()));
    if (!mQuery.exec())
        throw Error(databaseMessage(mQuery.lastError()));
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
