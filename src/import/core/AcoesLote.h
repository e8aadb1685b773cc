#pragma once

#include "ImportacaoProduto.h"
#include "ResultadoImportacao.h"

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// Cancels a batch in "P" or "D": status "C", romaneio number cleared and the romaneio row it
// held deleted, in one transaction under the batch's lock; the status is the row's, not the
// caller's copy. On success `cabecalho` holds the saved values; on a refusal the row as it
// stands; on failure nothing changes. The confirmation question is the caller's.
ResultadoOperacao cancelaLote(db::Database &db, CabecalhoLote &cabecalho);

// Deletes a batch in "P" or "D" (its files and items go with the header row), deciding on
// the locked row's status. The confirmation question is the caller's.
ResultadoOperacao excluiLote(db::Database &db, CabecalhoLote &cabecalho);

} // namespace vorna::importacao
