#pragma once

#include "db/Query.h"

#include <QString>

#include <deque>

namespace vorna::importacao {

// Draws values of one sequence with the statement and the failure message of
// ProximoSequencial, prepared once for a whole file or batch. Values reserved in one block
// are handed out first, in increasing order.
class SequenciaBanco
{
public:
    SequenciaBanco(db::Database &db, const QString &nome);
    // Draws the next `quantidade` values in one statement. Fails as ProximoSequencial does.
    void reserva(qint64 quantidade);
    // The next reserved value, or one drawn now. Fails as ProximoSequencial does.
    qint64 proximo();

private:
    db::Database &mDb;
    QString mNome;
    db::Query mQuery;
    std::deque<qint64> mReservados;
};

} // namespace vorna::importacao
