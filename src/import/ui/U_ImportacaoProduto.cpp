/*
 * Builds the batch list screen together with its single detail screen, which edits the list's main
 * data source. The global detail pointer is cleared when the list screen is destroyed.
 */
#include "U_ImportacaoProduto.h"

#include "U_ImportacaoProdutoDetalhe.h"

namespace vorna::importacao::ui {

TF_ImportacaoProduto *F_ImportacaoProduto = nullptr;

TF_ImportacaoProduto::TF_ImportacaoProduto(db::Database &db, QWidget *parent)
    : TF_EntryGrid5(db, parent)
{
    // The detail screen is created with this screen as its Qt parent, so it is deleted together
    // with the list screen.
    F_ImportacaoProdutoDetalhe = new TF_ImportacaoProdutoDetalhe(db, *DS_MainTable, this);
}

TF_ImportacaoProduto::~TF_ImportacaoProduto()
{
    F_ImportacaoProdutoDetalhe = nullptr;
}

} // namespace vorna::importacao::ui
