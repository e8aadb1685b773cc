/*
 * The detail window of one import batch: it edits the header on the list screen's current row
 * through mDS_MainTable, lists the batch's items above a footer of sums, and runs the file work
 * through the import core. That work covers adding, testing and removing files, and importing the
 * products or undoing an import. Actions enter through aciona or a handler holding a
 * BloqueioEntrada, and most end by rereading the header (releLinha), reopening the items
 * (reabreItens) and calling habilitaControles. habilitaControles sets every control from the
 * batch's status and whether items exist. Q_Inconsistencia keeps the inconsistencies of the last
 * file run and feeds the report button. linha() throws when the shared table has no current row,
 * so nearly every method needs an open MainTable positioned on a batch.
 */
#include "telas/U_ImportacaoProdutoDetalhe.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "frame/ServicoMensagens.h"
#include "framework/forms/GradeSuite.h"
#include "framework/forms/TDBEdit.h"
#include "framework/report/U_Preview.h"
#include "import/ErroImportacao.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/LotesImportacao.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/PesquisasGlobais.h"
#include "session/U_VORNA.h"
#include "telas/BloqueioEntrada.h"
#include "telas/GravacaoCabecalhoTela.h"
#include "telas/ImpressaoItens.h"
#include "telas/ItensImportados.h"
#include "telas/ObservadorTela.h"
#include "telas/RelatorioInconsistencia.h"
#include "telas/RelatoriosLeiaute.h"
#include "telas/RodapeGrade.h"
#include "telas/U_ImportacaoProduto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorna::importacao::ui {

// The constructor points it at the window it builds.
TF_ImportacaoProdutoDetalhe *F_ImportacaoProdutoDetalhe = nullptr;

namespace {

using framework::TDBEdit;
using framework::TSpeedButton;

const QString CampoId = QStringLiteral("ID_IMPORTACAO_PRODUTO");

// The background is always set; the text colour only when a valid one is given.
void pinta(QWidget *controle, const QColor &fundo, const QColor &texto = QColor())
{
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::Base, fundo);
    if (texto.isValid())
        paleta.setColor(QPalette::Text, texto);
    controle->setPalette(paleta);
}

// Read-only edits get the button-face background and editable ones the window background, so the
// clerk sees which can be typed in.
void editavel(QLineEdit *edicao, bool sim)
{
    edicao->setReadOnly(!sim);
    pinta(edicao,
          sim ? TF_ImportacaoProdutoDetalhe::corJanela()
              : TF_ImportacaoProdutoDetalhe::corFaceBotao());
}

// A data text: the field's value in navy, never edited.
TDBEdit *criaTexto(const QString &nome, framework::TDataSource &fonte, const QString &campo,
                   QWidget *pai)
{
    auto *texto = new TDBEdit(nome, pai);
    texto->setDataField(&fonte, campo);
    texto->setReadOnly(true);
    texto->setFrame(false);
    texto->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = texto->palette();
    // A window-coloured background with no frame makes the field read as a label; NoFocus keeps it
    // out of the tab order.
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    paleta.setColor(QPalette::Text, QColor(0, 0, 128));
    texto->setPalette(paleta);
    return texto;
}

// A small button beside an edit, locked like the tool bar's when the user may not change.
TSpeedButton *criaBotaoLateral(const QString &nome, const QString &texto, const QColor &cor,
                               QWidget *pai)
{
    // 26 by 22 pixels, so the button sits beside an edit in the same grid row.
    auto *botao = new TSpeedButton(nome, pai);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    botao->setFixedSize(26, 22);
    botao->setAutoRaise(false);
    botao->setText(texto);
    // Only the coloured buttons (+ and -) get the colour and the 11-point font. The colour is set
    // for active and inactive only, so a disabled button keeps the grey the constructor sets.
    if (cor.isValid()) {
        QPalette paleta = botao->palette();
        paleta.setColor(QPalette::Active, QPalette::ButtonText, cor);
        paleta.setColor(QPalette::Inactive, QPalette::ButtonText, cor);
        botao->setPalette(paleta);
        QFont fonte = botao->font();
        fonte.setPointSize(11);
        botao->setFont(fonte);
    }
    return botao;
}

// Null or zero counts as no code: 0.0 gives false and 12 gives true.
bool codigoPreenchido(const db::Field &campo)
{
    return !campo.isNull() && campo.asDouble() != 0;
}

} // namespace

