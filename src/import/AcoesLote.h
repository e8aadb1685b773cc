#pragma once

#include "import/ImportacaoProduto.h"

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// Cancels a batch in "P" or "D": status "C", romaneio number cleared and the romaneio row it
// held deleted, in one transaction under the batch's lock; the status is the row's, not the
// caller's copy. On success `cabecalho` holds the saved values; on a refusal the row as it
// stands; on failure nothing changes. Throws ErroImportacao. The confirmation question is the
// caller's.
void cancelaLote(db::Database &db, CabecalhoLote &cabecalho);

// Refuses (ErroImportacao) deleting a batch whose status is outside "P" and "D"; the one rule
// behind excluiLote and the list screen's delete.
void exigeExclusaoPermitida(const QString &status);

// Deletes a batch in "P" or "D" (its files and items go with the header row), deciding on
// the locked row's status. Throws ErroImportacao. The confirmation question is the caller's.
void excluiLote(db::Database &db, CabecalhoLote &cabecalho);

} // namespace vorna::importacao
