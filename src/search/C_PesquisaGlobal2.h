#pragma once

#include "search/DialogoPalavra.h"

#include <QVariant>

namespace vorna::framework {
class TDBGrid;
}

namespace vorna::search {

// The second generation of the search dialog: as TF_PesquisaGlobal5 without a sort column
// at start, with its search button on the search bar, always enabled, and without
// confirming a single row found. ROWID columns get no special treatment.
class TF_PesquisaGlobal2 : public DialogoPalavra
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(db::Database *banco = nullptr, QWidget *parent = nullptr);

    TSpeedButton *B_Pesquisa;
    framework::TDBGrid *DBGrid1;

    int Tag = 0;

    // The value of column `ResultField` (from 1) of the confirmed row, or null.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    void B_PesquisaClick();

protected:
    void pesquisa() override { B_PesquisaClick(); }
    QWidget *botaoPesquisa() const override;
    framework::GradeDataSet *linhas() const override;
    void queryCriada() override;
    void FormShow() override;
    void retranslateUi() override;
};

} // namespace vorna::search