TF_ImportacaoProdutoDetalhe::TF_ImportacaoProdutoDetalhe(db::Database &db,
                                                         framework::TDataSource &DS_MainTable,
                                                         QWidget *parent)
    : TF_DetailGrid5(parent), mDb(db), mDS_MainTable(DS_MainTable)
{
    setObjectName(QStringLiteral("F_ImportacaoProdutoDetalhe"));
    // The global pointer names this window from construction on; the list screen's destructor
    // clears it.
    F_ImportacaoProdutoDetalhe = this;
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    resize(1100, 650);
    // montaCabecalho creates the client area's column layout, to which montaItens and the process
    // panel below are added; montaBarra reorders ToolBar1.
    montaCabecalho();
    montaItens();
    montaBarra();

    pnlProcessoImportacao = new QFrame(areaCliente());
    pnlProcessoImportacao->setObjectName(QStringLiteral("pnlProcessoImportacao"));
    pnlProcessoImportacao->setFrameShape(QFrame::StyledPanel);
    lblStatusImportacao = new QLabel(pnlProcessoImportacao);
    lblStatusImportacao->setObjectName(QStringLiteral("lblStatusImportacao"));
    ProgressBar = new QProgressBar(pnlProcessoImportacao);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    btnCancelarProcesso = new QPushButton(pnlProcessoImportacao);
    btnCancelarProcesso->setObjectName(QStringLiteral("btnCancelarProcesso"));
    // Hidden at first; it goes to each lock and each file run's observer.
    btnCancelarProcesso->setVisible(false);
    auto *processo = new QVBoxLayout(pnlProcessoImportacao);
    processo->setContentsMargins(6, 4, 6, 4);
    processo->addWidget(lblStatusImportacao);
    auto *andamento = new QHBoxLayout;
    andamento->addWidget(ProgressBar, 1);
    andamento->addWidget(btnCancelarProcesso);
    processo->addLayout(andamento);
    // The process panel starts hidden; every run hands it to its ObservadorTela.
    pnlProcessoImportacao->setVisible(false);

    opdCaminhoDocumento = new QFileDialog(this);
    opdCaminhoDocumento->setObjectName(QStringLiteral("opdCaminhoDocumento"));
    opdCaminhoDocumento->setFileMode(QFileDialog::ExistingFile);
    opdCaminhoDocumento->setNameFilter(QStringLiteral("*.*"));
    // Qt's own dialog has a tree view and a splitter as children, which the lines below adjust; a
    // native dialog has neither.
    opdCaminhoDocumento->setOption(QFileDialog::DontUseNativeDialog);
    // Size, type and date fit their titles and texts in every language ("Data de
    // modificação"); the name takes what is left.
    if (auto *arquivos = opdCaminhoDocumento->findChild<QTreeView *>()) {
        // Section 0, the name, is left to take the remaining width.
        for (int secao = 1; secao < arquivos->header()->count(); ++secao)
            arquivos->header()->setSectionResizeMode(secao, QHeaderView::ResizeToContents);
    }
    // The side list names its places whole ("Computador").
    if (auto *divisao = opdCaminhoDocumento->findChild<QSplitter *>())
        divisao->setSizes({150, 670});
    opdCaminhoDocumento->resize(820, 480);

    // The column layout that montaCabecalho set on the client area.
    auto *coluna = qobject_cast<QVBoxLayout *>(areaCliente()->layout());
    coluna->addWidget(pnlProcessoImportacao);
    // The company code is the first field of the header.
    FirstTabField = edtEmpresa;
    // A disabled button must look it: the clerk reads from the buttons what the batch allows.
    for (TSpeedButton *botao : findChildren<TSpeedButton *>()) {
        QPalette paleta = botao->palette();
        paleta.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
        botao->setPalette(paleta);
    }
    retranslateUi();
}

// ---- building ----------------------------------------------------------------------------

void TF_ImportacaoProdutoDetalhe::montaCabecalho()
{
    QWidget *area = areaCliente();
    // Each edit is bound to a field of the list screen's current row through mDS_MainTable.
    const auto edicao = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(QString::fromLatin1(nome), area);
        e->setDataField(&mDS_MainTable, QString::fromLatin1(campo));
        return e;
    };
    edtEmpresa = edicao("edtEmpresa", "CODIGO_EMPRESA");
    edtEmpresa->setMaximumWidth(90);
    btnEmpresa =
        criaBotaoLateral(QStringLiteral("btnEmpresa"), QStringLiteral("..."), QColor(), area);
    txtEmpresa = criaTexto(QStringLiteral("txtEmpresa"), mDS_MainTable,
                           QStringLiteral("RAZAO_SOCIAL_EMPRESA"), area);
    edtFornecedor = edicao("edtFornecedor", "CODIGO_FORNECEDOR");
    edtFornecedor->setMaximumWidth(90);
    btnFornecedor =
        criaBotaoLateral(QStringLiteral("btnFornecedor"), QStringLiteral("..."), QColor(), area);
    txtFornecedor = criaTexto(QStringLiteral("txtFornecedor"), mDS_MainTable,
                              QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), area);
    edtCaminhoArquivo = new QLineEdit(area);
    edtCaminhoArquivo->setObjectName(QStringLiteral("edtCaminhoArquivo"));
    btnAdicionaArquivo =
        criaBotaoLateral(QStringLiteral("btnAdicionaArquivo"), QStringLiteral("+"), Qt::blue, area);
    btnRemoveArquivo =
        criaBotaoLateral(QStringLiteral("btnRemoveArquivo"), QStringLiteral("-"), Qt::red, area);
    cmbPadraoLayout = new QComboBox(area);
    cmbPadraoLayout->setObjectName(QStringLiteral("cmbPadraoLayout"));
    // Four layouts whose index equals the PadraoLayout value; importaArquivo and B_LayoutClick
    // accept only 0 to 3.
    for (int i = 0; i < 4; ++i)
        cmbPadraoLayout->addItem(descricaoLayout(static_cast<PadraoLayout>(i)));
    edtDocumento = edicao("edtDocumento", "NUMERO_DOCUMENTO");
    edtDocumento->setMaximumWidth(120);
    edtSerie = edicao("edtSerie", "SERIE");
    edtSerie->setMaximumWidth(120);

    // Leaving the company or supplier code looks up its name on the row.
    edtEmpresa->OnExit = [this](QObject *) { edtEmpresaExit(); };
    edtFornecedor->OnExit = [this](QObject *) { edtFornecedorExit(); };
    // The filter turns F3 in the two code edits into a search, and refreshes the document
    // editability when the layout combo gets or loses focus or is clicked.
    edtEmpresa->installEventFilter(this);
    edtFornecedor->installEventFilter(this);
    cmbPadraoLayout->installEventFilter(this);
    // Every side button acts through aciona, so each click runs under the entry lock.
    const auto liga = [this](TSpeedButton *botao, void (TF_ImportacaoProdutoDetalhe::*clique)()) {
        connect(botao, &QToolButton::clicked, this, [this, clique] { aciona(clique); });
    };
    liga(btnEmpresa, &TF_ImportacaoProdutoDetalhe::btnEmpresaClick);
    liga(btnFornecedor, &TF_ImportacaoProdutoDetalhe::btnFornecedorClick);
    liga(btnAdicionaArquivo, &TF_ImportacaoProdutoDetalhe::btnAdicionaArquivoClick);
    liga(btnRemoveArquivo, &TF_ImportacaoProdutoDetalhe::btnRemoveArquivoClick);
    // Changing the layout updates at once whether document and series can be typed.
    connect(cmbPadraoLayout, &QComboBox::currentIndexChanged, this,
            [this] { framework::executaEvento([this] { cmbPadraoLayoutPropertiesChange(); }); });

    const auto rotulo = [&](const char *nome, QWidget *parceiro) {
        auto *l = new QLabel(area);
        l->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(parceiro);
        return l;
    };
    // Columns 0 to 5 hold label, code, button and name (3 to 5); the empty column 6 is at least 24
    // pixels wide, and columns 7 and 8 hold document, series and the status label.
    auto *grade = new QGridLayout;
    grade->setContentsMargins(8, 8, 8, 4);
    grade->setHorizontalSpacing(6);
    grade->addWidget(rotulo("lblEmpresa", edtEmpresa), 0, 0);
    grade->addWidget(edtEmpresa, 0, 1);
    grade->addWidget(btnEmpresa, 0, 2);
    grade->addWidget(txtEmpresa, 0, 3, 1, 3);
    grade->addWidget(rotulo("lblFornecedor", edtFornecedor), 1, 0);
    grade->addWidget(edtFornecedor, 1, 1);
    grade->addWidget(btnFornecedor, 1, 2);
    grade->addWidget(txtFornecedor, 1, 3, 1, 3);
    grade->addWidget(rotulo("lblPadraoLayout", cmbPadraoLayout), 2, 0);
    grade->addWidget(cmbPadraoLayout, 2, 1, 1, 3, Qt::AlignLeft);
    grade->addWidget(rotulo("lblArquivo", edtCaminhoArquivo), 3, 0);
    grade->addWidget(edtCaminhoArquivo, 3, 1, 1, 3);
    grade->addWidget(btnAdicionaArquivo, 3, 4);
    grade->addWidget(btnRemoveArquivo, 3, 5);
    // Only column 3, the names and the path, grows with the window.
    grade->setColumnStretch(3, 1);
    grade->setColumnMinimumWidth(6, 24);
    // Document and series keep to the right edge.
    grade->addWidget(rotulo("lblDocumento", edtDocumento), 0, 7, Qt::AlignRight);
    grade->addWidget(edtDocumento, 0, 8);
    grade->addWidget(rotulo("lblSerie", edtSerie), 1, 7, Qt::AlignRight);
    grade->addWidget(edtSerie, 1, 8);
    // The bold status line that mostraSituacao fills: "Lote n:" and the status name, in the status
    // colour.
    lblSituacao = new QLabel(area);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    QFont destaque = lblSituacao->font();
    destaque.setBold(true);
    lblSituacao->setFont(destaque);
    grade->addWidget(lblSituacao, 2, 7, 1, 2, Qt::AlignRight);

    // This column becomes the client area's layout; the items grid, footer and process panel are
    // added under it later.
    auto *coluna = new QVBoxLayout(area);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addLayout(grade);
}

