/*
 * Opens the ERP database under the connection name "host" and lets a db::Database adopt its
 * driver. The destructor undoes both steps in reverse order.
 */
#include "cli/SessaoCli.h"

#include "erp/ErpDatabase.h"

#include <QSqlDatabase>

namespace vorna::cli {

SessaoCli::SessaoCli(const QString &local, const QString &usuario)
{
    const erp::ErpLocation location = erp::ErpLocation::parse(local);
    const QString nomeHost = QString::fromLatin1(NomeConexaoHost);
    try {
        QSqlDatabase host = erp::openErpDatabase(location, nomeHost, usuario);
        mDatabase = std::make_unique<db::Database>();
        mDatabase->adopt(host.driver());
    } catch (...) {
        // On any failure the half-built Database is dropped and the "host" connection is
        // unregistered before the exception is rethrown.
        mDatabase.reset();
        if (QSqlDatabase::contains(nomeHost)) {
            QSqlDatabase::database(nomeHost, false).close();
            QSqlDatabase::removeDatabase(nomeHost);
        }
        throw;
    }
}

SessaoCli::~SessaoCli()
{
    mDatabase.reset();
    const QString nomeHost = QString::fromLatin1(NomeConexaoHost);
    {
        QSqlDatabase host = QSqlDatabase::database(nomeHost, false);
        if (host.isOpen())
            host.close();
    }
    QSqlDatabase::removeDatabase(nomeHost);
}

} // namespace vorna::cli
