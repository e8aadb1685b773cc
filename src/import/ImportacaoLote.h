#pragma once

#include "import/ImportacaoProduto.h"
#include "import/TextoLeiaute.h"

#include <QLocale>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

class GravacaoCabecalho;
class ObservadorImportacao;

// desmontar_pallet_ler_etq_exp of the company's production parameters; 0 when the company
// has none. Throws db::Error.
double parametroDesmontarPallet(db::Database &db, double codigoEmpresa);

// Commit of a checked batch into the reception tables, and its reversal. Both work on the
// header as the caller holds it and save it through `gravacao`; on return `cabecalho`
// holds what was saved. Both throw ErroImportacao.
class ImportacaoLote
{
public:
    // `numeros`: the regional format the typed document and series are read in.
    ImportacaoLote(db::Database &db, GravacaoCabecalho &gravacao,
                   ObservadorImportacao *observador = nullptr,
                   QLocale numeros = localeNumerosPadrao());

    // Writes the romaneio (once per batch), one reception consistency row per item and
    // the links, and marks the batch "I", all in one transaction. A refusal (before the
    // transaction, or because of the batch's status) leaves the batch as it was; any other
    // failure rolls everything back and leaves the batch "D" (only when the commit owned its
    // transaction: a caller's transaction is the caller's to end). A cancellation asked
    // through the observer while the items are linked rolls everything back and leaves the
    // status as it was.
    void importaProdutos(CabecalhoLote &cabecalho);

    // Removes the romaneio's consistency rows, unlinks the items and puts the batch back
    // to "P", keeping the romaneio for the next commit. Refused while the product
    // reception uses the romaneio. On failure nothing changes.
    void desfazImportacao(CabecalhoLote &cabecalho);

private:
    bool possuiItens(const CabecalhoLote &cabecalho);
    // Refuses a batch whose status or items (on the locked row) allow no commit.
    void recusaSeNaoImportavel(const CabecalhoLote &cabecalho);
    // Saves the batch as imported with its romaneio, the server's time and the user.
    void marcaImportado(CabecalhoLote &importado, const QVariant &romaneio);

    db::Database &mDb;
    GravacaoCabecalho &mGravacao;
    ObservadorImportacao *mObservador;
    QLocale mNumeros;
};

} // namespace vorna::importacao
