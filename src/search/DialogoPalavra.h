#pragma once

#include "search/BarraPesquisa.h"
#include "search/DialogoPesquisa.h"

namespace vorna::framework {
class GradeDataSet;
}

namespace vorna::search {

// What the word-search dialogs (the second and fifth generations and the report search)
// share: the search bar and its handlers. Enter in the search box searches and moves to the
// rows, elsewhere it confirms; the search button is enabled while the box holds text.
class DialogoPalavra : public DialogoPesquisa
{
    Q_OBJECT

public:
    BarraPesquisa *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu2;
    QAction *Localizar1;

    // Searches, then the rows take the focus.
    void Localizar1Click();
    // The search button is enabled exactly when the search box is not empty.
    void Word_SearchChange();
    // Sorts the rows by the field of title `Column`, ascending; a search keeps the order and
    // the order keeps the search.
    void DBGrid1TitleClick(int Column);

protected:
    DialogoPalavra(const QString &nome, db::Database *banco, BarraPesquisa::Geracao geracao,
                   int alturaBarra, QWidget *parent);

    // The button that searches, and the control that shows the rows.
    virtual QWidget *botaoPesquisa() const = 0;
    virtual framework::GradeDataSet *linhas() const = 0;

    // Searches the query with the bar's choices, `linhasFinais` after the condition. With
    // `confirmaUnica`, exactly one row found is confirmed at once; otherwise the first row
    // found becomes the current one.
    void localiza(const QStringList &linhasFinais, bool confirmaUnica);

    void enter(QWidget *foco) override;
};

} // namespace vorna::search
