#pragma once

#include "search/DialogoPalavra.h"

#include <QVariant>

namespace vorna::framework {
class TDBGrid;
}

namespace vorna::search {

// The search dialog the screens use: the rows of a caller's statement, narrowed by a word
// compared with a chosen column, sorted by a title click; returns one column of the chosen
// row. Its search text, case option, comparison and B_Localiza's state stay between uses.
class TF_PesquisaGlobal5 : public DialogoPalavra
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(db::Database *banco = nullptr, QWidget *parent = nullptr);

    framework::TDBGrid *DBGrid1;
    TSpeedButton *B_Localiza;
    TSpeedButton *B_Tabela;
    QFrame *ToolButton2;

    // Declared by the form and left unused: the result column travels as Open's argument.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget *TableForm = nullptr;
    // 1 while word search is on.
    int Tag = 0;

    // Shows the rows of `SQL` modally. The value of column `ResultField` (from 1) of the row
    // confirmed, or null when the user cancels or closes the dialog.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField);

    void QueryAfterOpen();
    void B_LocalizaClick();

protected:
    void pesquisa() override { B_LocalizaClick(); }
    QWidget *botaoPesquisa() const override;
    framework::GradeDataSet *linhas() const override;
    void queryCriada() override;
    void FormShow() override;
    void retranslateUi() override;
};

} // namespace vorna::search
