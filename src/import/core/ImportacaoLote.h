#pragma once

#include "ImportacaoProduto.h"
#include "ResultadoImportacao.h"

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

class GravacaoCabecalho;
class ObservadorImportacao;

// desmontar_pallet_ler_etq_exp of the company's production parameters; 0 when the company
// has none. Throws vorna::db::Error.
double parametroDesmontarPallet(db::Database &db, double codigoEmpresa);

// Commit of a checked batch into the reception tables, and its reversal. Both work on the
// header as the caller holds it and save it through `gravacao`; on return `cabecalho`
// holds what was saved. Neither throws: the outcome carries the message to show.
class ImportacaoLote
{
public:
    ImportacaoLote(db::Database &db, GravacaoCabecalho &gravacao,
                   ObservadorImportacao *observador = nullptr);

    // Writes the romaneio (once per batch), one reception consistency row per item and
    // the links, and marks the batch "I", all in one transaction. A refusal before the
    // transaction, or because of the batch's status, leaves the batch as it was; any
    // other failure rolls everything back and leaves the batch "D".
    ResultadoOperacao importaProdutos(CabecalhoLote &cabecalho);

    // Removes the romaneio's consistency rows, unlinks the items and puts the batch back
    // to "P", keeping the romaneio for the next commit. Refused while the product
    // reception uses the romaneio. On failure nothing changes.
    ResultadoOperacao desfazImportacao(CabecalhoLote &cabecalho);

private:
    bool possuiItens(const CabecalhoLote &cabecalho);

    db::Database &mDb;
    GravacaoCabecalho &mGravacao;
    ObservadorImportacao *mObservador;
};

} // namespace vorna::importacao
