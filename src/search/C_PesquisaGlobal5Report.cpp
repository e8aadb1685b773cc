/*
 * Report search dialog driven by parametrosPesquisa: the caller fills it and calls Open, which
 * always resets it on the way out. The query wraps the caller's SQL as subquery T with the marker
 * lines and caches edits, so the selection ticks live only in memory. An active flag column, given
 * or detected as ATIVO, filters rows through the two checkboxes with one extra WHERE line and
 * paints inactive rows red. With multiple selection, grid column 0 shows the SEL field, ticked
 * through the delegate, a double click or the three bulk buttons, and the result is one column of
 * each ticked row; otherwise it is every column of one row as text. FormShow runs the first
 * search, and its failure ends Open with no result.
 */
#include "search/C_PesquisaGlobal5Report.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/Database.h"
#include "db/Identifier.h"
#include "db/StatementMarkers.h"
#include "frame/ServicoMensagens.h"
#include "framework/forms/GradeSuite.h"
#include "search/DelegadoSelecao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

namespace vorna::search {

namespace {

// Field the caller's statement must hold in multiple-selection mode; it is read and written as 0
// or 1.
const QLatin1String CampoSelecao("SEL");
const QLatin1String PalavraAtivo("ATIVO");
// Set for the inactive group too, so the selection keeps its colours when the grid loses focus.
const QColor AzulFoco(10, 36, 106);
constexpr int LarguraTick = 41;
constexpr int LarguraMinimaPrimeira = 50;

// Icon-only 30x26 buttons for the bulk tick actions.
TSpeedButton *botaoMarca(const QString &nome, QStyle::StandardPixmap icone, QWidget *pai)
{
    auto *b = new TSpeedButton(nome, pai);
    b->setGlyph(icone);
    b->setFixedSize(30, 26);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(16, 16));
    return b;
}

// A null value becomes an empty string.
QString texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(db::Database *banco, QWidget *parent)
    : DialogoPalavra(QStringLiteral("F_PesquisaGlobal5Report"), banco,
                     BarraPesquisa::Geracao::Quinta, 57, parent)
{
    B_Localiza = new TSpeedButton(QStringLiteral("B_Localiza"), ToolBar2);
    B_Localiza->setGlyph(QStyle::SP_FileDialogContentsView);
    B_Localiza->setEnabled(false);
    adicionaNaBarra(framework::criaSeparador(QStringLiteral("ToolButton2"), 8, ToolBar2));
    adicionaNaBarra(B_Localiza);
    B_Tabela = new TSpeedButton(QStringLiteral("B_Tabela"), ToolBar2);
    B_Tabela->setVisible(false);
    adicionaNaBarra(B_Tabela);

    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    // Actives only is the starting filter; FormShow sets the same state again before each search.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto *ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(0, 0, 0, 0);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    // The active and inactive checkboxes go at the end of the bar's first row.
    Panel1->adiciona(pnlAtivo);

    cxGrid1DBTableView1 =
        new framework::TcxGridDBTableView(QStringLiteral("cxGrid1DBTableView1"), this);
    QPalette paleta = cxGrid1DBTableView1->palette();
    paleta.setColor(QPalette::Highlight, AzulFoco);
    paleta.setColor(QPalette::HighlightedText, Qt::white);
    paleta.setColor(QPalette::Inactive, QPalette::Highlight, AzulFoco);
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    cxGrid1DBTableView1->setPalette(paleta);
    // Called by the delegate with a row: makes it current, and a SEL of 1 becomes 0 while any
    // other value becomes 1, posted to the cache.
    mDelegado = new DelegadoSelecao(
        [this](int linha) {
            db::DataSet &q = Query();
            q.moveTo(linha);
            q.edit();
            db::Field &sel = q.fieldByName(CampoSelecao);
            sel.setValue(sel.asInteger() == 1 ? 0 : 1);
            q.post();
        },
        this);
    cxGrid1DBTableView1->setItemDelegate(mDelegado);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    b_SelecionarTodos = botaoMarca(QStringLiteral("b_SelecionarTodos"), QStyle::SP_DialogYesButton,
                                   pnlMultiplasSelecao);
    b_DesmarcarTodos = botaoMarca(QStringLiteral("b_DesmarcarTodos"), QStyle::SP_DialogNoButton,
                                  pnlMultiplasSelecao);
    b_InverterSelecao = botaoMarca(QStringLiteral("b_InverterSelecao"), QStyle::SP_BrowserReload,
                                   pnlMultiplasSelecao);
    auto *faixa = new QHBoxLayout(pnlMultiplasSelecao);
    faixa->setContentsMargins(4, 2, 4, 2);
    faixa->addWidget(b_SelecionarTodos);
    faixa->addWidget(b_DesmarcarTodos);
    faixa->addWidget(b_InverterSelecao);
    faixa->addStretch();

    corpo()->addWidget(Panel1);
    corpo()->addWidget(cxGrid1DBTableView1, 1);
    corpo()->addWidget(pnlMultiplasSelecao);

    liga(B_Localiza, &QToolButton::clicked, [this] { B_LocalizaClick(); });
    liga(Word_Search, &QLineEdit::textChanged, [this] { Word_SearchChange(); });
    liga(chkAtivos, &QCheckBox::clicked, [this] { chkAtivosClick(); });
    liga(chkInativos, &QCheckBox::clicked, [this] { chkInativosClick(); });
    liga(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked,
         [this] { cxGrid1DBTableView1DblClick(); });
    liga(b_SelecionarTodos, &QToolButton::clicked, [this] { b_SelecionarTodosClick(); });
    liga(b_DesmarcarTodos, &QToolButton::clicked, [this] { b_DesmarcarTodosClick(); });
    liga(b_InverterSelecao, &QToolButton::clicked, [this] { b_InverterSelecaoClick(); });

    resize(526, 380);
    retranslateUi();
    // Starts with default parameters, the same state the reset at the end of Open restores.
    FormCreate();
}

void TF_PesquisaGlobal5Report::FormCreate()
{
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::queryCriada()
{
    db::DataSet &q = Query();
    // Ticks live in memory only: nothing is ever written back.
    q.setCachedUpdates(true);
    // An empty update statement, with cached updates on, keeps the ticks in memory.
    q.setUpdateSql(db::UpdateSql());
    cxGrid1DBTableView1->setDataSource(DataSource1());
    // The cast assumes setDataSource gave the grid a DataSetModel.
    auto *modelo = qobject_cast<db::DataSetModel *>(cxGrid1DBTableView1->model());
    // Inactive rows stand out in red while the flag filters the rows.
    modelo->setForegroundRule([this](const db::DataSet &dados, int linha) {
        // With the flag filter on and the field found, rows whose flag reads "1" are black and all
        // others red; with the filter off every row is black.
        const db::Field *ativo = filtraAtivo() ? dados.findField(parametrosPesquisa.nomeCampoAtivo)
                                               : nullptr;
        if (!ativo || dados.value(linha, ativo->index()).toString() == QLatin1String("1"))
            return QColor(Qt::black);
        return QColor(Qt::red);
    });
}

QStringList TF_PesquisaGlobal5Report::instrucaoBase() const
{
    // Aliasing the subquery as T; the markers follow, as in the other dialogs.
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            db::WhereMarker, db::OrderByMarker};
}

bool TF_PesquisaGlobal5Report::filtraAtivo() const
{
    return !parametrosPesquisa.nomeCampoAtivo.isEmpty();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Runs on every exit, including an early return and a caught exception: parameters reset, Tag
    // 0, query closed.
    const auto volta = qScopeGuard([this] {
        FormCreate();
        Tag = 0;
        // A query that was never made has nothing to close; making it now could fail.
        if (queryFeita())
            Query().close();
    });
    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        db::DataSet &query = Query();
        const bool multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        // The delegate gets ColunaTick only with multiple selection, and -1 otherwise.
        mDelegado->setColunaTick(multipla ? ColunaTick : -1);

        // Detection is only tentative: the flag name is set from the raw text and cleared after
        // the open if no such field exists.
        const bool detectado = p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(PalavraAtivo);
        if (detectado)
            p.nomeCampoAtivo = PalavraAtivo;
        query.close();
        query.setSql(instrucaoBase());
        query.open();
        // A statement that only mentions the word (in a table or another column's name)
        // has no flag to filter by.
        if (detectado && !query.findField(p.nomeCampoAtivo))
            p.nomeCampoAtivo.clear();
        pnlAtivo->setVisible(filtraAtivo());
        // The checkboxes can be hidden while pnlAtivo, and so the filter, stays on.
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        preparaColunas();
        // DefaultField counts from 1 over the combo, which lists neither the flag nor, with
        // multiple selection, SEL; a value that is not a number gives toInt 0 and index -1.
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;
        // Cleared before each run; FormShow sets it when the first search fails.
        mFalhaAoMostrar = false;
        if (const QScreen *tela = screen())
            move(tela->availableGeometry().center() - rect().center());
        const int resposta = exec();
        // A rejected dialog or a failed first search both give no result.
        if (resposta != QDialog::Accepted || mFalhaAoMostrar)
            return std::nullopt;
        return resultado();
    } catch (...) {
        return std::nullopt;
    }
}

