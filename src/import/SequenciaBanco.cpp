/*
 * Hands out values of one database sequence, either from a block fetched in one statement by
 * reserva or one at a time through the next-value query the constructor prepares. Reserved values
 * wait in a deque and are consumed from the front before proximo draws anything new. Every failure
 * to get a usable value is reported as sequenciaInexistente, except database errors that are not a
 * missing sequence.
 */
#include "import/SequenciaBanco.h"

#include "db/Database.h"
#include "db/Error.h"
#include "session/U_VORNA.h"

#include <algorithm>
#include <vector>

namespace vorna::importacao {

SequenciaBanco::SequenciaBanco(db::Database &db, const QString &nome)
    : mDb(db), mNome(nome.trimmed()), mQuery(db)
{
    mQuery.add(db.dialect().nextValueSelect(mNome));
}

void SequenciaBanco::reserva(qint64 quantidade)
{
    // A zero or negative quantity reserves nothing and runs no statement.
    if (quantidade <= 0)
        return;
    const db::Dialect &dialeto = mDb.dialect();
    db::Query q(mDb);
    q.add(dialeto.nextValuesSelect(mNome));
    q.bind(QStringLiteral("QUANTIDADE"), quantidade);
    std::vector<qint64> valores;
    try {
        q.open();
        while (q.next()) {
            bool ok = false;
            valores.push_back(q.value(0).toLongLong(&ok));
            // A value that does not convert to an integer is reported as a missing sequence, not
            // as a conversion error.
            if (!ok)
                throw session::sequenciaInexistente(mNome);
        }
        q.close();
    } catch (const db::DatabaseError &e) {
        // The cursor is closed before the error is translated or rethrown.
        q.close();
        // Only a missing sequence is said to be missing.
        if (dialeto.isMissingSequence(e.nativeCode()))
            throw session::sequenciaInexistente(mNome);
        throw;
    }
    // Some dialects return only the last value of the block, and the block is rebuilt from it.
    // With quantidade 3 and a returned 12, the values 10, 11 and 12 are queued.
    if (dialeto.nextValuesReturnLast()) {
        if (valores.size() != 1)
            throw session::sequenciaInexistente(mNome);
        for (qint64 v = valores.front() - quantidade + 1; v <= valores.front(); ++v)
            mReservados.push_back(v);
        return;
    }
    // Otherwise there is one row per value, and a count other than quantidade counts as a failure.
    // Sorting makes the values come out in increasing order.
    if (qint64(valores.size()) != quantidade)
        throw session::sequenciaInexistente(mNome);
    std::sort(valores.begin(), valores.end());
    mReservados.insert(mReservados.end(), valores.begin(), valores.end());
}

qint64 SequenciaBanco::proximo()
{
    if (!mReservados.empty()) {
        const qint64 valor = mReservados.front();
        mReservados.pop_front();
        return valor;
    }
    // Only when the queue is empty does a value come from the prepared single-value query.
    return session::valorSequencia(mDb, mQuery, mNome);
}

} // namespace vorna::importacao
