#pragma once

#include "search/PesquisaComum.h"

#include <QFrame>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace vorna::search {

// The search bar of the word-search dialogs: the column, the comparison, the word with its
// own popup menu (Enter searches) and the case option. The dialogs differ in the order of
// the comparisons and of the case options and in what else the bar holds.
class BarraPesquisa : public QFrame
{
    Q_OBJECT

public:
    enum class Geracao { Segunda, Quinta };

    BarraPesquisa(Geracao geracao, int altura, QWidget *parent);

    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QMenu *PopupMenu2;
    QAction *Localizar1;

    // Adds a control at the end of the bar's first row.
    void adiciona(QWidget *controle);

    Caixa caixa() const;
    // The selected column and comparison.
    QString campo() const;
    QString operador() const;
    // Searches `query` with the bar's choices and word; see pesquisaPalavra.
    void pesquisa(db::DataSet &query, const QStringList &linhasFinais = {}) const;

    void retranslateUi();

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace vorna::search
