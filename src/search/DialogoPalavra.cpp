/*
 * Ties the word-search bar to the shared search dialog. The constructor copies the bar's controls
 * into the dialog's own members and routes the bar's Localizar action through the event guard. The
 * handlers search the query through the bar and sort by a clicked title. Enter in the search box
 * searches instead of confirming.
 */
#include "search/DialogoPalavra.h"

#include "db/DataSet.h"
#include "framework/forms/GradeDataSet.h"
#include "framework/forms/OrdenacaoTitulo.h"

#include <QLineEdit>

namespace vorna::search {

DialogoPalavra::DialogoPalavra(const QString &nome, db::Database *banco,
                               BarraPesquisa::Geracao geracao, int alturaBarra, QWidget *parent)
    : DialogoPesquisa(nome, banco, parent), Panel1(new BarraPesquisa(geracao, alturaBarra, this))
{
    ComboBox1 = Panel1->ComboBox1;
    ComboBox2 = Panel1->ComboBox2;
    Word_Search = Panel1->Word_Search;
    RadioMaiuscula = Panel1->RadioMaiuscula;
    RadioMinuscula = Panel1->RadioMinuscula;
    RadioIdentico = Panel1->RadioIdentico;
    PopupMenu2 = Panel1->PopupMenu2;
    Localizar1 = Panel1->Localizar1;
    liga(Localizar1, &QAction::triggered, [this] { Localizar1Click(); });
}

void DialogoPalavra::Localizar1Click()
{
    pesquisa();
    linhas()->setFocus();
}

void DialogoPalavra::Word_SearchChange()
{
    botaoPesquisa()->setEnabled(!Word_Search->text().isEmpty());
}

void DialogoPalavra::DBGrid1TitleClick(int Column)
{
    const QList<framework::GradeDataSet::Coluna> &colunas = linhas()->colunas();
    // Title indexes outside the grid's column list are ignored rather than indexing past it.
    if (Column < 0 || Column >= colunas.size())
        return;
    framework::reordena(Query(), colunas[Column].FieldName,
                        framework::RegraMarcadorWhere::SemMarcadorOrderBy);
}

void DialogoPalavra::localiza(const QStringList &linhasFinais, bool confirmaUnica)
{
    db::DataSet &query = Query();
    Panel1->pesquisa(query, linhasFinais);
    // With confirmaUnica, a single row found accepts the dialog at once. An empty result moves no
    // cursor.
    if (confirmaUnica && query.recordCount() == 1)
        B_OKClick();
    else if (!query.isEmpty())
        query.first();
}

void DialogoPalavra::enter(QWidget *foco)
{
    if (foco == Word_Search) {
        Localizar1Click();
        return;
    }
    DialogoPesquisa::enter(foco);
}

} // namespace vorna::search