void TF_ImportacaoProdutoDetalhe::montaItens()
{
    Q_ItensImportados = new db::DataSet(mDb, this);
    Q_ItensImportados->setObjectName(QStringLiteral("Q_ItensImportados"));
    // The items' statement comes from defineItensImportados; the AfterOpen handler formats the
    // weight fields each time it opens.
    defineItensImportados(*Q_ItensImportados);
    Q_ItensImportados->setHandler(db::DataSet::Event::AfterOpen,
                                  [this](db::DataSet &) { Q_ItensImportadosAfterOpen(); });
    // The data source ties the items grid to Q_ItensImportados.
    mDS_Itens =
        new framework::TDataSource(QStringLiteral("DS_ItensImportados"), Q_ItensImportados, this);

    cxGridItens = new framework::TcxGridDBTableView(QStringLiteral("cxGridItens"), areaCliente());
    cxGridItens->setDataSource(mDS_Itens);
    cxGridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The number of boxes beside the sums, under the column left of the quantity.
    cxGridItensRodape = new RodapeGrade(*cxGridItens,
                                        {QStringLiteral("QUANTIDADE"), QStringLiteral("PESO_BRUTO"),
                                         QStringLiteral("PESO_LIQUIDO")},
                                        QStringLiteral(",#0.000"), QStringLiteral("DATA_VALIDADE"),
                                        areaCliente());
    auto *coluna = qobject_cast<QVBoxLayout *>(areaCliente()->layout());
    coluna->addWidget(cxGridItens, 1);
    coluna->addWidget(cxGridItensRodape);
}

void TF_ImportacaoProdutoDetalhe::montaBarra()
{
    // Each tool button has a fixed width and a style glyph, and acts through aciona.
    const auto botao = [this](const char *nome, int glyph, int largura,
                              void (TF_ImportacaoProdutoDetalhe::*clique)()) {
        auto *b = new TSpeedButton(QString::fromLatin1(nome), ToolBar1);
        b->setGlyph(glyph);
        b->setFixedWidth(largura);
        connect(b, &QToolButton::clicked, this, [this, clique] { aciona(clique); });
        return b;
    };
    B_Layout = botao("B_Layout", QStyle::SP_FileDialogInfoView, 65,
                     &TF_ImportacaoProdutoDetalhe::B_LayoutClick);
    B_Inconsistencia = botao("B_Inconsistencia", QStyle::SP_MessageBoxWarning, 110,
                             &TF_ImportacaoProdutoDetalhe::B_InconsistenciaClick);
    B_Importar = botao("B_Importar", QStyle::SP_DialogApplyButton, 140,
                       &TF_ImportacaoProdutoDetalhe::B_ImportarClick);
    B_TestarArquivo = botao("B_TestarArquivo", QStyle::SP_FileDialogContentsView, 110,
                            &TF_ImportacaoProdutoDetalhe::B_TestarArquivoClick);
    Template_Separator3 =
        framework::criaSeparador(QStringLiteral("Template_Separator3"), 8, ToolBar1);
    btnImprimir = botao("btnImprimir", QStyle::SP_DriveHDIcon, 65,
                        &TF_ImportacaoProdutoDetalhe::btnImprimirClick);

    // Separator, New, Save, separator, Inconsistencies, Import, then the file test, the
    // layout and the printout, a divider and Exit.
    auto *linha = static_cast<QHBoxLayout *>(ToolBar1->layout());
    const QList<QWidget *> ordem{Template_Separator1,
                                 B_Novo,
                                 B_Grava,
                                 Template_Separator2,
                                 B_Inconsistencia,
                                 B_Importar,
                                 B_TestarArquivo,
                                 B_Layout,
                                 btnImprimir,
                                 Template_Separator3,
                                 B_Sair};
    // Everything is removed first, so each widget can go in at its index without appearing twice;
    // items of the tool bar not in the list stay after them.
    for (QWidget *item : ordem)
        linha->removeWidget(item);
    for (int i = 0; i < ordem.size(); ++i)
        linha->insertWidget(i, ordem.at(i));
}

