#include "LotesBench.h"

#include "db/Database.h"
#include "db/Error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorna::bench {

int fornecedorDemo(importacao::PadraoLayout padrao)
{
    using importacao::PadraoLayout;
    return padrao == PadraoLayout::QuelmoraERP || padrao == PadraoLayout::CSV ? 101 : 102;
}

ProcessoMedido ferramenta(const QString &local, QStringList argumentos)
{
    argumentos << QStringLiteral("--db") << local << QStringLiteral("--locale")
               << QStringLiteral("pt_BR") << QStringLiteral("--json");
    ProcessoMedido r = executaMedido(QStringLiteral(VORNA_IMPORTA), argumentos);
    if (!r.ok())
        throw db::Error(QStringLiteral("vorna-importa %1: %2")
                            .arg(argumentos.join(QLatin1Char(' ')),
                                 QString::fromUtf8(r.saidaPadrao + r.erros)));
    return r;
}

void apagaLote(db::Database &db, qint64 lote)
{
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO "
                             "WHERE ID_IMPORTACAO_PRODUTO = :LOTE"));
    q.bindValue(QStringLiteral(":LOTE"), lote);
    if (!q.exec())
        throw db::Error(q.lastError().text());
}

} // namespace vorna::bench
