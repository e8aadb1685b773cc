#pragma once

#include "db/Dialect.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace vorna::db {

class DataSet;

// The module's connection "Data_Base". It never opens a session of its own in this
// build: it adopts the host's driver, so module and host share one session and one
// transaction context. The host owns its driver: when the host removes its connection, the
// adoption ends and every use fails with a message instead of reaching a freed driver. The
// data sets working on this connection stay usable objects after it is destroyed; they are
// closed and fail to open again.
class Database
{
public:
    static constexpr const char *DefaultName = "Data_Base";

    explicit Database(QString connectionName = QString::fromLatin1(DefaultName));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Adopting again first releases the current adoption. Throws db::Error when the
    // host's driver is missing or closed.
    void adopt(QSqlDriver *hostDriver);
    // Drops the adoption; the host's connection stays open.
    void release();
    // Adopted, and the host's driver still exists.
    bool isAdopted() const { return mAdopted && !mHost.isNull(); }
    // Closes every data set working on this connection, as before a change of session.
    void closeDataSets();
    void attach(DataSet *dataSet);
    void detach(DataSet *dataSet);

    QString connectionName() const { return mName; }
    QSqlDatabase connection() const;
    const Dialect &dialect() const;

    // Session parameters, one "NAME=value" line each, as the host handed them over.
    QStringList params() const { return mParams; }
    void setParams(const QStringList &lines) { mParams = lines; }
    // Value of the first line whose name is `name`; a null string when absent.
    QString param(const QString &name) const;

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return mInTransaction; }

    // Runs several statements as one unit (a single block on Oracle). Each statement gets
    // the values of the parameters it names.
    void execBlock(const QStringList &statements, const QVariantMap &values = {});

    // A statement failed: on PostgreSQL the open transaction is now aborted.
    void noteFailedStatement() { mTransactionFailed = mInTransaction; }
    // Releases a statement, or keeps it until the transaction ends when a failure has
    // aborted it: PostgreSQL refuses to free a statement then.
    void releaseAfterTransaction(QSqlQuery query);

private:
    void requireAdopted() const;
    void releaseRetired();

    QString mName;
    bool mAdopted = false;
    QPointer<QSqlDriver> mHost;
    QStringList mParams;
    QList<DataSet *> mDataSets;
    bool mInTransaction = false;
    bool mTransactionFailed = false;
    std::vector<QSqlQuery> mRetired;
};

} // namespace vorna::db
