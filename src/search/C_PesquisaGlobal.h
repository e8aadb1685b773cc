#pragma once

#include "search/DialogoPesquisa.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vorna::framework {
class TDBGrid;
}

namespace vorna::search {

// The first generation of the search dialog: the caller sets the statement of Query (with a
// text parameter WordSearch when the search bar is on), ResultField and WordSearch, then
// calls Open. A title click sorts by the column, alternating the direction.
class TF_PesquisaGlobal : public DialogoPesquisa
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(db::Database *banco = nullptr, QWidget *parent = nullptr);

    QFrame *Panel1;
    TSpeedButton *B_Pesquisa;
    QLabel *Label1;
    QLineEdit *Word_Search;
    QRadioButton *RadioConteudo;
    QRadioButton *RadioIniciado;
    QRadioButton *RadioFinalizado;
    framework::TDBGrid *DBGrid1;

    // Position (from 1) of the column Open returns.
    int ResultField = 1;
    bool WordSearch = false;
    // Every column of the row last confirmed.
    QVariantList Results;

    // The value of column ResultField of the confirmed row, or null.
    QVariant Open();
    // Column `index` (from 1) of the row last confirmed; null outside the row.
    QVariant GetResults(int index) const;

    void DBGrid1TitleClick(int Column);
    void B_PesquisaClick();

protected:
    void pesquisa() override { B_PesquisaClick(); }
    void queryCriada() override;
    void FormShow() override;
    void retranslateUi() override;

private:
    void atribuiPalavra();
};

// The statement `texto` sorted by `campo` as the first generation's title click does it:
// rebuilt as one line from its head, its WHERE condition and a new ORDER BY whose direction
// alternates with each click on the same column.
QString ordenaPorPalavrasChave(const QString &texto, const QString &campo);

// Sorts the query `consulta` by `campo` (ordenaPorPalavrasChave) and reopens it; when the
// database refuses the statement, says "Erro no filtro!", puts the previous statement back
// and reopens it, then ends silently.
void ordenaConsulta(db::DataSet &consulta, const QString &campo);

} // namespace vorna::search
