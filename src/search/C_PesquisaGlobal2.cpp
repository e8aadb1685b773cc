/*
 * Second-generation dialog on DialogoPalavra with the Segunda bar: a search button appended to the
 * bar's first row above a read-only grid with bold titles. Open wraps the caller's SQL as a
 * subquery followed by the WHERE and ORDER BY marker lines, opens it and, in word-search style,
 * fills the column combo from the fields and preselects the default column and comparison. The
 * dialog runs modally, returns one column of the chosen row, and closes the query afterwards.
 * botaoPesquisa and linhas give the base class this button and this grid.
 */
#include "search/C_PesquisaGlobal2.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/StatementMarkers.h"
#include "framework/forms/TDBGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>

namespace vorna::search {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Database *banco, QWidget *parent)
    : DialogoPalavra(QStringLiteral("F_PesquisaGlobal2"), banco, BarraPesquisa::Geracao::Segunda,
                     51, parent)
{
    // Hidden until Open shows it in word-search style.
    Panel1->setVisible(false);
    B_Pesquisa = new TSpeedButton(QStringLiteral("B_Pesquisa"), Panel1);
    B_Pesquisa->setGlyph(QStyle::SP_FileDialogContentsView);
    // At least 75 wide; wider where the caption needs it.
    B_Pesquisa->setFixedHeight(22);
    B_Pesquisa->setMinimumWidth(75);
    B_Pesquisa->setMaximumWidth(QWIDGETSIZE_MAX);
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Panel1->adiciona(B_Pesquisa);

    DBGrid1 = new framework::TDBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    QFont titulo = DBGrid1->horizontalHeader()->font();
    titulo.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulo);
    corpo()->addWidget(Panel1);
    corpo()->addWidget(DBGrid1, 1);

    liga(B_Pesquisa, &QToolButton::clicked, [this] { B_PesquisaClick(); });
    liga(DBGrid1, &QAbstractItemView::doubleClicked, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &framework::TDBGrid::TitleClick, this,
            [this](int coluna) { executaEvento([&] { DBGrid1TitleClick(coluna); }); });
    resize(705, 440);
    retranslateUi();
}

void TF_PesquisaGlobal2::queryCriada()
{
    DBGrid1->setDataSource(DataSource1());
    // After every open the grid gets one visible column per field, 120 wide.
    Query().setHandler(db::DataSet::Event::AfterOpen, [this](db::DataSet &q) {
        QList<framework::GradeDataSet::Coluna> colunas;
        for (int i = 0; i < q.fieldCount(); ++i)
            colunas.append({q.field(i).name(), q.field(i).name(), 120, true});
        DBGrid1->setColunas(colunas);
    });
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    db::DataSet &query = Query();
    query.close();
    // The closing line depends on the database dialect, so it is asked of fechaSubconsulta.
    query.setSql({QStringLiteral("SELECT * FROM ("), SQL,
                  fechaSubconsulta(query.database()->dialect(), QStringLiteral(")")),
                  db::WhereMarker, db::OrderByMarker});
    query.open();

    const bool comPesquisa = Style == pgWordSearch;
    Panel1->setVisible(comPesquisa);
    Pesquisar1->setEnabled(comPesquisa);
    // Tag records the mode: 1 with word search, 0 without.
    Tag = comPesquisa ? 1 : 0;
    if (comPesquisa) {
        ComboBox1->clear();
        for (int i = 0; i < query.fieldCount(); ++i)
            ComboBox1->addItem(query.field(i).name());
        // DefaultField and DefaultOperator count from 1; with the Segunda order, a DefaultOperator
        // of 1 selects "Contendo".
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());

    QVariant resultado;
    // A null QVariant unless the dialog is accepted with a current row; ResultField 1 reads field
    // 0.
    if (exec() == QDialog::Accepted && query.recNo() >= 0)
        resultado = query.field(ResultField - 1).value();
    // The query is closed after every use, whatever the answer.
    query.close();
    return resultado;
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    // No extra lines, and false where TF_PesquisaGlobal5 passes true to localiza.
    localiza({}, false);
}

QWidget *TF_PesquisaGlobal2::botaoPesquisa() const
{
    return B_Pesquisa;
}

framework::GradeDataSet *TF_PesquisaGlobal2::linhas() const
{
    return DBGrid1;
}

void TF_PesquisaGlobal2::FormShow()
{
    // Focus goes to the box only when it can take it: hidden while the bar is off.
    if (Word_Search->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    DialogoPesquisa::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
}

} // namespace vorna::search
