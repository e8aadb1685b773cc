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
    // Throws vorna::Error "Sequence <name> não existe!" on any failure.
    qint64 proximo();

private:
    QString mNome;
    db::Query mQuery;
};

} // namespace vorna::importacao
