#include "import/AcoesLote.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/LotesImportacao.h"

namespace vorna::importacao {

namespace {

const QString MsgCancelamento = QStringLiteral(
    "ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
    "\"Divergentes\". Por favor verifique.");
const QString MsgExclusao =
    QStringLiteral("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e "
                   "\"Divergentes\". Por favor verifique.");

} // namespace

void cancelaLote(db::Database &db, CabecalhoLote &cabecalho)
{
    operacaoDoNucleo([&] {
        // Outlives the transaction, so that a failed delete is rolled back before it is
        // released.
        db::Query apagaRomaneio(db);
        apagaRomaneio.add(QStringLiteral(
            "DELETE FROM VORNA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        // Header and romaneio go together: a failed delete must not leave a cancelled batch
        // pointing nowhere, nor a romaneio that nothing points to.
        db::Transaction transacao(db);
        // The row decides, not the caller's copy: another clerk may have imported it.
        CabecalhoLote cancelado = bloqueiaLote(db, cabecalho);
        if (!loteAberto(cancelado.status)) {
            cabecalho = cancelado;
            throw recusa(MsgCancelamento);
        }
        const QVariant romaneio = cancelado.sequencialRomaneio;
        cancelado.status = StatusCancelado;
        cancelado.sequencialRomaneio = QVariant();
        GravacaoCabecalhoDireta(db).grava(cancelado);
        if (!romaneio.isNull() && !romaneio.toString().trimmed().isEmpty()) {
            apagaRomaneio.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
            apagaRomaneio.exec();
        }
        transacao.commit();
        cabecalho = cancelado;
    });
}

void exigeExclusaoPermitida(const QString &status)
{
    if (!loteAberto(status))
        throw recusa(MsgExclusao);
}

void excluiLote(db::Database &db, CabecalhoLote &cabecalho)
{
    operacaoDoNucleo([&] {
        db::Transaction transacao(db);
        const CabecalhoLote atual = bloqueiaLote(db, cabecalho);
        if (!loteAberto(atual.status))
            cabecalho = atual;
        exigeExclusaoPermitida(atual.status);
        db::Query q(db);
        q.add(QStringLiteral("DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO"))
            .add(QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
        q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto);
        q.exec();
        transacao.commit();
    });
}

} // namespace vorna::importacao