// The grid always gets ColunasDados + 2 columns: the tick column, ColunasDados data columns, and a
// last hidden column bound to the flag field. Without multiple selection, grid column 1 shows
// field 0; with it, field 1, since the tick column is meant for field 0.
void TF_PesquisaGlobal5Report::preparaColunas()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    const db::DataSet &q = Query();
    const bool multipla = p.utilizaMultiplasSelecao;
    const int primeiroCampo = multipla ? 0 : -1;
    const db::Field *ativo = filtraAtivo() ? q.findField(p.nomeCampoAtivo) : nullptr;

    QList<framework::GradeDataSet::Coluna> colunas;
    colunas.append(
        {multipla ? QString(CampoSelecao) : QString(), QString(), LarguraTick, multipla});
    for (int coluna = 1; coluna <= ColunasDados; ++coluna) {
        const int campo = coluna + primeiroCampo;
        if (campo < q.fieldCount()) {
            const QString nome = q.field(campo).name();
            // The flag has its own column: its data column stays hidden wherever it lies.
            colunas.append({nome, nome, 64, !ativo || ativo->index() != campo});
        } else {
            // Slots beyond the statement's fields stay empty and hidden: with 3 fields and no
            // multiple selection, columns 1 to 3 show fields 0 to 2.
            colunas.append({QString(), QString(), 64, false});
        }
    }
    colunas.append({ativo ? ativo->name() : QString(), QString(), 64, false});
    cxGrid1DBTableView1->setColunas(colunas);

    ComboBox1->clear();
    // The combo lists every field except the flag.
    for (int i = 0; i < q.fieldCount(); ++i) {
        if (!ativo || ativo->index() != i)
            ComboBox1->addItem(q.field(i).name());
    }
    QHeaderView *titulos = cxGrid1DBTableView1->horizontalHeader();
    // More than three choosable columns are sized to contents and resizable; three or fewer share
    // the width.
    if (ComboBox1->count() > 3) {
        titulos->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1DBTableView1->resizeColumnsToContents();
    } else {
        titulos->setSectionResizeMode(QHeaderView::Stretch);
    }
    // The tick column stays 41 wide whatever mode the other columns use.
    titulos->setSectionResizeMode(ColunaTick, QHeaderView::Fixed);
    cxGrid1DBTableView1->setColumnWidth(ColunaTick, LarguraTick);
    // The first data column is never narrower than 50.
    if (cxGrid1DBTableView1->columnWidth(1) < LarguraMinimaPrimeira)
        cxGrid1DBTableView1->setColumnWidth(1, LarguraMinimaPrimeira);
    if (multipla) {
        // MatchFixedString compares without case, so "sel" is removed too.
        const int sel = ComboBox1->findText(CampoSelecao, Qt::MatchFixedString);
        if (sel >= 0)
            ComboBox1->removeItem(sel);
    }
}

