#pragma once

#include "import/ImportacaoProduto.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// Inserts the file row of a load: its id, batch, name, whole text (UTF-8, one parameter,
// never copied into the statement) and, except for the ERP's own layout, the layout code.
// Throws db::Error.
void insereRegistroArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                           const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao);
// The same insert on SQLite, its statement prepared now on the engine's handle; the function
// returned runs it and touches nothing else, so another thread may run it while the
// connection's owner leaves the connection alone. The statement goes with the function.
std::function<void()> registroArquivoPreparado(db::Database &db, qint64 idArquivo,
                                               const CabecalhoLote &cabecalho, const QString &nome,
                                               const QByteArray &textoUtf8, PadraoLayout padrao);

} // namespace vorna::importacao
