/*
 * Hands a host QSqlDriver's work to that driver, which is held in a QPointer and so becomes null
 * once the host is destroyed. Results are created by the host's driver, so statements made through
 * this driver run on the host's session. open() connects nothing and only mirrors whether the host
 * is open. Transactions go through forward(), which copies the host's last error. Without a host,
 * each call gives false, null or an empty value.
 */
#include "db/ForwardingDriver.h"

#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QVariant>

namespace vorna::db {

ForwardingDriver::ForwardingDriver(QSqlDriver *host) : mHost(host) {}

bool ForwardingDriver::hasFeature(DriverFeature feature) const
{
    return mHost && mHost->hasFeature(feature);
}

bool ForwardingDriver::open(const QString &, const QString &, const QString &, const QString &, int,
                            const QString &)
{
    // The connection arguments are ignored: this driver counts as open exactly when the host is,
    // and a closed host is reported as a connection error.
    const bool ok = mHost && mHost->isOpen();
    setOpen(ok);
    setOpenError(!ok);
    if (!ok)
        setLastError(QSqlError(QStringLiteral("A conexão do sistema não está aberta."), {},
                               QSqlError::ConnectionError));
    return ok;
}

void ForwardingDriver::close()
{
    // Only this driver's own flags change; the host's connection stays as it is.
    setOpen(false);
    setOpenError(false);
}

QSqlResult *ForwardingDriver::createResult() const
{
    // Null once the host is gone, so no result is made without a session behind it.
    return mHost ? mHost->createResult() : nullptr;
}

bool ForwardingDriver::forward(bool (QSqlDriver::*call)())
{
    if (!mHost)
        return false;
    // The host's error is copied after every call, success included, so this driver never keeps an
    // error older than the host's.
    const bool ok = (mHost->*call)();
    setLastError(mHost->lastError());
    return ok;
}

bool ForwardingDriver::beginTransaction()
{
    return forward(&QSqlDriver::beginTransaction);
}

bool ForwardingDriver::commitTransaction()
{
    return forward(&QSqlDriver::commitTransaction);
}

bool ForwardingDriver::rollbackTransaction()
{
    return forward(&QSqlDriver::rollbackTransaction);
}

QStringList ForwardingDriver::tables(QSql::TableType type) const
{
    return mHost ? mHost->tables(type) : QStringList();
}

QSqlIndex ForwardingDriver::primaryIndex(const QString &tableName) const
{
    return mHost ? mHost->primaryIndex(tableName) : QSqlIndex();
}

QSqlRecord ForwardingDriver::record(const QString &tableName) const
{
    return mHost ? mHost->record(tableName) : QSqlRecord();
}

QString ForwardingDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    // Without a host, the base driver's generic formatting is used.
    return mHost ? mHost->formatValue(field, trimStrings)
                 : QSqlDriver::formatValue(field, trimStrings);
}

QString ForwardingDriver::escapeIdentifier(const QString &identifier, IdentifierType type) const
{
    // Without a host, the name comes back unescaped.
    return mHost ? mHost->escapeIdentifier(identifier, type) : identifier;
}

QVariant ForwardingDriver::handle() const
{
    return mHost ? mHost->handle() : QVariant();
}

} // namespace vorna::db
