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

// vorna-importa as a user runs it on `local`, in Brazilian Portuguese, answering in JSON; a
// failure stops the benchmark with the tool's own words (vorna::db::Error).
ProcessoMedido ferramenta(const QString &local, QStringList argumentos);

// A measured batch goes, with its files and items, so that the database holds one load.
// Throws vorna::db::Error.
void apagaLote(db::Database &db, qint64 lote);

} // namespace vorna::bench
