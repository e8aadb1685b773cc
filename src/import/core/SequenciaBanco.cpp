/*
 * Prepares the next-value statement for one sequence once, at construction, and reuses it on every
 * proximo call.
 */
#include "SequenciaBanco.h"

#include "Database.h"
#include "U_VORNA.h"

namespace vorna::importacao {

SequenciaBanco::SequenciaBanco(db::Database &db, const QString &nome)
    : mDb(db), mNome(nome.trimmed()), mQuery(db)
{
    // The statement is built for the trimmed name, which is also the name proximo passes on.
    mQuery.add(db.dialect().nextValueSelect(mNome));
}

qint64 SequenciaBanco::proximo()
{
    return session::valorSequencia(mDb, mQuery, mNome);
}

} // namespace vorna::importacao