QStringList TF_PesquisaGlobal5Report::resultado()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    db::DataSet &q = Query();
    QStringList lista;
    // Without multiple selection, the current row; with it and exactly one row, row 0, ticked or
    // not. Either way the result is every column as text.
    if (!p.utilizaMultiplasSelecao || q.recordCount() == 1) {
        const int linha = p.utilizaMultiplasSelecao ? 0 : q.recNo();
        // No current row gives an empty list, not an absent result.
        if (linha < 0)
            return lista;
        for (int i = 0; i < q.fieldCount(); ++i)
            lista << texto(q.value(linha, i));
        return lista;
    }
    // ResultField is used as a field index as it stands; rows whose SEL is 1 each add that field's
    // text, so ticks on rows 0 and 2 give two entries and no ticks give an empty list.
    const int campo = p.ResultField.toInt();
    const int sel = q.fieldByName(CampoSelecao).index();
    for (int linha = 0; linha < q.recordCount(); ++linha) {
        if (q.value(linha, sel).toInt() == 1)
            lista << texto(q.value(linha, campo));
    }
    return lista;
}

QStringList TF_PesquisaGlobal5Report::linhaAtivo() const
{
    // Without a flag there is no extra line.
    if (!filtraAtivo())
        return {};
    const db::Field *ativo = Query().findField(parametrosPesquisa.nomeCampoAtivo);
    // The field's own name is used when found; otherwise the configured name.
    const QString coluna =
        db::quoteIdentifier(ativo ? ativo->name() : parametrosPesquisa.nomeCampoAtivo);
    // The ORDER BY marker before it is only a comment: the line goes on with the WHERE.
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        return {QStringLiteral("AND ") + coluna + QStringLiteral(" = 1")};
    if (chkInativos->isChecked() && !chkAtivos->isChecked())
        return {QStringLiteral("AND ") + coluna + QStringLiteral(" = 0")};
    // Both boxes checked give one empty line: no filter on the flag.
    return {QString()};
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // With both boxes cleared there would be nothing to show, so the search stops with a message.
    if (filtraAtivo() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        frame::servicoMensagens().informacao(
            tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    db::DataSet &q = Query();
    // The statement goes back to its base form before each search, so earlier conditions do not
    // pile up.
    q.close();
    q.setSql(instrucaoBase());
    localiza(linhaAtivo(), true);
}

QWidget *TF_PesquisaGlobal5Report::botaoPesquisa() const
{
    return B_Localiza;
}

framework::GradeDataSet *TF_PesquisaGlobal5Report::linhas() const
{
    return cxGrid1DBTableView1;
}

void TF_PesquisaGlobal5Report::chkAtivosClick()
{
    // Each checkbox click reruns the search with the new filter.
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    db::DataSet &q = Query();
    // An empty result leaves the dialog open.
    if (q.isEmpty())
        return;
    // With multiple selection the double-clicked row is ticked (set to 1, not toggled) so it is
    // part of the result, then the dialog confirms.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        q.edit();
        q.fieldByName(CampoSelecao).setValue(1);
        q.post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::marca(const std::function<int(int)> &novoValor)
{
    db::DataSet &q = Query();
    if (q.isEmpty())
        return;
    // The current row is remembered and restored, since every row is visited in turn for its edit
    // and post.
    const int atual = q.recNo();
    db::Field &sel = q.fieldByName(CampoSelecao);
    for (int linha = 0; linha < q.recordCount(); ++linha) {
        q.moveTo(linha);
        q.edit();
        // The new value is computed from each row's own SEL.
        sel.setValue(novoValor(sel.asInteger()));
        q.post();
    }
    q.moveTo(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    marca([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    marca([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    // 1 - sel turns 0 into 1 and 1 into 0.
    marca([](int sel) { return 1 - sel; });
}

void TF_PesquisaGlobal5Report::FormShow()
{
    // Opening is part of Open: what fails here ends it without a result.
    try {
        if (Tag == 1) {
            Word_Search->setFocus();
            Word_Search->selectAll();
        } else {
            cxGrid1DBTableView1->setFocus();
        }
        // setChecked does not emit clicked, so resetting the boxes does not start extra searches
        // before the one below.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        B_LocalizaClick();
    } catch (...) {
        // The flag makes Open return no result even though the dialog was being shown.
        mFalhaAoMostrar = true;
        done(QDialog::Rejected);
    }
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    DialogoPesquisa::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

} // namespace vorna::search