// ---- showing -----------------------------------------------------------------------------

db::DataSet &TF_ImportacaoProdutoDetalhe::linha() const
{
    // Throws when there is no table, the table is closed, or no row is current.
    db::DataSet *tabela = mDS_MainTable.DataSet();
    if (!tabela || !tabela->isOpen() || tabela->recNo() < 0)
        throw db::Error(tr("Nenhuma importação em edição."));
    return *tabela;
}

QChar TF_ImportacaoProdutoDetalhe::statusAtual() const
{
    const QString status = linha().fieldByName(QStringLiteral("STATUS")).asString();
    // The first letter of STATUS; an empty status gives a null QChar, which matches no status.
    return status.isEmpty() ? QChar() : status.at(0);
}

void TF_ImportacaoProdutoDetalhe::reabreItens()
{
    // The items are those of the current batch key; a new batch's key has no items yet.
    Q_ItensImportados->setParam(CampoId, linha().fieldByName(CampoId).value());
    Q_ItensImportados->open();
}

void TF_ImportacaoProdutoDetalhe::Q_ItensImportadosAfterOpen()
{
    // Only the weight fields present in the result are formatted.
    for (const QString &campo : CamposPesoItens)
        if (db::Field *f = Q_ItensImportados->findField(campo))
            f->setDisplayFormat(QStringLiteral("#,##0.000"));
}

void TF_ImportacaoProdutoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (edtEmpresa->isEnabled() && edtEmpresa->isVisibleTo(this))
        edtEmpresa->setFocus();
    // The report button stays off until a run in this showing finds inconsistencies.
    B_Inconsistencia->setEnabled(false);
    reabreItens();
    // The list of inconsistencies starts fresh each time the window is shown.
    Q_Inconsistencia.abre();
    // The combo follows the layout code stored on the header.
    cmbPadraoLayout->setCurrentIndex(
        static_cast<int>(padraoDoCodigo(linha().fieldByName(QStringLiteral("LAYOUT")).asString())));
    habilitaControles(statusAtual());
    lblStatusImportacao->clear();
}

void TF_ImportacaoProdutoDetalhe::aciona(void (TF_ImportacaoProdutoDetalhe::*acao)())
{
    // The lock holds for the whole action, including any dialog it opens.
    framework::executaEvento([this, acao] {
        const BloqueioEntrada bloqueio(*this, btnCancelarProcesso);
        (this->*acao)();
    });
}

void TF_ImportacaoProdutoDetalhe::B_GravaClick()
{
    // Saving runs under the same lock as the other actions.
    const BloqueioEntrada bloqueio(*this, btnCancelarProcesso);
    TF_DetailGrid5::B_GravaClick();
}

void TF_ImportacaoProdutoDetalhe::B_NovoClick()
{
    const BloqueioEntrada bloqueio(*this, btnCancelarProcesso);
    TF_DetailGrid5::B_NovoClick();
    // The new row's key has no items, so the grid and footer come back empty.
    reabreItens();
    cmbPadraoLayout->setCurrentIndex(0);
    // A new batch is pending: its header and files are open to change.
    habilitaControles(QLatin1Char('P'));
    edtDocumento->clear();
    edtSerie->clear();
}

void TF_ImportacaoProdutoDetalhe::mostraSituacao(QChar status)
{
    const QString nomes[] = {tr("Pendente"), tr("Divergente"), tr("Importado"), tr("Cancelado")};
    const int indice = QStringLiteral("PDIC").indexOf(status);
    lblSituacao->setText(
        indice < 0 ? QString()
                   : tr("Lote %1: %2").arg(linha().fieldByName(CampoId).asString(), nomes[indice]));
    QPalette paleta = lblSituacao->palette();
    const QColor cor = TF_ImportacaoProduto::corStatus(QString(status));
    // An unknown status is drawn in black.
    paleta.setColor(QPalette::WindowText, cor.isValid() ? cor : QColor(Qt::black));
    lblSituacao->setPalette(paleta);
}

void TF_ImportacaoProdutoDetalhe::habilitaControles(QChar status)
{
    // The path is cleared on every refresh, so a file path never carries over from the previous
    // action.
    edtCaminhoArquivo->clear();
    mostraSituacao(status);
    // Document and series can be typed except in layout 0.
    habilitaDocumento(cmbPadraoLayout->currentIndex() != 0);
    const QString situacao(status);
    const bool aberto = loteAberto(situacao);
    // A status that is neither open, imported nor cancelled changes nothing below, and those
    // controls stay as they were.
    if (!aberto && situacao != StatusImportado && situacao != StatusCancelado)
        return;
    // Company, supplier and layout hold while no file is stored.
    const bool cabecalhoLivre = aberto && Q_ItensImportados->isEmpty();
    editavel(edtEmpresa, cabecalhoLivre);
    editavel(edtFornecedor, cabecalhoLivre);
    btnEmpresa->setEnabled(cabecalhoLivre);
    btnFornecedor->setEnabled(cabecalhoLivre);
    cmbPadraoLayout->setEnabled(cabecalhoLivre);
    editavel(edtCaminhoArquivo, aberto);
    B_Grava->setEnabled(aberto);
    Grava1->setEnabled(aberto);
    btnAdicionaArquivo->setEnabled(aberto);
    btnRemoveArquivo->setEnabled(aberto);
    B_TestarArquivo->setEnabled(aberto);
    // Set here and read by textoImportar and B_ImportarClick: the import button undoes the import
    // of an imported batch. For a cancelled batch every action below is off.
    mDesfazImportacao = situacao == StatusImportado;
    B_Importar->setEnabled(aberto || mDesfazImportacao);
    textoImportar();
    if (mDesfazImportacao) {
        // An imported batch's document and series show as read-only, painted after
        // habilitaDocumento.
        pinta(edtDocumento, corFaceBotao());
        pinta(edtSerie, corFaceBotao());
    }
    if (edtEmpresa->isEnabled() && edtEmpresa->isVisibleTo(this))
        edtEmpresa->setFocus();
}

