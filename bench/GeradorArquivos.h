#pragma once

#include "import/ImportacaoProduto.h"

#include <QString>

namespace vorna::bench {

// Valid supplier files of any size: every line is the first line of the layout's valid
// sample (so the demo data's product and supplier codes hold) with a fresh box number.
// Box numbers run from `primeiraCaixa` upwards; pick a range no stock lot of the demo uses.
// Returns the size of the written file in bytes; throws vorna::db::Error.
qint64 geraArquivo(importacao::PadraoLayout padrao, const QString &pastaAmostras,
                   const QString &destino, int linhas, qint64 primeiraCaixa);

// The valid sample whose first line serves as template.
QString amostraValida(importacao::PadraoLayout padrao);

} // namespace vorna::bench
