#include "SequenciaBanco.h"

#include "Database.h"
#include "Error.h"

namespace vorna::importacao {

SequenciaBanco::SequenciaBanco(db::Database &db, const QString &nome)
    : mNome(nome.trimmed()), mQuery(db)
{
    mQuery.add(db.dialect().nextValueSelect(mNome));
}

qint64 SequenciaBanco::proximo()
{
    const auto falha = [this] {
        return Error(QStringLiteral("Sequence ") + mNome + QStringLiteral(" não existe!"));
    };
    try {
        if (!mQuery.first())
            throw falha();
        bool ok = false;
        const qint64 valor = mQuery.value(0).toLongLong(&ok);
        mQuery.close();
        if (!ok)
            throw falha();
        return valor;
    } catch (const Error &) {
        mQuery.close();
        throw falha();
    }
}

} // namespace vorna::importacao