void TF_ImportacaoProdutoDetalhe::textoImportar()
{
    if (mDesfazImportacao) {
        B_Importar->setText(tr("&Desfaz Importação"));
        B_Importar->setToolTip(tr("Desfazer Importação."));
    } else {
        B_Importar->setText(tr("&Importar"));
        // The tooltip text depends on whether the button is enabled.
        B_Importar->setToolTip(B_Importar->isEnabled() ? tr("Importar Produtos.")
                                                       : tr("Importar Produtos"));
    }
}

void TF_ImportacaoProdutoDetalhe::habilitaDocumento(bool editavel)
{
    for (TDBEdit *edicao : {edtDocumento, edtSerie}) {
        edicao->setReadOnly(!editavel);
        // Editable: window background, black text; read-only: menu background, red text.
        pinta(edicao, editavel ? corJanela() : corMenu(), editavel ? Qt::black : Qt::red);
    }
}

void TF_ImportacaoProdutoDetalhe::cmbPadraoLayoutPropertiesChange()
{
    habilitaDocumento(cmbPadraoLayout->currentIndex() != 0);
}

void TF_ImportacaoProdutoDetalhe::closeEvent(QCloseEvent *event)
{
    QStringList digitados;
    // Typed document and series are taken out of the row and set back to the stored values before
    // the base close handles it.
    framework::executaEvento([&] { digitados = documentoDigitado(QStringList()); });
    TF_DetailGrid5::closeEvent(event);
    // The window stays: what was typed stays too.
    if (!event->isAccepted() && !digitados.isEmpty())
        framework::executaEvento([&] { documentoDigitado(digitados); });
}

QStringList TF_ImportacaoProdutoDetalhe::documentoDigitado(const QStringList &textos)
{
    db::DataSet *tabela = mDS_MainTable.DataSet();
    // Nothing is done and an empty list is returned unless the row is being edited.
    if (!tabela || !tabela->isEditing())
        return {};
    const std::pair<TDBEdit *, QString> edicoes[] = {
        {edtDocumento, QStringLiteral("NUMERO_DOCUMENTO")}, {edtSerie, QStringLiteral("SERIE")}};
    QStringList anteriores;
    for (int i = 0; i < 2; ++i) {
        const auto &[edicao, nome] = edicoes[i];
        // The edit's text goes into its field first, so the value saved is what the clerk sees.
        edicao->UpdateRecord();
        db::Field &campo = tabela->fieldByName(nome);
        anteriores.append(campo.asString());
        // With no texts the field returns to its stored value; otherwise it takes the given text.
        // An empty text becomes null. Typing "123" over a stored "120" returns "123" and sets the
        // field back to "120".
        const QString texto = textos.isEmpty() ? campo.text(campo.oldValue()) : textos.at(i);
        campo.setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
        edicao->setText(texto);
    }
    return anteriores;
}

bool TF_ImportacaoProdutoDetalhe::eventFilter(QObject *objeto, QEvent *evento)
{
    // The combo's focus and click events refresh the editability in case the index was not
    // changed.
    if (objeto == cmbPadraoLayout
        && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut
            || evento->type() == QEvent::MouseButtonPress)) {
        cmbPadraoLayoutPropertiesChange();
    } else if (evento->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
        // F3 is consumed only in the two code edits; everything else goes to the base filter.
        if (objeto == edtEmpresa) {
            aciona(&TF_ImportacaoProdutoDetalhe::btnEmpresaClick);
            return true;
        }
        if (objeto == edtFornecedor) {
            aciona(&TF_ImportacaoProdutoDetalhe::btnFornecedorClick);
            return true;
        }
    }
    return TF_DetailGrid5::eventFilter(objeto, evento);
}

// ---- company and supplier ----------------------------------------------------------------

namespace {

// Looks a name up for the code in `codigo`; fills `nome`, or reports `naoLocalizado` and
// gives the focus back. A code of null or 0 clears both.
void buscaNome(db::Database &db, db::DataSet &tabela, const QString &codigo, const QString &nome,
               const QString &tabelaBusca, const QString &condicao, const QString &naoLocalizado,
               QWidget *edicao)
{
    db::Field &campoCodigo = tabela.fieldByName(codigo);
    // The row is put into edit first, so clearing or setting the fields is allowed.
    if (!tabela.isEditing())
        tabela.edit();
    if (!codigoPreenchido(campoCodigo)) {
        campoCodigo.clear();
        tabela.fieldByName(nome).clear();
        return;
    }
    // The name is looked up by the code's field name in tabelaBusca, under condicao when one is
    // given.
    const QVariant encontrado = session::BuscaCampo(db, tabelaBusca, QStringLiteral("RAZAO_SOCIAL"),
                                                    codigo, condicao, campoCodigo.value());
    if (!encontrado.isNull()) {
        tabela.fieldByName(nome).setValue(encontrado);
        return;
    }
    // An unknown code keeps its value, and the focus returns to its edit when it can take it.
    frame::servicoMensagens().erro(naoLocalizado);
    if (edicao->isEnabled() && edicao->isVisible())
        edicao->setFocus();
}

search::TF_PesquisaGlobal5 &pesquisa()
{
    // Throws when the global search dialog does not exist, so callers stop before changing the
    // row.
    if (!search::F_PesquisaGlobal5)
        throw db::Error(
            QCoreApplication::translate("vorna::importacao::ui::TF_ImportacaoProdutoDetalhe",
                                        "A pesquisa não está disponível."));
    return *search::F_PesquisaGlobal5;
}

} // namespace

void TF_ImportacaoProdutoDetalhe::edtEmpresaExit()
{
    buscaNome(mDb, linha(), QStringLiteral("CODIGO_EMPRESA"),
              QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("VORNA_FIS.EMPRESA"),
              mDb.dialect().functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                         {QStringLiteral("CODIGO_EMPRESA")})
                  + QStringLiteral(" = 1"),
              tr("ATENÇÃO! Empresa não localizada. Por favor verifique."), edtEmpresa);
}

void TF_ImportacaoProdutoDetalhe::edtFornecedorExit()
{
    buscaNome(mDb, linha(), QStringLiteral("CODIGO_FORNECEDOR"),
              QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("VORNA_MAT.FORNECEDOR"),
              QString(), tr("ATENÇÃO! Fornecedor não localizado. Por favor verifique."),
              edtFornecedor);
}

