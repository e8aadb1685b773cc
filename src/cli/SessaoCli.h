#pragma once

#include "db/Database.h"

#include <QString>

#include <memory>

namespace vorna::cli {

// The tool plays the ERP host: it opens the ERP database as the connection "host" and lets
// the module's "Data_Base" adopt its driver, as the host program does before calling the
// module. The module's connection is released before the host's one closes.
class SessaoCli
{
public:
    SessaoCli(const QString &local, const QString &usuario);
    ~SessaoCli();
    SessaoCli(const SessaoCli &) = delete;
    SessaoCli &operator=(const SessaoCli &) = delete;

    db::Database &database() { return *mDatabase; }

    static constexpr const char *NomeConexaoHost = "host";

private:
    std::unique_ptr<db::Database> mDatabase;
};

} // namespace vorna::cli
