#pragma once

#include "ProcessoMedido.h"
#include "import/ImportacaoProduto.h"

#include <QString>
#include <QStringList>

namespace vorna::db {
class Database;
}

namespace vorna::bench {

// The supplier of the demo data that the layout's samples use.
int fornecedorDemo(importacao::PadraoLayout padrao);

// The company of the demo data the benchmarks load into.
constexpr int EmpresaDemo = 1;

// A new batch of the demo company, for the layout's supplier. Throws vorna::db::Error.
importacao::CabecalhoLote criaLoteDemo(db::Database &db, importacao::PadraoLayout padrao);
// Loads the file into the batch in this process, as the tool does, and returns the seconds
// the load took. Throws what the load throws.
double carregaNoProcesso(db::Database &db, importacao::CabecalhoLote &lote,
                         importacao::PadraoLayout padrao, const QString &arquivo);

// Text to standard output at once, in UTF-8: a long run shows its lines as they come.
void escreve(const QString &texto);

// vorna-importa as a user runs it on `local`, in Brazilian Portuguese, answering in JSON; a
// failure stops the benchmark with the tool's own words (vorna::db::Error).
ProcessoMedido ferramenta(const QString &local, QStringList argumentos);

// A measured batch goes, with its files and items, so that the database holds one load.
// Throws vorna::db::Error.
void apagaLote(db::Database &db, qint64 lote);

} // namespace vorna::bench