void TF_ImportacaoProdutoDetalhe::btnEmpresaClick()
{
    // F3 reaches this even when the button is disabled, so the check is repeated here.
    if (!btnEmpresa->isEnabled())
        return;
    edtEmpresa->setFocus();
    const QVariant codigo = pesquisa().Open(
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" "
                       "FROM VORNA_FIS.EMPRESA E WHERE ")
            + mDb.dialect().functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                         {QStringLiteral("E.CODIGO_EMPRESA")})
            + QStringLiteral(" = 1 ORDER BY E.RAZAO_SOCIAL"),
        1, 2, 3, search::pgWordSearch, QString());
    // A null result means nothing was chosen, and the row is left untouched.
    if (codigo.isNull())
        return;
    db::DataSet &tabela = linha();
    if (!tabela.isEditing())
        tabela.edit();
    tabela.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigo);
    // The lookup after the code is set fills the company name.
    edtEmpresaExit();
}

void TF_ImportacaoProdutoDetalhe::btnFornecedorClick()
{
    if (!btnFornecedor->isEnabled())
        return;
    edtFornecedor->setFocus();
    const QVariant codigo = pesquisa().Open(
        QStringLiteral("SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\" "
                       "FROM VORNA_MAT.FORNECEDOR F ORDER BY F.RAZAO_SOCIAL ASC"),
        1, 2, 3, search::pgWordSearch, QString());
    if (codigo.isNull())
        return;
    db::DataSet &tabela = linha();
    if (!tabela.isEditing())
        tabela.edit();
    tabela.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo);
    edtFornecedorExit();
}

// ---- files -------------------------------------------------------------------------------

void TF_ImportacaoProdutoDetalhe::releLinha()
{
    // The header row is reloaded from the database, with the status and what else the run changed.
    atualizaLinha(linha(), carregaCabecalho(mDb, linha().fieldByName(CampoId).asInteger()));
}

QString TF_ImportacaoProdutoDetalhe::caminhoEscolhido()
{
    const QString digitado = edtCaminhoArquivo->text().trimmed();
    // A typed path is used as it is, without the dialog.
    if (!digitado.isEmpty())
        return digitado;
    // A cancelled dialog or no selection gives an empty path, which callers treat as nothing to
    // do.
    if (opdCaminhoDocumento->exec() != QDialog::Accepted
        || opdCaminhoDocumento->selectedFiles().isEmpty())
        return QString();
    const QString escolhido = opdCaminhoDocumento->selectedFiles().constFirst();
    // The chosen path is shown in the edit, where the next action reads it first.
    edtCaminhoArquivo->setText(escolhido);
    return escolhido;
}

void TF_ImportacaoProdutoDetalhe::btnAdicionaArquivoClick()
{
    if (!btnAdicionaArquivo->isEnabled())
        return;
    try {
        // The batch row exists before any file is stored under it, with what was typed
        // last (the buttons never take the focus from the edit).
        ExecutaOnExit();
        // Without company or supplier nothing is saved for the file: the import below says
        // which is missing.
        if (linha().isEditing()
            && codigoPreenchido(linha().fieldByName(QStringLiteral("CODIGO_EMPRESA")))
            && codigoPreenchido(linha().fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))))
            Grava();
        const bool digitado = !edtCaminhoArquivo->text().trimmed().isEmpty();
        const QString caminho = caminhoEscolhido();
        // A typed path that does not exist is an error; a path chosen in the dialog exists.
        if (digitado && !QFileInfo::exists(caminho))
            throw db::Error(tr("Arquivo informado não localizado. Por favor verifique."));
        if (!caminho.isEmpty() && QFileInfo::exists(caminho)
            && frame::servicoMensagens().pergunta(tr("Deseja importar o arquivo?"))) {
            // The inconsistencies are emptied before the file runs.
            Q_Inconsistencia.abre();
            importaArquivo(caminho, cmbPadraoLayout->currentIndex());
            reabreItens();
        }
    } catch (const db::SilentAbort &) {
        // A silent abort from saving goes on unchanged, so no failure message follows it.
        throw;
    } catch (const std::exception &e) {
        frame::servicoMensagens().erro(tr("Falha ao importar o arquivo.") + QLatin1Char('\r')
                                       + db::userMessage(e));
        // After a failure the path is cleared, so the next try asks again.
        edtCaminhoArquivo->clear();
    }
    // Whatever happened, the row goes back into edit and the controls follow the status the row
    // now holds.
    if (!linha().isEditing())
        linha().edit();
    habilitaControles(statusAtual());
}

void TF_ImportacaoProdutoDetalhe::importaArquivo(const QString &caminho, int padrao)
{
    // An index outside the four layouts, such as -1 from an empty combo, imports nothing.
    if (padrao < 0 || padrao > 3)
        return;
    CabecalhoLote cabecalho = cabecalhoDaLinha(linha());
    GravacaoCabecalhoTela gravacao(*this);
    ObservadorTela observador(*pnlProcessoImportacao, *ProgressBar, *lblStatusImportacao,
                              btnCancelarProcesso);
    ImportacaoArquivo importacao(mDb, gravacao, &observador);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored on every way out, return and exception included.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        importacao.importaArquivo(cabecalho, caminho, static_cast<PadraoLayout>(padrao));
    } catch (const ErroImportacao &e) {
        // A cancelled run rereads the header and ends without showing inconsistencies.
        if (avisaCancelamento(e)) {
            releLinha();
            return;
        }
        Q_Inconsistencia = importacao.inconsistencias();
        // Company, supplier or file missing: the add-file handler tells.
        if (e.tipo() == ErroImportacao::Tipo::Recusa && !Q_Inconsistencia.gerouInconsistencia())
            throw;
        // Found inconsistencies enable the report; the error and then the report follow.
        if (Q_Inconsistencia.gerouInconsistencia())
            B_Inconsistencia->setEnabled(true);
        // The path stays, selected, so the clerk can correct it.
        edtCaminhoArquivo->selectAll();
        releLinha();
        frame::servicoMensagens().erro(e.message());
        if (!Q_Inconsistencia.isEmpty())
            B_InconsistenciaClick();
        return;
    }
    Q_Inconsistencia = importacao.inconsistencias();
    releLinha();
}

