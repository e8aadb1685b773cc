/*
 * Builds the batch detail screen. It keeps the database and the list screen's data source by
 * reference, so both must outlive the screen.
 */
#include "U_ImportacaoProdutoDetalhe.h"

#include <QComboBox>

namespace vorna::importacao::ui {

TF_ImportacaoProdutoDetalhe *F_ImportacaoProdutoDetalhe = nullptr;

TF_ImportacaoProdutoDetalhe::TF_ImportacaoProdutoDetalhe(db::Database &db,
                                                         framework::TDataSource &DS_MainTable,
                                                         QWidget *parent)
    : TF_DetailGrid5(parent), cmbPadraoLayout(new QComboBox(areaCliente())), mDb(db),
      mDS_MainTable(DS_MainTable)
{
}

void TF_ImportacaoProdutoDetalhe::habilitaControles(QChar) {}

void TF_ImportacaoProdutoDetalhe::edtEmpresaExit() {}

} // namespace vorna::importacao::ui
