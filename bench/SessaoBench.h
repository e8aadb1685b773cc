/*
 * Opens the ERP database under the connection name "host" and lets a db::Database adopt its driver
 * for the session's lifetime. The destructor releases the driver before closing and removing the
 * connection. Because the name is fixed, the bench code opens sessions one after another and never
 * two at once.
 */
#pragma once

#include "db/Database.h"
#include "erp/ErpDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace vorna::bench {

// The tool's way in: the ERP database as "host", adopted by "Data_Base".
class SessaoBench
{
public:
    explicit SessaoBench(const QString &local)
    {
        QSqlDatabase host =
            erp::openErpDatabase(erp::ErpLocation::parse(local), QStringLiteral("host"));
        mDb.adopt(host.driver());
    }
    ~SessaoBench()
    {
        mDb.release();
        QSqlDatabase::database(QStringLiteral("host"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("host"));
    }
    SessaoBench(const SessaoBench &) = delete;
    SessaoBench &operator=(const SessaoBench &) = delete;

    db::Database &db() { return mDb; }

private:
    db::Database mDb;
};

} // namespace vorna::bench