void TF_ImportacaoProdutoDetalhe::btnRemoveArquivoClick()
{
    if (!btnRemoveArquivo->isEnabled())
        return;
    edtCaminhoArquivo->setFocus();
    db::DataSet &tabela = linha();
    // The key of the current row limits the search to this batch's files.
    const qint64 lote = tabela.fieldByName(CampoId).asInteger();
    // The batch's key is a number of the row, never typed text.
    const QVariant arquivo = pesquisa().Open(
        QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO \"Código\", NOME_ARQUIVO \"Arquivo\" "
                       "FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = ")
            + QString::number(lote),
        1, 2, 3, search::pgWordSearch, QString());
    // On every way out, including a cancelled search or a refused question, the path is cleared
    // and the controls are refreshed.
    const auto fim = qScopeGuard([this] {
        edtCaminhoArquivo->clear();
        framework::executaEvento([this] { habilitaControles(statusAtual()); });
    });
    if (arquivo.isNull()
        || !frame::servicoMensagens().pergunta(tr("Deseja remover o arquivo selecionado?")))
        return;
    // The file's name is shown in the path edit while it is removed.
    edtCaminhoArquivo->setText(
        session::BuscaCampo(mDb, QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"),
                            QStringLiteral("NOME_ARQUIVO"),
                            QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), QString(), arquivo)
            .toString());
    CabecalhoLote cabecalho = cabecalhoDaLinha(tabela);
    try {
        removeArquivo(mDb, cabecalho, arquivo.toLongLong());
    } catch (const ErroImportacao &e) {
        // A refusal is a warning; any other error is reported as an error.
        if (e.tipo() == ErroImportacao::Tipo::Recusa)
            frame::servicoMensagens().aviso(e.message());
        else // the core's message already says what failed
            frame::servicoMensagens().erro(e.message());
    }
    // The header and items are reread after any outcome, including a failed removal.
    releLinha();
    reabreItens();
}

// ---- commit, reversal, reports -------------------------------------------------------------

void TF_ImportacaoProdutoDetalhe::B_ImportarClick()
{
    if (!B_Importar->isEnabled())
        return;
    // An empty item list stops here with an error, before anything is written.
    if (Q_ItensImportados->isEmpty()) {
        frame::servicoMensagens().erro(tr("Não Existem itens a serem importados!"));
        return;
    }
    // Typed text not yet handed to its field reaches it first: the document and series
    // the commit reads are the row's.
    for (TDBEdit *edicao : {edtDocumento, edtSerie})
        edicao->UpdateRecord();
    // The code edits' exit lookups run too, so the company and supplier names match their codes.
    ExecutaOnExit();
    CabecalhoLote cabecalho = cabecalhoDaLinha(linha());
    GravacaoCabecalhoTela gravacao(*this);
    // The reversal is one block of statements: nothing between them could stop it.
    ObservadorTela observador(*pnlProcessoImportacao, *ProgressBar, *lblStatusImportacao,
                              mDesfazImportacao ? nullptr : btnCancelarProcesso);
    ImportacaoLote importacao(mDb, gravacao, &observador);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            // The caption says which: habilitaControles sets both together.
            if (mDesfazImportacao) {
                observador.status(tr("Desfazendo a importação..."));
                importacao.desfazImportacao(cabecalho);
                observador.status(tr("Importação desfeita."));
            } else {
                observador.status(tr("Importando produtos..."));
                importacao.importaProdutos(cabecalho);
                observador.status(tr("Importação dos produtos concluída."));
            }
        } catch (const ErroImportacao &e) {
            // A stopped run is reported by avisaCancelamento; any other import error clears the
            // status line and is shown.
            if (!avisaCancelamento(e)) {
                lblStatusImportacao->clear();
                frame::servicoMensagens().erro(e.message());
            }
        }
    }
    // Header, items and controls are refreshed after success or failure, so the buttons follow the
    // status now stored.
    releLinha();
    if (!linha().isEditing())
        linha().edit();
    reabreItens();
    habilitaControles(statusAtual());
}

bool TF_ImportacaoProdutoDetalhe::avisaCancelamento(const ErroImportacao &erro)
{
    // Only a cancelled run is handled here; the caller deals with every other error.
    if (erro.tipo() != ErroImportacao::Tipo::Cancelada)
        return false;
    // What the stopped run found is not the file's list: the list stays as it was emptied.
    lblStatusImportacao->setText(erro.message());
    frame::servicoMensagens().aviso(erro.message());
    return true;
}

void TF_ImportacaoProdutoDetalhe::mostraInconsistencias()
{
    // An empty list is stated rather than shown as an empty report.
    if (Q_Inconsistencia.isEmpty())
        frame::servicoMensagens().aviso(tr("O último arquivo não tem inconsistências."));
    else
        mostraRelatorioInconsistencia(Q_Inconsistencia, this);
}

void TF_ImportacaoProdutoDetalhe::B_InconsistenciaClick()
{
    // The button is off until a run has found inconsistencies.
    if (!B_Inconsistencia->isEnabled())
        return;
    mostraInconsistencias();
}

void TF_ImportacaoProdutoDetalhe::B_LayoutClick()
{
    const int entrada = cmbPadraoLayout->currentIndex();
    // No layout selected (-1) shows nothing.
    if (entrada < 0 || entrada > 3)
        return;
    mostraRelatorioLeiaute(static_cast<PadraoLayout>(entrada), this);
}

void TF_ImportacaoProdutoDetalhe::btnImprimirClick()
{
    // The preview gets the grid's rows, the footer's texts and the batch number in its title.
    std::unique_ptr<framework::TF_Preview> preview = criaPreviewItens(
        cxGridItens->impressao(framework::GradeImpressa::Tipo::TabelaSuite),
        cxGridItensRodape->textos(),
        tr("Itens Importados - Lote %1").arg(linha().fieldByName(CampoId).asString()), this);
    // Not modal: the clerk goes on working beside it.
    framework::TF_Preview *janela = preview.release();
    // The window frees itself when closed, since the unique_ptr gave it up.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setWindowModality(Qt::NonModal);
    janela->showMaximized();
}

