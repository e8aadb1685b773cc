/*
 * Manages a named QSqlDatabase connection whose driver forwards to a driver that the host has
 * already opened. adopt() registers and opens the connection; release() closes and removes it. The
 * object keeps a list of attached DataSets, so it can close them on request and detach them when
 * it is destroyed. Transaction calls keep mInTransaction up to date, and queries handed to
 * releaseAfterTransaction are held in mRetired until a commit, a rollback or a release clears
 * them.
 */
#include "db/Database.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/ForwardingDriver.h"
#include "db/Query.h"

#include <QSqlError>

namespace vorna::db {

Database::Database(QString connectionName) : mName(std::move(connectionName)) {}

Database::~Database()
{
    // The connection is removed first; afterwards each data set closes and drops its pointer to
    // this object.
    release();
    for (DataSet *dataSet : std::as_const(mDataSets))
        dataSet->forgetDatabase();
}

void Database::adopt(QSqlDriver *hostDriver)
{
    // Adopting again drops any connection adopted before.
    release();
    if (!hostDriver || !hostDriver->isOpen())
        throw Error(QStringLiteral("A conexão do sistema não está aberta."));
    QSqlDatabase db = QSqlDatabase::addDatabase(new ForwardingDriver(hostDriver), mName);
    if (!db.open())
        throw Error(db.lastError().text());
    // mHost and mAdopted are set only after open() succeeds.
    mHost = hostDriver;
    mAdopted = true;
}

void Database::release()
{
    if (!mAdopted)
        return;
    releaseRetired();
    mAdopted = false;
    mHost = nullptr;
    mInTransaction = false;
    {
        QSqlDatabase db = QSqlDatabase::database(mName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(mName);
}

void Database::closeDataSets()
{
    for (DataSet *dataSet : std::as_const(mDataSets))
        dataSet->close();
}

void Database::attach(DataSet *dataSet)
{
    mDataSets.append(dataSet);
}

void Database::detach(DataSet *dataSet)
{
    mDataSets.removeOne(dataSet);
}

QSqlDatabase Database::connection() const
{
    requireAdopted();
    return QSqlDatabase::database(mName, false);
}

const Dialect &Database::dialect() const
{
    requireAdopted();
    return Dialect::forDbms(mHost->dbmsType());
}

QString Database::param(const QString &name) const
{
    for (const QString &line : mParams) {
        // Entries have the form name=value. The name must match exactly, and the first match wins.
        // The split is at the first '=', so "a=b=c" gives "b=c" for "a".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq) == name)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::requireAdopted() const
{
    if (!isAdopted())
        throw Error(QStringLiteral("A base de dados \"%1\" não está conectada.").arg(mName));
}

void Database::startTransaction()
{
    QSqlDatabase db = connection();
    const QString begin = dialect().beginTransactionStatement();
    // A dialect with no begin statement uses the driver's own transaction call.
    if (begin.isEmpty()) {
        if (!db.transaction())
            throw Error(databaseMessage(db.lastError()));
    } else {
        Query(*this).add(begin).exec();
    }
    mInTransaction = true;
}

void Database::commit()
{
    QSqlDatabase db = connection();
    if (!db.commit())
        throw Error(databaseMessage(db.lastError()));
    mInTransaction = false;
    releaseRetired();
}

void Database::rollback()
{
    QSqlDatabase db = connection();
    // The flag and the retired queries are cleared even when the rollback fails, and only then
    // does the failure throw.
    mInTransaction = false;
    const bool ok = db.rollback();
    releaseRetired();
    if (!ok)
        throw Error(databaseMessage(db.lastError()));
}

void Database::releaseAfterTransaction(QSqlQuery query)
{
    // A query is held only while a transaction is open and marked as failed; otherwise it is
    // destroyed when this call returns.
    if (mInTransaction && mTransactionFailed)
        mRetired.push_back(std::move(query));
}

void Database::releaseRetired()
{
    mTransactionFailed = false;
    mRetired.clear();
}

void Database::execBlock(const QStringList &statements, const QVariantMap &values)
{
    // The dialect turns the statements into the texts to run, and each value is offered to every
    // text through bindIfPresent.
    for (const QString &text : dialect().block(statements)) {
        Query q(*this);
        q.add(text);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bindIfPresent(it.key(), it.value());
        q.exec();
    }
}

} // namespace vorna::db
