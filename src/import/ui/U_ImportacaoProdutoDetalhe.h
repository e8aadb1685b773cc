#pragma once

#include "C_DetailGrid5.h"

class QComboBox;

namespace vorna::db {
class Database;
}

namespace vorna::framework {
class TDataSource;
}

namespace vorna::importacao::ui {

// Edits one import batch: the list screen's current row, in place.
class TF_ImportacaoProdutoDetalhe : public framework::TF_DetailGrid5
{
    Q_OBJECT

public:
    // `DS_MainTable`: the list screen's data source; the header controls edit its row.
    TF_ImportacaoProdutoDetalhe(db::Database &db, framework::TDataSource &DS_MainTable,
                                QWidget *parent = nullptr);

    QComboBox *cmbPadraoLayout;

    // Sets the controls for a batch in `status` ("P", "D", "I", "C").
    void habilitaControles(QChar status);
    // Fills the company name from the code, or clears both.
    void edtEmpresaExit();

private:
    db::Database &mDb;
    framework::TDataSource &mDS_MainTable;
};

// The one detail screen the list screen makes at its creation.
extern TF_ImportacaoProdutoDetalhe *F_ImportacaoProdutoDetalhe;

} // namespace vorna::importacao::ui
