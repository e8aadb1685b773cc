/*
 * Fifth-generation dialog on DialogoPalavra with the Quinta bar: a separator, B_Localiza (disabled
 * at start) and a hidden B_Tabela join the toolbar, above a read-only grid whose last column
 * stretches and whose context menu is PopupMenu1. Open wraps the caller's SQL like the second
 * generation, optionally sorted by OrderField. In word-search style it shows the bar and button
 * and fills the column combo without a ROWID column. QueryAfterOpen rebuilds the grid columns only
 * when the field list changed, sized to their contents and capped at 320. Tag carries the mode
 * from Open to FormShow's choice of focus.
 */
#include "search/C_PesquisaGlobal5.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Identifier.h"
#include "db/StatementMarkers.h"
#include "framework/forms/TDBGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

namespace vorna::search {

namespace {

// Compared with upper-cased names, so "rowid" in any case matches.
const QLatin1String Rowid("ROWID");
constexpr int LarguraMaximaColuna = 320;

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Database *banco, QWidget *parent)
    : DialogoPalavra(QStringLiteral("F_PesquisaGlobal5"), banco, BarraPesquisa::Geracao::Quinta, 54,
                     parent)
{
    ToolButton2 = framework::criaSeparador(QStringLiteral("ToolButton2"), 8, ToolBar2);
    adicionaNaBarra(ToolButton2);
    B_Localiza = new TSpeedButton(QStringLiteral("B_Localiza"), ToolBar2);
    B_Localiza->setGlyph(QStyle::SP_FileDialogContentsView);
    B_Localiza->setEnabled(false);
    adicionaNaBarra(B_Localiza);
    B_Tabela = new TSpeedButton(QStringLiteral("B_Tabela"), ToolBar2);
    B_Tabela->setVisible(false);
    adicionaNaBarra(B_Tabela);

    Panel1->setVisible(false);

    DBGrid1 = new framework::TDBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    QFont titulo = DBGrid1->horizontalHeader()->font();
    titulo.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulo);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    corpo()->addWidget(Panel1);
    corpo()->addWidget(DBGrid1, 1);

    liga(B_Localiza, &QToolButton::clicked, [this] { B_LocalizaClick(); });
    // Every edit of the word goes to Word_SearchChange.
    liga(Word_Search, &QLineEdit::textChanged, [this] { Word_SearchChange(); });
    liga(DBGrid1, &QAbstractItemView::doubleClicked, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &framework::TDBGrid::TitleClick, this,
            [this](int coluna) { executaEvento([&] { DBGrid1TitleClick(coluna); }); });

    resize(540, 438);
    retranslateUi();
}

void TF_PesquisaGlobal5::queryCriada()
{
    DBGrid1->setDataSource(DataSource1());
    Query().setHandler(db::DataSet::Event::AfterOpen, [this](db::DataSet &) { QueryAfterOpen(); });
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    db::DataSet &query = Query();
    query.close();
    QStringList linhas = {QStringLiteral("SELECT * FROM ("), SQL,
                          fechaSubconsulta(query.database()->dialect(), QStringLiteral(")")),
                          db::WhereMarker, db::OrderByMarker};
    // The ORDER BY line goes after the two marker lines; the name is trimmed before quoting, so "
    // NOME " becomes ORDER BY with the quoted NOME.
    if (!OrderField.isEmpty())
        linhas << QStringLiteral("ORDER BY ") + db::quoteIdentifier(OrderField.trimmed());
    query.setSql(linhas);
    query.open();

    if (Style == pgWordSearch) {
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        for (int i = 0; i < query.fieldCount(); ++i)
            ComboBox1->addItem(query.field(i).name());
        // DefaultField is applied before the ROWID item is taken out, so it counts the full field
        // list from 1.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // Only the first ROWID match is removed; the loop stops there.
        for (int i = 0; i < ComboBox1->count(); ++i) {
            if (ComboBox1->itemText(i).toUpper() == Rowid) {
                ComboBox1->removeItem(i);
                break;
            }
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        Tag = 1;
    } else {
        B_Localiza->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        Tag = 0;
    }

    QVariant resultado;
    if (exec() == QDialog::Accepted && query.recNo() >= 0)
        resultado = query.field(ResultField - 1).value();
    query.close();
    return resultado;
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    const db::DataSet &query = Query();
    QList<framework::GradeDataSet::Coluna> colunas;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const QString nome = query.field(i).name();
        // Every field gets a 64-wide column titled with its name; a ROWID column is kept but
        // hidden.
        colunas.append({nome, nome, 64, nome.toUpper() != Rowid});
    }
    // Every search and sort reopens the same columns: keep the widths the user chose.
    bool mesmas = colunas.size() == DBGrid1->colunas().size();
    // Same count and same field names in the same order counts as unchanged: a search reopening
    // the same five fields keeps every width.
    for (int i = 0; mesmas && i < colunas.size(); ++i)
        mesmas = colunas[i].FieldName == DBGrid1->colunas()[i].FieldName;
    if (mesmas)
        return;
    DBGrid1->setColunas(colunas);
    // Sized to contents, then capped: a 500-wide column drops to 320, and an 80-wide one stays 80.
    DBGrid1->resizeColumnsToContents();
    for (int i = 0; i < colunas.size(); ++i)
        DBGrid1->setColumnWidth(i, std::min(DBGrid1->columnWidth(i), LarguraMaximaColuna));
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    // Passes true where TF_PesquisaGlobal2 passes false.
    localiza({}, true);
}

QWidget *TF_PesquisaGlobal5::botaoPesquisa() const
{
    return B_Localiza;
}

framework::GradeDataSet *TF_PesquisaGlobal5::linhas() const
{
    return DBGrid1;
}

void TF_PesquisaGlobal5::FormShow()
{
    // Selecting the kept word lets typing replace it; without word search, focus goes to the grid.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::retranslateUi()
{
    DialogoPesquisa::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
}

} // namespace vorna::search
