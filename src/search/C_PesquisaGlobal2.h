#pragma once

#include "search/BarraPesquisa.h"
#include "search/DialogoPesquisa.h"

#include <QVariant>

namespace vorna::framework {
class TDBGrid;
}

namespace vorna::search {

// The second generation of the search dialog: as TF_PesquisaGlobal5 without a sort column
// at start, with its search button on the search bar, always enabled, and without
// confirming a single row found. ROWID columns get no special treatment.
class TF_PesquisaGlobal2 : public DialogoPesquisa
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(db::Database *banco = nullptr, QWidget *parent = nullptr);

    BarraPesquisa *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu2;
    QAction *Localizar1;
    TSpeedButton *B_Pesquisa;
    framework::TDBGrid *DBGrid1;

    int Tag = 0;

    // The value of column `ResultField` (from 1) of the confirmed row, or null.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    void DBGrid1DblClick();
    void Localizar1Click();
    void DBGrid1TitleClick(int Column);
    void B_PesquisaClick();

protected:
    void pesquisa() override { B_PesquisaClick(); }
    void enter(QWidget *foco) override;
    void queryCriada() override;
    void FormShow() override;
    void retranslateUi() override;
};

} // namespace vorna::search
