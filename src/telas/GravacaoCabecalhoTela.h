#pragma once

#include "import/GravacaoCabecalho.h"

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {
class TF_DetailGrid5;
}

namespace vorna::importacao::ui {

// The batch header held by the current row of the list screen's MainTable, with the typed
// document and series of that row.
CabecalhoLote cabecalhoDaLinha(const db::DataSet &tabela);

// Puts the header as the database holds it into the current row without leaving a pending
// change, so that the screens show what a core operation left. The row keeps its state
// (edit stays edit) and its document and series. Not for a row still being inserted.
void atualizaLinha(db::DataSet &tabela, const CabecalhoLote &cabecalho);

// Saves a header through the detail screen's row: the row takes the values and the screen's
// Grava posts, applies and commits it (joining a transaction that is already open).
class GravacaoCabecalhoTela final : public GravacaoCabecalho
{
public:
    explicit GravacaoCabecalhoTela(framework::TF_DetailGrid5 &form) : mForm(form) {}

    void grava(CabecalhoLote &cabecalho) override;
    bool gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado) override;

private:
    db::DataSet &linha(const CabecalhoLote &cabecalho) const;

    framework::TF_DetailGrid5 &mForm;
};

} // namespace vorna::importacao::ui
