#pragma once

#include <QStringList>

namespace vorna::db {
class DataSet;
}

namespace vorna::importacao::ui {

// The item grid's weight columns: shown with three decimals.
extern const QStringList CamposPesoItens;

// The detail screen's item grid: its statement, bound by the batch's ID_IMPORTACAO_PRODUTO,
// and the types it declares. The grid's columns only: a file of a hundred thousand boxes stays
// light on screen.
void defineItensImportados(db::DataSet &itens);

} // namespace vorna::importacao::ui