void TF_ImportacaoProdutoDetalhe::B_TestarArquivoClick()
{
    if (!B_TestarArquivo->isEnabled())
        return;
    // The exit lookups run first, so the header the test reads is up to date.
    ExecutaOnExit();
    const QString caminho = caminhoEscolhido();
    if (caminho.isEmpty())
        return;
    const CabecalhoLote cabecalho = cabecalhoDaLinha(linha());
    // An empty combo (-1) tests in layout 0.
    const PadraoLayout padrao = static_cast<PadraoLayout>(qMax(cmbPadraoLayout->currentIndex(), 0));
    GravacaoCabecalhoTela gravacao(*this);
    ObservadorTela observador(*pnlProcessoImportacao, *ProgressBar, *lblStatusImportacao,
                              btnCancelarProcesso);
    ImportacaoArquivo importacao(mDb, gravacao, &observador);
    ResultadoImportacao resultado;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        resultado = importacao.validaArquivo(cabecalho, caminho, padrao);
    } catch (const ErroImportacao &e) {
        if (avisaCancelamento(e))
            return;
        // Any inconsistencies found are kept, so the report button can show them.
        Q_Inconsistencia = importacao.inconsistencias();
        lblStatusImportacao->clear();
        // An error without inconsistencies is shown as it is, and the report button stays as it
        // was.
        if (!Q_Inconsistencia.gerouInconsistencia()) {
            frame::servicoMensagens().erro(e.message());
            return;
        }
        B_Inconsistencia->setEnabled(true);
        // With 3 inconsistencies in a.txt this reads "O arquivo a.txt tem 3 inconsistência(s)…",
        // followed by the layout's description.
        frame::servicoMensagens().erro(
            tr("O arquivo %1 tem %n inconsistência(s) no leiaute \"%2\". Nada foi gravado.", "",
               int(Q_Inconsistencia.count()))
                .arg(QFileInfo(caminho).fileName(), descricaoLayout(padrao)));
        mostraInconsistencias();
        return;
    }
    // After a clean test the kept list is the run's own; resultado.itens is the number of items
    // the file would give.
    Q_Inconsistencia = importacao.inconsistencias();
    lblStatusImportacao->setText(tr("Teste do arquivo concluído: nenhuma inconsistência."));
    frame::servicoMensagens().aviso(
        tr("O arquivo %1 está consistente no leiaute \"%2\": %n item(ns) pode(m) ser "
           "importado(s). Nada foi gravado.",
           "", resultado.itens)
            .arg(QFileInfo(caminho).fileName(), descricaoLayout(padrao)));
}

void TF_ImportacaoProdutoDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhe Importação de Produtos"));
    B_Layout->setText(tr("&Leiaute"));
    B_Layout->setToolTip(tr("Lay-out"));
    B_Inconsistencia->setText(tr("Inconsistências"));
    B_Inconsistencia->setToolTip(tr("Relatório de Inconsistências"));
    // The import button's text follows mDesfazImportacao.
    textoImportar();
    B_TestarArquivo->setText(tr("Testar arquivo"));
    B_TestarArquivo->setToolTip(
        tr("Verifica o arquivo no leiaute escolhido e mostra as inconsistências, sem gravar nada"));
    btnCancelarProcesso->setText(tr("Cancelar"));
    btnCancelarProcesso->setToolTip(
        tr("Interrompe o processamento; nada do que ele fez fica gravado"));
    btnImprimir->setText(tr("I&mprimir"));
    btnAdicionaArquivo->setToolTip(tr("Adiciona Arquivo"));
    btnRemoveArquivo->setToolTip(tr("Remove Arquivo"));
    btnEmpresa->setToolTip(tr("Pesquisa empresa (F3)"));
    btnFornecedor->setToolTip(tr("Pesquisa fornecedor (F3)"));
    // Each label's object name with its text; the labels were created in montaCabecalho.
    const struct
    {
        const char *nome;
        QString texto;
    } rotulos[] = {{"lblEmpresa", tr("Empresa")},
                   {"lblFornecedor", tr("Fornecedor")},
                   {"lblPadraoLayout", tr("Padrão Leiaute")},
                   {"lblArquivo", tr("Arquivo")},
                   {"lblDocumento", tr("Documento")},
                   {"lblSerie", tr("Série")}};
    for (const auto &r : rotulos)
        findChild<QLabel *>(QString::fromLatin1(r.nome))->setText(r.texto);
    // The last three columns, the item, file and consistency keys, are given width 0 and false.
    cxGridItens->setColunas({
        {QStringLiteral("NUMERO_CAIXA"), tr("Número Caixa"), 110},
        {QStringLiteral("CODIGO_PRODUTO_ARQUIVO"), tr("Código Produto Arquivo"), 140},
        {QStringLiteral("CODIGO_PRODUTO"), tr("Código Produto"), 90},
        {QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição"), 200},
        {QStringLiteral("SEQUENCIA_PESAGEM"), tr("Seq. Pesagem"), 80},
        {QStringLiteral("DATA_PRODUCAO"), tr("Data Produção"), 90},
        {QStringLiteral("DATA_VALIDADE"), tr("Data Validade"), 90},
        {QStringLiteral("QUANTIDADE"), tr("Quantidade"), 80},
        {QStringLiteral("PESO_BRUTO"), tr("Peso Bruto"), 80},
        {QStringLiteral("PESO_LIQUIDO"), tr("Peso Líquido"), 80},
        {QStringLiteral("TARA_INTERNA"), tr("Tara Interna"), 80},
        {QStringLiteral("TARA_EXTERNA"), tr("Tara Externa"), 80},
        {QStringLiteral("TARA_TOTAL"), tr("Tara Total"), 80},
        {QStringLiteral("NUMERO_DOCUMENTO"), tr("Documento"), 80},
        {QStringLiteral("SERIE"), tr("Série"), 50},
        {QStringLiteral("NOME_ARQUIVO"), tr("Arquivo"), 200},
        {QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"), QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"),
         0, false},
        {QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"),
         QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), 0, false},
        {QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO"),
         QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO"), 0, false},
    });
}

} // namespace vorna::importacao::ui
