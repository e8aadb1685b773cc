/*
 * Builds and runs the report preview dialog: a tool bar with exit, print, PDF and added export
 * buttons, a page box and a zoom list above a VisualizadorPaginas, with a status line below.
 * Button and viewer signals run through frame::executaEvento; the viewer's PageChange and
 * StatusChange refresh the page box and the status line. An event filter gives the page box its
 * behaviour: entering it generates all pages once per show, leaving it or pressing Enter jumps to
 * the typed page, and navigation keys scroll or turn pages. Printing and exports use the
 * DocumentoImpresso helpers and report failed writes through the message service.
 */
#include "framework/report/U_Preview.h"

#include "frame/Eventos.h"
#include "frame/ServicoMensagens.h"
#include "framework/report/DocumentoImpresso.h"
#include "framework/report/NumEdit.h"
#include "framework/report/VisualizadorPaginas.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorna::framework {

namespace {

// Zoom list entries after the three named ones, in percent.
constexpr int percentuais[] = {10, 25, 50, 75, 100, 150};
// Page Up and Page Down move the vertical bar by this many single steps while the page still has
// room to scroll.
constexpr int passosPagina = 10;

// A sunken panel grouping a title and its controls on the tool bar.
QFrame *painelAgrupador(const QString &nome, QWidget *pai)
{
    auto *painel = new QFrame(pai);
    painel->setObjectName(nome);
    painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return painel;
}

// A centred group title, given its text later by retranslateUi.
QLabel *tituloGrupo(const QString &nome, QWidget *pai)
{
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setAlignment(Qt::AlignCenter);
    return rotulo;
}

} // namespace

TF_Preview::TF_Preview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    criaComponentes();
    retranslateUi();
}

// Paging buttons are parented to mPanel2, so mPanel2 must exist before the first call.
QToolButton *TF_Preview::botaoPaginacao(const QString &nome, int icone)
{
    auto *botao = new QToolButton(mPanel2);
    botao->setObjectName(nome);
    botao->setFixedSize(25, 25);
    botao->setAutoRaise(true);
    botao->setIcon(style()->standardIcon(QStyle::StandardPixmap(icone)));
    return botao;
}

// Large buttons are parented to mToolBar1, so the tool bar must exist before the first call.
QToolButton *TF_Preview::botaoGrande(const QString &nome, int icone)
{
    auto *botao = new QToolButton(mToolBar1);
    botao->setObjectName(nome);
    botao->setFixedSize(65, 50);
    botao->setAutoRaise(true);
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setIcon(style()->standardIcon(QStyle::StandardPixmap(icone)));
    return botao;
}

