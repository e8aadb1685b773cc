#pragma once

#include "import/ImportacaoProduto.h"

#include <QByteArray>
#include <QString>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// Inserts the file row of a load: its id, batch, name, whole text (UTF-8, one parameter,
// never copied into the statement) and, except for the ERP's own layout, the layout code.
// Throws db::Error.
void insereRegistroArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                           const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao);

} // namespace vorna::importacao
