/*
 * Moves a batch header between CabecalhoLote and the current row of a data set. cabecalhoDaLinha
 * reads the row, and atualizaLinha writes a header and commits it locally without saving through a
 * form. GravacaoCabecalhoTela first checks, through linha, that the form's main table is on the
 * same import and in edit; it then writes the header and saves with the form's Grava. gravaStatus
 * rereads the stored header before it changes the status.
 */
#include "telas/GravacaoCabecalhoTela.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "framework/forms/C_DetailGrid5.h"
#include "import/LotesImportacao.h"

namespace vorna::importacao::ui {

namespace {

void escreveCampos(db::DataSet &tabela, const CabecalhoLote &c)
{
    const auto campo = [&](const char *nome, const QVariant &valor) {
        tabela.fieldByName(QString::fromLatin1(nome)).setValue(valor);
    };
    campo("ID_IMPORTACAO_PRODUTO", c.idImportacaoProduto);
    campo("DATA_CRIACAO", c.dataCriacao);
    campo("DATA_IMPORTACAO", c.dataImportacao);
    campo("USUARIO_CRIACAO", c.usuarioCriacao);
    campo("USUARIO_PROCESSAMENTO", c.usuarioProcessamento);
    campo("CODIGO_EMPRESA", c.codigoEmpresa);
    campo("CODIGO_FORNECEDOR", c.codigoFornecedor);
    campo("SEQUENCIAL_ROMANEIO", c.sequencialRomaneio);
    // An empty status or layout is written as null rather than as empty text; numeroDocumento and
    // serie are read from the row but never written.
    campo("STATUS", c.status.isEmpty() ? QVariant() : QVariant(c.status));
    campo("LAYOUT", c.layout.isEmpty() ? QVariant() : QVariant(c.layout));
}

} // namespace

CabecalhoLote cabecalhoDaLinha(const db::DataSet &tabela)
{
    const auto valor = [&](const char *nome) {
        return tabela.fieldByName(QString::fromLatin1(nome)).value();
    };
    CabecalhoLote c;
    c.idImportacaoProduto = valor("ID_IMPORTACAO_PRODUTO").toLongLong();
    c.codigoEmpresa = valor("CODIGO_EMPRESA");
    c.codigoFornecedor = valor("CODIGO_FORNECEDOR");
    // The first character decides, as everywhere on the screens.
    c.status = valor("STATUS").toString().left(1);
    c.layout = valor("LAYOUT").toString();
    c.dataCriacao = valor("DATA_CRIACAO");
    c.usuarioCriacao = valor("USUARIO_CRIACAO");
    c.dataImportacao = valor("DATA_IMPORTACAO");
    c.usuarioProcessamento = valor("USUARIO_PROCESSAMENTO");
    c.sequencialRomaneio = valor("SEQUENCIAL_ROMANEIO");
    c.numeroDocumento = tabela.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asString();
    c.serie = tabela.fieldByName(QStringLiteral("SERIE")).asString();
    return c;
}

void atualizaLinha(db::DataSet &tabela, const CabecalhoLote &cabecalho)
{
    // Only a row that is already stored can be updated this way.
    if (tabela.state() == db::DataSet::State::Insert)
        throw db::Error(QStringLiteral("O lote ainda não foi gravado."));
    const bool editando = tabela.isEditing();
    if (!editando)
        tabela.edit();
    escreveCampos(tabela, cabecalho);
    tabela.post();
    // What was just written is what the database holds: nothing is left to apply.
    tabela.commitUpdates();
    // Puts the row back in edit when the caller had it there, so the caller's edit state is
    // unchanged.
    if (editando)
        tabela.edit();
}

db::DataSet &GravacaoCabecalhoTela::linha(const CabecalhoLote &cabecalho) const
{
    db::DataSet *tabela = mForm.MainTable;
    // The table must be open, on a record and on the import the header names; otherwise the error
    // names the import's id.
    if (!tabela || !tabela->isOpen() || tabela->recNo() < 0
        || tabela->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger()
            != cabecalho.idImportacaoProduto)
        throw db::Error(QStringLiteral("A importação %1 não é o registro em edição.")
                            .arg(cabecalho.idImportacaoProduto));
    if (!tabela->isEditing())
        tabela->edit();
    return *tabela;
}

void GravacaoCabecalhoTela::grava(CabecalhoLote &cabecalho)
{
    db::DataSet &tabela = linha(cabecalho);
    escreveCampos(tabela, cabecalho);
    // escreveCampos leaves the row in edit for Grava to save.
    mForm.Grava();
    // The layout is the one the screen's choice saved.
    cabecalho.layout = tabela.fieldByName(QStringLiteral("LAYOUT")).asString();
}

bool GravacaoCabecalhoTela::gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado)
{
    db::DataSet &tabela = linha(cabecalho);
    // Another session may have moved the batch on: its status wins, as in the direct save.
    const CabecalhoLote atual = carregaCabecalho(*tabela.database(), cabecalho.idImportacaoProduto);
    // When the stored status differs from the one expected, the stored header is copied into the
    // row and its status into the caller's header, and false tells the caller that nothing was
    // saved.
    if (atual.status != statusEsperado) {
        cabecalho.status = atual.status;
        atualizaLinha(tabela, atual);
        return false;
    }
    // Only the status changes on this path.
    tabela.fieldByName(QStringLiteral("STATUS")).setValue(cabecalho.status);
    mForm.Grava();
    return true;
}

} // namespace vorna::importacao::ui
