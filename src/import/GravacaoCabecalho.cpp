/*
 * Saves a batch header row. The direct save rewrites the header columns with one UPDATE keyed by
 * the batch id, inside a transaction. The status save changes STATUS only while the row still
 * holds the expected status, and on a miss reads back what the row holds now. marcaDivergente uses
 * the status save to leave "D" on the batch after a failed load or commit.
 */
#include "import/GravacaoCabecalho.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "import/ErroImportacao.h"

namespace vorna::importacao {

namespace {

QVariant textoOuNulo(const QString &texto)
{
    // An empty status is bound as a typed null QString, so STATUS is stored as NULL rather than as
    // empty text.
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

void executaUpdate(db::Database &db, const CabecalhoLote &cabecalho)
{
    db::Query q(db);
    q.add(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO"));
    q.add(QStringLiteral("SET ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
    q.add(QStringLiteral(",DATA_CRIACAO = :DATA_CRIACAO"));
    q.add(QStringLiteral(",DATA_IMPORTACAO = :DATA_IMPORTACAO"));
    q.add(QStringLiteral(",USUARIO_CRIACAO = :USUARIO_CRIACAO"));
    q.add(QStringLiteral(",USUARIO_PROCESSAMENTO = :USUARIO_PROCESSAMENTO"));
    q.add(QStringLiteral(",CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.add(QStringLiteral(",CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    q.add(QStringLiteral(",SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q.add(QStringLiteral(",STATUS = :STATUS"));
    q.add(QStringLiteral(",LAYOUT = :LAYOUT"));
    q.add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO"));
    q.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto);
    q.bind(QStringLiteral("DATA_CRIACAO"), cabecalho.dataCriacao);
    q.bind(QStringLiteral("DATA_IMPORTACAO"), cabecalho.dataImportacao);
    q.bind(QStringLiteral("USUARIO_CRIACAO"), cabecalho.usuarioCriacao);
    q.bind(QStringLiteral("USUARIO_PROCESSAMENTO"), cabecalho.usuarioProcessamento);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), cabecalho.codigoEmpresa);
    q.bind(QStringLiteral("CODIGO_FORNECEDOR"), cabecalho.codigoFornecedor);
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), cabecalho.sequencialRomaneio);
    q.bind(QStringLiteral("STATUS"), textoOuNulo(cabecalho.status));
    q.bind(QStringLiteral("LAYOUT"), cabecalho.layout);
    q.bind(QStringLiteral("OLD_ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto);
    q.exec();
    // Zero rows means no row has this id: the error is thrown before commit, so the update is
    // never committed.
    if (q.numRowsAffected() == 0)
        throw db::Error(
            QStringLiteral("Importação %1 não encontrada.").arg(cabecalho.idImportacaoProduto));
}

} // namespace

ErroImportacao marcaDivergente(GravacaoCabecalho &gravacao, CabecalhoLote &cabecalho,
                               const QString &statusInicial, const ErroImportacao &erro,
                               const QString &separador)
{
    // Refusals, cancellations and batches that loteAberto does not accept return the error
    // unchanged, and nothing is written.
    if (erro.tipo() == ErroImportacao::Tipo::Recusa
        || erro.tipo() == ErroImportacao::Tipo::Cancelada || !loteAberto(statusInicial))
        return erro;
    QString mensagem = erro.message();
    cabecalho.status = StatusDivergente;
    try {
        // If the row no longer reads statusInicial, no row changes and cabecalho.status is
        // overwritten with the row's current value instead of "D".
        gravacao.gravaStatus(cabecalho, statusInicial);
    } catch (const std::exception &e) {
        // A busy database fails both alike: say it once.
        const QString texto = db::userMessage(e);
        // A mark that fails with the same text as the load is not repeated; any other text is
        // appended after separador, which is "\r" in the import.
        if (texto != mensagem)
            mensagem += separador + texto;
    }
    // The original kind is kept, so callers still tell a failure from an inconsistency.
    return ErroImportacao(erro.tipo(), mensagem);
}

void GravacaoCabecalhoDireta::grava(CabecalhoLote &cabecalho)
{
    // The layout is saved as the screen's choice shows it: a null or unknown code is the
    // first entry's.
    cabecalho.layout = codigoLayoutCabecalho(cabecalho.padrao());
    db::Transaction transacao(mDb);
    executaUpdate(mDb, cabecalho);
    transacao.commit();
}

bool GravacaoCabecalhoDireta::gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado)
{
    return gravaStatusLote(mDb, cabecalho, statusEsperado);
}

bool gravaStatusLote(db::Database &db, CabecalhoLote &cabecalho, const QString &statusEsperado)
{
    db::Transaction transacao(db);
    db::Query q(db);
    q.add(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("SET STATUS = :STATUS"))
        .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"))
        .add(QStringLiteral("AND STATUS = :STATUS_ESPERADO"));
    q.bind(QStringLiteral("STATUS"), cabecalho.status)
        .bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto)
        .bind(QStringLiteral("STATUS_ESPERADO"), statusEsperado);
    q.exec();
    // No changed row means either that the status differs or that the row is gone; the read below
    // tells these apart.
    const bool mudou = q.numRowsAffected() > 0;
    if (!mudou) {
        db::Query atual(db);
        atual.add(QStringLiteral("SELECT STATUS FROM VORNA_VEN.IMPORTACAO_PRODUTO"))
            .add(QStringLiteral("WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"));
        atual.bind(QStringLiteral("ID_IMPORTACAO_PRODUTO"), cabecalho.idImportacaoProduto);
        // Only the first character of the stored status is kept, and a missing row yields an empty
        // status.
        cabecalho.status = atual.first() ? atual.value(0).toString().left(1) : QString();
    }
    // The commit runs whether or not the row changed: a miss is reported by the return value, not
    // by an exception.
    transacao.commit();
    return mudou;
}

} // namespace vorna::importacao
