#pragma once

#include "Query.h"

#include <QString>

namespace vorna::importacao {

// Draws values of one sequence with the statement and the failure message of
// ProximoSequencial, but prepared once for a whole file: one fetch per stored item.
class SequenciaBanco
{
public:
    SequenciaBanco(db::Database &db, const QString &nome);
    // Fails as ProximoSequencial does.
    qint64 proximo();

private:
    db::Database &mDb;
    QString mNome;
    db::Query mQuery;
};

} // namespace vorna::importacao
