#pragma once

#include "import/ImportacaoProduto.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// A batch header may be stored only with a company the user may see and a supplier that
// exists: the list screen joins both, so a batch without them could never be seen again.
// Refused with the messages of the detail screen's look-ups. Throws ErroImportacao.
void exigeEmpresaEFornecedor(db::Database &db, const QVariant &codigoEmpresa,
                             const QVariant &codigoFornecedor);

// Creates a batch header the way the list screen inserts a new row: key from
// VORNA_VEN.SQ_IMPORTACAO_PRODUTO, server date and database user of creation, status "P"
// and the layout's code, all ten header columns written in one transaction. Company and
// supplier must exist (refused with the messages of the detail screen's look-ups otherwise).
// Throws ErroImportacao.
CabecalhoLote criaLote(db::Database &db, const QVariant &codigoEmpresa,
                       const QVariant &codigoFornecedor, PadraoLayout padrao);

// Reads the header of a batch. Rows of another process (ORIGEM "R") count as absent. Throws
// ErroImportacao (a refusal when there is no such batch).
CabecalhoLote carregaCabecalho(db::Database &db, qint64 idImportacaoProduto);

// Takes the batch row's lock in the open transaction and reads the row as it stands now,
// keeping the caller's typed document and series: every operation that changes a batch
// decides on this copy, so that two clerks never act on the same status. The lock holds
// until the transaction ends (on SQLite the write transaction itself is the lock).
// Throws ErroImportacao.
CabecalhoLote bloqueiaLote(db::Database &db, const CabecalhoLote &cabecalho);

// Removes one file of the batch with its items: allowed only while the locked row reads "P"
// or "D", and only for a file of this batch. One database block (items, then the file row)
// in one transaction; joins the caller's transaction when one is open. Throws
// ErroImportacao; `cabecalho` holds the row as the removal read it.
void removeArquivo(db::Database &db, CabecalhoLote &cabecalho, qint64 idArquivo);

// Rows of a query as read: upper-case column names and one list of values per row.
struct LinhasLidas
{
    QStringList colunas;
    QList<QVariantList> linhas;
};

// Everything stored for a batch: its header row, its files (their stored text only when
// asked) and its items in key order. Throws ErroImportacao (a refusal for an unknown batch).
struct ConteudoLote
{
    LinhasLidas lote;
    LinhasLidas arquivos;
    LinhasLidas itens;
};
ConteudoLote leConteudoLote(db::Database &db, qint64 idImportacaoProduto, bool comTextoArquivos);

} // namespace vorna::importacao