void TF_Preview::criaComponentes()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mToolBar1 = new QToolBar(this);
    mToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    mToolBar1->setFixedHeight(55);
    mB_Sair = botaoGrande(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton);
    mToolBar1->addWidget(mB_Sair);
    mB_Imprime = botaoGrande(QStringLiteral("B_Imprime"), QStyle::SP_FileDialogDetailedView);
    mToolBar1->addWidget(mB_Imprime);
    mB_SalvaPdf = botaoGrande(QStringLiteral("B_SalvaPdf"), QStyle::SP_DialogSaveButton);
    mToolBar1->addWidget(mB_SalvaPdf);
    mToolButton7 = new QFrame(mToolBar1);
    mToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    mToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    // The returned action marks the insertion point: buttons from adicionaExportacao go just
    // before this separator.
    mAcaoToolButton7 = mToolBar1->addWidget(mToolButton7);

    mPanel4 = new QFrame(mToolBar1);
    mPanel4->setObjectName(QStringLiteral("Panel4"));
    mPanel4->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layoutPanel4 = new QHBoxLayout(mPanel4);
    layoutPanel4->setContentsMargins(4, 0, 4, 0);

    mPanel2 = painelAgrupador(QStringLiteral("Panel2"), mPanel4);
    auto *layoutPanel2 = new QVBoxLayout(mPanel2);
    layoutPanel2->setContentsMargins(4, 1, 4, 2);
    layoutPanel2->setSpacing(1);
    mLabel2 = tituloGrupo(QStringLiteral("Label2"), mPanel2);
    layoutPanel2->addWidget(mLabel2);
    auto *linhaPaginas = new QHBoxLayout;
    linhaPaginas->setSpacing(2);
    mSpeedButton3 = botaoPaginacao(QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward);
    mSpeedButton4 = botaoPaginacao(QStringLiteral("SpeedButton4"), QStyle::SP_MediaSeekBackward);
    mNumEdit1 = new TNumEdit(mPanel2);
    mNumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    mNumEdit1->setAlignment(Qt::AlignHCenter);
    // Zero decimals make the page box integer-only; the separator key beeps there.
    mNumEdit1->setDecimals(0);
    mNumEdit1->setShowSeparator(true);
    mNumEdit1->setValue(1);
    QFont fonte = mNumEdit1->font();
    fonte.setBold(true);
    fonte.setPointSize(10);
    mNumEdit1->setFont(fonte);
    mNumEdit1->setFixedSize(60, 25);
    // The dialog watches this box's focus and keys in eventFilter.
    mNumEdit1->installEventFilter(this);
    mSpeedButton5 = botaoPaginacao(QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward);
    mSpeedButton6 = botaoPaginacao(QStringLiteral("SpeedButton6"), QStyle::SP_MediaSkipForward);
    for (QWidget *w : std::initializer_list<QWidget *>{mSpeedButton3, mSpeedButton4, mNumEdit1,
                                                       mSpeedButton5, mSpeedButton6})
        linhaPaginas->addWidget(w);
    layoutPanel2->addLayout(linhaPaginas);
    layoutPanel4->addWidget(mPanel2);

    mPanel3 = painelAgrupador(QStringLiteral("Panel3"), mPanel4);
    auto *layoutPanel3 = new QVBoxLayout(mPanel3);
    layoutPanel3->setContentsMargins(4, 1, 4, 2);
    layoutPanel3->setSpacing(1);
    mLabel3 = tituloGrupo(QStringLiteral("Label3"), mPanel3);
    layoutPanel3->addWidget(mLabel3);
    mAdrockComboBox1 = new QComboBox(mPanel3);
    mAdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    mAdrockComboBox1->setMinimumWidth(140);
    // The items are created empty and named by retranslateUi: the three named entries plus one per
    // percentage, 9 in all.
    mAdrockComboBox1->addItems(QStringList(3 + int(std::size(percentuais))));
    layoutPanel3->addWidget(mAdrockComboBox1);
    layoutPanel4->addWidget(mPanel3);
    mToolBar1->addWidget(mPanel4);
    layout->addWidget(mToolBar1);

    mPpViewer1 = new VisualizadorPaginas(this);
    mPpViewer1->setObjectName(QStringLiteral("ppViewer1"));
    layout->addWidget(mPpViewer1, 1);

    mPanel1 = new QFrame(this);
    mPanel1->setObjectName(QStringLiteral("Panel1"));
    mPanel1->setFixedHeight(17);
    auto *layoutPanel1 = new QHBoxLayout(mPanel1);
    layoutPanel1->setContentsMargins(4, 0, 4, 0);
    mL_Status = new QLabel(QStringLiteral("..."), mPanel1);
    mL_Status->setObjectName(QStringLiteral("L_Status"));
    QFont negrito = mL_Status->font();
    negrito.setBold(true);
    mL_Status->setFont(negrito);
    mL_Status->setStyleSheet(QStringLiteral("color: black"));
    layoutPanel1->addWidget(mL_Status);
    layout->addWidget(mPanel1);

    mPopupMenu1 = new QMenu(this);
    mPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action is added to the dialog and to the popup, so one object serves the shortcut and
    // the menu entry.
    auto item = [this](const QString &nome, const QKeySequence &atalho) {
        auto *acao = new QAction(this);
        acao->setObjectName(nome);
        acao->setShortcut(atalho);
        // The shortcuts act on the whole window, not only while the menu is open.
        addAction(acao);
        mPopupMenu1->addAction(acao);
        return acao;
    };
    mImprime1 = item(QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mPopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    mIrparapgina1 = item(QStringLiteral("Irparapgina1"), QKeySequence(Qt::CTRL | Qt::Key_G));
    mZoom1 = item(QStringLiteral("Zoom1"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mPopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    mSair1 = item(QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    // With a custom policy the dialog gets customContextMenuRequested and shows the popup at the
    // clicked point.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { mPopupMenu1->popup(mapToGlobal(ponto)); });

    // Every handler runs through the module's event guard.
    const auto guardado = [this](void (TF_Preview::*manipulador)()) {
        // Wraps a member handler with no arguments into a slot that calls it inside executaEvento.
        return [this, manipulador] {
            frame::executaEvento([this, manipulador] { (this->*manipulador)(); });
        };
    };
    connect(mB_Sair, &QToolButton::clicked, this, guardado(&TF_Preview::B_SairClick));
    connect(mB_Imprime, &QToolButton::clicked, this, guardado(&TF_Preview::B_ImprimeClick));
    connect(mB_SalvaPdf, &QToolButton::clicked, this, guardado(&TF_Preview::B_SalvaPdfClick));
    connect(mSpeedButton3, &QToolButton::clicked, this, guardado(&TF_Preview::SpeedButton3Click));
    connect(mSpeedButton4, &QToolButton::clicked, this, guardado(&TF_Preview::SpeedButton4Click));
    connect(mSpeedButton5, &QToolButton::clicked, this, guardado(&TF_Preview::SpeedButton5Click));
    connect(mSpeedButton6, &QToolButton::clicked, this, guardado(&TF_Preview::SpeedButton6Click));
    // Print and exit actions click the buttons, so the shortcut and the button share one guarded
    // handler.
    connect(mImprime1, &QAction::triggered, mB_Imprime, &QToolButton::click);
    connect(mIrparapgina1, &QAction::triggered, this, [this] { mNumEdit1->setFocus(); });
    connect(mZoom1, &QAction::triggered, this, [this] { mAdrockComboBox1->setFocus(); });
    connect(mSair1, &QAction::triggered, mB_Sair, &QToolButton::click);
    // The zoom handler takes the index, so it is wrapped by hand rather than through guardado.
    connect(mAdrockComboBox1, &QComboBox::currentIndexChanged, this, [this](int indice) {
        frame::executaEvento([this, indice] { AdrockComboBox1Change(indice); });
    });
    connect(mPpViewer1, &VisualizadorPaginas::PageChange, this,
            guardado(&TF_Preview::ppViewer1PageChange));
    connect(mPpViewer1, &VisualizadorPaginas::StatusChange, this,
            guardado(&TF_Preview::ppViewer1StatusChange));
}

void TF_Preview::retranslateUi()
{
    setWindowTitle(tr("Visualização"));
    mB_Sair->setText(tr("&Sair"));
    mB_Sair->setToolTip(tr("Fechar a janela"));
    mB_Imprime->setText(tr("&Imprime"));
    mB_Imprime->setToolTip(tr("Imprimir o relatório"));
    mB_SalvaPdf->setText(tr("&PDF"));
    mB_SalvaPdf->setToolTip(tr("Salvar o relatório em PDF"));
    mLabel2->setText(tr("Paginação"));
    mSpeedButton3->setToolTip(tr("Primeira página"));
    mSpeedButton4->setToolTip(tr("Página anterior"));
    mSpeedButton5->setToolTip(tr("Próxima página"));
    mSpeedButton6->setToolTip(tr("Última página"));
    mNumEdit1->setToolTip(tr("Ir para a página ..."));
    mLabel3->setText(tr("Zoom"));
    mAdrockComboBox1->setToolTip(tr("Zoom"));
    // The item order must match the indices in AdrockComboBox1Change: 0 page width, 1 whole page,
    // 2 normal size, then percentuais from index 3.
    mAdrockComboBox1->setItemText(0, tr("Largura da Página"));
    mAdrockComboBox1->setItemText(1, tr("Página Inteira"));
    mAdrockComboBox1->setItemText(2, tr("Tamanho Normal"));
    for (int i = 0; i < int(std::size(percentuais)); ++i)
        mAdrockComboBox1->setItemText(3 + i, QStringLiteral("%1%").arg(percentuais[i]));
    mImprime1->setText(tr("Imprime"));
    mIrparapgina1->setText(tr("Ir para página ..."));
    mZoom1->setText(tr("Zoom"));
    mSair1->setText(tr("Sair"));
}

void TF_Preview::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // All texts are set again when the application language changes.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_Preview::Execute(DocumentoImpresso &report)
{
    // The report is attached before the dialog is maximised and run modally; exec returns only
    // when the dialog closes.
    anexa(&report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::anexa(DocumentoImpresso *report)
{
    mPpViewer1->setDocumento(report);
}

void TF_Preview::showEvent(QShowEvent *event)
{
    // Never so narrow that the tool bar hides buttons behind its extension arrow.
    setMinimumWidth(mToolBar1->sizeHint().width());
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // only the dialog's own shows run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TF_Preview::FormShow()
{
    // Clearing mExecuted lets the next entry into the page box generate the pages again.
    mExecuted = false;
    // The pages are run at the first entry into the page box, not at every show.
    mPpViewer1->setFocus();
    // The viewer already fits the page width; selecting the entry must not apply it again.
    const QSignalBlocker bloqueio(mAdrockComboBox1);
    mAdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::SpeedButton3Click()
{
    mPpViewer1->FirstPage();
}

void TF_Preview::SpeedButton4Click()
{
    mPpViewer1->PriorPage();
}

void TF_Preview::SpeedButton5Click()
{
    mPpViewer1->NextPage();
}

void TF_Preview::SpeedButton6Click()
{
    mPpViewer1->LastPage();
}

void imprimeComDialogo(DocumentoImpresso &documento, QWidget *pai)
{
    // The page range needs the pages.
    if (documento.numeroPaginas() == 0)
        documento.prepara();
    // The printer takes the document's paper, orientation and margins before the dialog opens, so
    // the dialog starts from them.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(documento.layoutPagina());
    QPrintDialog dialogo(&impressora, pai);
    // The dialog's page range runs from 1 to the page count; qMax keeps the upper bound at 1 even
    // for a document with no pages.
    dialogo.setMinMax(1, qMax(1, documento.numeroPaginas()));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // With no range chosen fromPage and toPage are 0, which imprimeDocumento reads as all pages.
    imprimeDocumento(documento, impressora, impressora.fromPage(), impressora.toPage());
}

void TF_Preview::B_ImprimeClick()
{
    // Nothing happens when no document is attached to the viewer.
    if (DocumentoImpresso *documento = mPpViewer1->documento())
        imprimeComDialogo(*documento, this);
}

void TF_Preview::B_SairClick()
{
    // Closing ends the modal loop started by Execute.
    close();
}

void TF_Preview::B_SalvaPdfClick()
{
    const QString arquivo =
        perguntaArquivo(tr("Salvar o relatório em PDF"), tr("Arquivos PDF (*.pdf)"));
    // An empty name means the file dialog was cancelled.
    if (!arquivo.isEmpty())
        salvaPdf(arquivo);
}

bool TF_Preview::salvaPdf(const QString &arquivo)
{
    DocumentoImpresso *documento = mPpViewer1->documento();
    if (!documento)
        return false;
    // The PDF writer is wrapped as an Exportacao so that failure reporting is shared with the
    // added export buttons.
    return exporta(arquivo, [documento](const QString &nome) {
        return framework::salvaPdf(*documento, nome);
    });
}

QToolButton *TF_Preview::adicionaExportacao(const QString &rotulo, const QString &dica,
                                            const QString &filtro, Exportacao grava)
{
    // mExportacoes numbers the object names, e.g. B_Exporta0 then B_Exporta1, and counts the
    // buttons added.
    QToolButton *botao =
        botaoGrande(QStringLiteral("B_Exporta%1").arg(mExportacoes++), QStyle::SP_DialogSaveButton);
    botao->setText(rotulo);
    botao->setToolTip(dica);
    mToolBar1->insertWidget(mAcaoToolButton7, botao);
    // grava is moved into the slot, so each button keeps its own writer for every click.
    connect(botao, &QToolButton::clicked, this, [this, dica, filtro, grava = std::move(grava)] {
        frame::executaEvento([&] {
            const QString arquivo = perguntaArquivo(dica, filtro);
            if (!arquivo.isEmpty())
                exporta(arquivo, grava);
        });
    });
    return botao;
}

QString TF_Preview::perguntaArquivo(const QString &titulo, const QString &filtro)
{
    // An empty result means the user cancelled; it is returned unchanged.
    QString arquivo = QFileDialog::getSaveFileName(this, titulo, QString(), filtro);
    if (arquivo.isEmpty())
        return arquivo;
    // The first "*.ext" in the filter is the default extension; e.g. "Arquivos PDF (*.pdf)" turns
    // "rel" into "rel.pdf", while "rel.PDF" is kept as typed.
    const QRegularExpressionMatch extensao =
        QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(filtro);
    if (extensao.hasMatch() && !arquivo.endsWith(extensao.captured(1), Qt::CaseInsensitive))
        arquivo += extensao.captured(1);
    return arquivo;
}

bool TF_Preview::exporta(const QString &arquivo, const Exportacao &grava)
{
    // The writer's result is passed back; on failure the user also gets an error naming the file.
    if (grava(arquivo))
        return true;
    frame::servicoMensagens().erro(tr("Não foi possível gravar o arquivo %1.").arg(arquivo));
    return false;
}

void TF_Preview::NumEdit1Enter()
{
    // Pages are generated only at the first entry after each show; later entries skip it.
    if (mExecuted)
        return;
    // The typed page may be any page of the report: let all of them exist.
    mPpViewer1->geraPaginas();
    mExecuted = true;
}

void TF_Preview::NumEdit1Exit()
{
    // The typed value, truncated to an int, is the page asked of the viewer.
    mPpViewer1->GotoPage(int(mNumEdit1->Value()));
}

void TF_Preview::ppViewer1PageChange()
{
    // Keeps the page box on the viewer's current page; setValue selects it all again while the box
    // has the focus.
    mNumEdit1->setValue(mPpViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    // The status line mirrors the viewer's status text.
    mL_Status->setText(mPpViewer1->Status());
}

void TF_Preview::AdrockComboBox1Change(int indice)
{
    switch (indice) {
    case 0:
        mPpViewer1->setZoomSetting(VisualizadorPaginas::Zoom::LarguraPagina);
        break;
    case 1:
        mPpViewer1->setZoomSetting(VisualizadorPaginas::Zoom::PaginaInteira);
        break;
    case 2:
        mPpViewer1->setZoomPercentage(100);
        break;
    default:
        // An index outside the list, such as -1 when the list is cleared, changes nothing.
        if (indice >= 3 && indice < 3 + int(std::size(percentuais)))
            mPpViewer1->setZoomPercentage(percentuais[indice - 3]);
        break;
    }
    // The focus goes back to the page box so the keys scroll the pages again.
    mNumEdit1->setFocus();
}

bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modificadores)
{
    QScrollBar *vertical = mPpViewer1->verticalScrollBar();
    QScrollBar *horizontal = mPpViewer1->horizontalScrollBar();
    // Ctrl alone, ignoring the keypad flag, so Ctrl+Home from the numeric keypad still counts.
    const bool soCtrl = (modificadores & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        // Page Up scrolls within the page first; only at the top does it go to the previous page
        // and show its bottom.
        if (vertical->value() > vertical->minimum()) {
            vertical->setValue(vertical->value() - passosPagina * vertical->singleStep());
        } else if (mPpViewer1->AbsolutePageNo() > 1) {
            mPpViewer1->PriorPage();
            vertical->setValue(vertical->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // Page Down mirrors Page Up: it scrolls down first, then goes to the next page's top, and
        // stops on the last page.
        if (vertical->value() < vertical->maximum()) {
            vertical->setValue(vertical->value() + passosPagina * vertical->singleStep());
        } else if (mPpViewer1->AbsolutePageNo() < mPpViewer1->PageCount()) {
            mPpViewer1->NextPage();
            vertical->setValue(vertical->minimum());
        }
        return true;
    case Qt::Key_End:
        // Ctrl+End goes to the last page; End alone scrolls to the bottom of the current page.
        if (soCtrl)
            mPpViewer1->LastPage();
        else
            vertical->setValue(vertical->maximum());
        return true;
    case Qt::Key_Home:
        if (soCtrl)
            mPpViewer1->FirstPage();
        else
            vertical->setValue(vertical->minimum());
        return true;
    // Arrow keys scroll the viewer instead of moving the caret inside the box.
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return true;
    default:
        // Other keys, digits among them, reach the box and its own filtering.
        return false;
    }
}

bool TF_Preview::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == mNumEdit1) {
        switch (event->type()) {
        // Focus events are observed but not consumed, so TNumEdit's own focus handling still runs
        // after these handlers.
        case QEvent::FocusIn:
            NumEdit1Enter();
            break;
        case QEvent::FocusOut:
            NumEdit1Exit();
            break;
        case QEvent::KeyPress: {
            const auto *tecla = static_cast<QKeyEvent *>(event);
            // A true result consumes the key before the edit box sees it.
            return NumEdit1KeyDown(tecla->key(), tecla->modifiers());
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

} // namespace vorna::framework
