// The preview window driven through its controls: paging, the page box and its keys,
// the zoom list, the run of every page at the first entry into the page box, and the extra
// export buttons a report adds.

#include "DadosTeste.h"
#include "ServicoMensagensRoteiro.h"
#include "db/Error.h"
#include "frame/DespachanteIdiomas.h"
#include "frame/Eventos.h"
#include "framework/report/C_Listagem5.h"
#include "framework/report/DocumentoImpresso.h"
#include "framework/report/Listagem.h"
#include "framework/report/NumEdit.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace vorna;
using framework::TF_Preview;
using framework::VisualizadorPaginas;

namespace {

// A document of `n` pages that counts how often each page is painted.
class DocumentoContado : public framework::DocumentoImpresso
{
public:
    // pinturas holds one zero per page, indexed from 0.
    explicit DocumentoContado(int n) : pinturas(n, 0), mPaginas(n) {}

    void prepara() override { ++preparos; }
    // Reports no pages until prepara has run, so a preview that counts pages before preparing sees
    // none.
    int numeroPaginas() const override { return preparos > 0 ? mPaginas : 0; }
    QPageLayout layoutPagina() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void pintaPagina(QPainter &painter, int pagina) override
    {
        // Counts each paint of the page; the number drawn is the page index plus 1.
        ++pinturas[pagina];
        painter.drawText(100, 100, QString::number(pagina + 1));
    }

    int preparos = 0;
    QList<int> pinturas;

private:
    int mPaginas;
};

class PreviewListagem : public testing::Test
{
protected:
    void SetUp() override
    {
        // 120 rows of test data fill three pages of the listing.
        dados = dadosTeste(120);
        preview = framework::criaPreviewListagem(
            gradeTeste(framework::GradeImpressa::Tipo::GradeDados, dados.get(),
                       {{"CODIGO", 60}, {"NOME", 200}, {"VALOR", 80}}),
            QStringLiteral("Listagem Clientes"));
        preview->resize(900, 700);
        preview->show();
        preview->activateWindow();
        // Waits until the window is active, so focus changes and key clicks reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview.get()));
        viewer = preview->ppViewer1();
    }

    void TearDown() override { preview.reset(); }

    // Finds a toolbar button by object name and clicks it, failing the test if there is no such
    // button.
    void clica(const char *botao)
    {
        auto *b = preview->findChild<QToolButton *>(QLatin1String(botao));
        ASSERT_NE(b, nullptr) << botao;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void tecla(int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        // Keys go to the page box, where the page and scroll keys are handled.
        QTest::keyClick(preview->NumEdit1(), Qt::Key(key), mod);
    }

    void escolheZoom(const QString &item)
    {
        // Picks a zoom by its text; changing the combo's index applies it.
        const int indice = preview->AdrockComboBox1()->findText(item);
        ASSERT_GE(indice, 0) << item.toStdString();
        preview->AdrockComboBox1()->setCurrentIndex(indice);
    }

    std::unique_ptr<db::DataSet> dados;
    std::unique_ptr<TF_Preview> preview;
    VisualizadorPaginas *viewer = nullptr;
};

TEST_F(PreviewListagem, AbreNaPrimeiraPaginaComTituloEStatus)
{
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visualização"));
    const auto *relatorio = preview->findChild<framework::TF_Listagem5 *>();
    ASSERT_NE(relatorio, nullptr);
    EXPECT_EQ(relatorio->QRLabel1()->texto(), QStringLiteral("Listagem Clientes"));
    // Pages are numbered from 1, in the viewer, the page box and the status text alike.
    EXPECT_EQ(viewer->PageCount(), 3);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(preview->NumEdit1()->Value(), 1);
    EXPECT_EQ(preview->L_Status()->text(), QStringLiteral("Página 1 de 3"));
    EXPECT_EQ(preview->AdrockComboBox1()->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(preview->AdrockComboBox1()->count(), 9);
}

TEST_F(PreviewListagem, BotoesDePaginacao)
{
    // SpeedButton5 steps forward and stops at 3, SpeedButton4 steps back and stops at 1,
    // SpeedButton3 goes to the first page and SpeedButton6 to the last.
    const std::pair<const char *, int> passos[] = {
        {"SpeedButton5", 2}, {"SpeedButton5", 3}, {"SpeedButton5", 3}, {"SpeedButton4", 2},
        {"SpeedButton3", 1}, {"SpeedButton4", 1}, {"SpeedButton6", 3}};
    for (const auto &[botao, pagina] : passos) {
        clica(botao);
        EXPECT_EQ(viewer->AbsolutePageNo(), pagina) << botao;
        EXPECT_EQ(preview->NumEdit1()->Value(), pagina) << botao;
        EXPECT_EQ(preview->L_Status()->text(), QStringLiteral("Página %1 de 3").arg(pagina));
    }
}

TEST_F(PreviewListagem, CaixaDePaginaVaiAPaginaDigitada)
{
    preview->NumEdit1()->setFocus();
    // Entering the box selects its text, so typing "3" replaces the "1".
    EXPECT_EQ(preview->NumEdit1()->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(preview->NumEdit1(), QStringLiteral("3"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    // A number past the end goes to the last page, and the box shows the page it went to.
    preview->NumEdit1()->selectAll();
    QTest::keyClicks(preview->NumEdit1(), QStringLiteral("9"));
    // Enter commits just as Return did.
    tecla(Qt::Key_Enter);
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    EXPECT_EQ(preview->NumEdit1()->text(), QStringLiteral("3"));
    // Leaving the box goes to its page as well.
    preview->NumEdit1()->selectAll();
    QTest::keyClicks(preview->NumEdit1(), QStringLiteral("2"));
    // Moving the focus away commits "2" without any key.
    preview->AdrockComboBox1()->setFocus();
    EXPECT_EQ(viewer->AbsolutePageNo(), 2);
}

TEST_F(PreviewListagem, TeclasDaCaixaDePagina)
{
    QScrollBar *barra = viewer->verticalScrollBar();
    // The scroll checks below need the page to be taller than the viewport at the default
    // page-width zoom.
    ASSERT_GT(barra->maximum(), 0) << "the page must be taller than the window";
    preview->NumEdit1()->setFocus();

    // Ctrl+End and Ctrl+Home change the page rather than scroll.
    tecla(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    tecla(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);

    // Without Ctrl they only scroll.
    tecla(Qt::Key_End);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(barra->value(), barra->maximum());
    tecla(Qt::Key_Home);
    EXPECT_EQ(barra->value(), 0);
    tecla(Qt::Key_Down);
    EXPECT_EQ(barra->value(), barra->singleStep());
    tecla(Qt::Key_Up);
    EXPECT_EQ(barra->value(), 0);

    // Page Down scrolls 10 steps, then at the bottom goes to the top of the next page.
    tecla(Qt::Key_PageDown);
    // min covers a page with less than 10 steps of scroll.
    EXPECT_EQ(barra->value(), std::min(10 * barra->singleStep(), barra->maximum()));
    barra->setValue(barra->maximum());
    // Scrolled to the bottom by hand, the next Page Down moves to page 2 at its top.
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(viewer->AbsolutePageNo(), 2);
    EXPECT_EQ(barra->value(), 0);
    // Page Up at the top goes to the bottom of the previous page.
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(barra->value(), barra->maximum());
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    // On page 1 there is no previous page, so Page Up from the bottom only scrolls back 10 steps,
    // floored at 0.
    EXPECT_EQ(barra->value(), std::max(0, barra->maximum() - 10 * barra->singleStep()));
    // On the last page at its bottom, Page Down stays.
    tecla(Qt::Key_End, Qt::ControlModifier);
    tecla(Qt::Key_End);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    EXPECT_EQ(barra->value(), barra->maximum());
}

TEST_F(PreviewListagem, Zoom)
{
    // Choosing a zoom hands the focus back to the page box.
    escolheZoom(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(viewer->fator(), 0.5);
    EXPECT_TRUE(preview->NumEdit1()->hasFocus());
    escolheZoom(QStringLiteral("Tamanho Normal"));
    const double normal = viewer->fator();
    escolheZoom(QStringLiteral("150%"));
    EXPECT_DOUBLE_EQ(viewer->fator(), 1.5);
    escolheZoom(QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(viewer->fator(), normal);
    // "Tamanho Normal" and "100%" both give a factor of 1.0.
    EXPECT_DOUBLE_EQ(normal, 1.0);

    const QSize area = viewer->maximumViewportSize();
    escolheZoom(QStringLiteral("Página Inteira"));
    const QImage inteira = viewer->imagemPagina(1);
    // The whole page plus the dead space on each side fits the viewport area, so nothing is left
    // to scroll vertically.
    EXPECT_LE(inteira.height() + 2 * VisualizadorPaginas::espacoMorto, area.height());
    EXPECT_LE(inteira.width() + 2 * VisualizadorPaginas::espacoMorto, area.width());
    EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 0);

    escolheZoom(QStringLiteral("Largura da Página"));
    const QImage largura = viewer->imagemPagina(1);
    EXPECT_GT(largura.width(), inteira.width());
    // At page width, the page plus its dead space fills the viewport to within 30 pixels.
    EXPECT_LE(largura.width() + 2 * VisualizadorPaginas::espacoMorto, viewer->viewport()->width());
    EXPECT_GT(largura.width() + 2 * VisualizadorPaginas::espacoMorto + 30,
              viewer->viewport()->width());
}

TEST_F(PreviewListagem, AtalhosDoMenu)
{
    // Zoom1 moves the focus to the zoom list and Irparapgina1 to the page box.
    preview->findChild<QAction *>(QStringLiteral("Zoom1"))->trigger();
    EXPECT_TRUE(preview->AdrockComboBox1()->hasFocus());
    preview->findChild<QAction *>(QStringLiteral("Irparapgina1"))->trigger();
    EXPECT_TRUE(preview->NumEdit1()->hasFocus());
    EXPECT_EQ(preview->findChild<QAction *>(QStringLiteral("Imprime1"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_P));
    preview->findChild<QAction *>(QStringLiteral("Sair1"))->trigger();
    EXPECT_FALSE(preview->isVisible());
}

TEST_F(PreviewListagem, SalvaPdf)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("preview.pdf"));
    // Expects more than 1000 bytes, not just a created file.
    EXPECT_TRUE(preview->salvaPdf(arquivo));
    EXPECT_GT(QFileInfo(arquivo).size(), 1000);
}

TEST(PreviewDocumento, PrimeiraEntradaNaCaixaPintaTodasAsPaginasUmaVez)
{
    DocumentoContado documento(4);
    TF_Preview preview;
    // Attaching the document prepares it once, and nothing later prepares it again.
    preview.anexa(&documento);
    EXPECT_EQ(documento.preparos, 1);
    preview.resize(800, 600);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QCoreApplication::processEvents();
    EXPECT_FALSE(preview.Executed());
    // Page 1 may be painted when the window shows; pages 2 to 4 must not be painted yet.
    EXPECT_EQ(documento.pinturas.mid(1), (QList<int>{0, 0, 0}));

    // The first entry into the page box paints every page once and marks the preview Executed.
    preview.NumEdit1()->setFocus();
    EXPECT_TRUE(preview.Executed());
    EXPECT_EQ(documento.pinturas, (QList<int>{1, 1, 1, 1}));
    preview.AdrockComboBox1()->setFocus();
    preview.NumEdit1()->setFocus();
    // Leaving and re-entering the box, then jumping to the last page, paints nothing new: each
    // page was already painted once.
    preview.SpeedButton6Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(documento.pinturas, (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(documento.preparos, 1);

    // A new show starts over.
    preview.hide();
    preview.show();
    EXPECT_FALSE(preview.Executed());
}

// Painting the page again at the same zoom uses the page already rendered; another zoom
// renders it anew.
TEST(PreviewDocumento, PaginaGuardadaNoSeuZoom)
{
    DocumentoContado documento(2);
    TF_Preview preview;
    preview.anexa(&documento);
    preview.resize(800, 600);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    VisualizadorPaginas *viewer = preview.ppViewer1();
    // cacheKey identifies the image, so the same key after a repaint means the stored page was
    // reused.
    const qint64 primeira = viewer->imagemPagina(1).cacheKey();
    viewer->viewport()->repaint();
    EXPECT_EQ(viewer->imagemPagina(1).cacheKey(), primeira);
    const QSize antes = viewer->imagemPagina(1).size();
    viewer->setZoomPercentage(50);
    const QImage reduzida = viewer->imagemPagina(1);
    EXPECT_NE(reduzida.cacheKey(), primeira);
    EXPECT_LT(reduzida.width(), antes.width());
    // Each page keeps its own stored image.
    EXPECT_NE(viewer->imagemPagina(2).cacheKey(), reduzida.cacheKey());
}

// A document whose page layout can no longer be read once `falha` is set.
class DocumentoQueFalha : public framework::DocumentoImpresso
{
public:
    void prepara() override {}
    int numeroPaginas() const override { return 1; }
    QPageLayout layoutPagina() const override
    {
        if (falha)
            throw db::Error(QStringLiteral("conexão perdida"));
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void pintaPagina(QPainter &, int) override {}
    bool falha = false;
};

// A failure in a handler of the preview's controls reaches the module's error handler.
TEST(PreviewDocumento, FalhaNumControleVaiAoTratadorDoModulo)
{
    DocumentoQueFalha documento;
    TF_Preview preview;
    preview.anexa(&documento);
    // Switched on only after anexa, so attaching still reads the layout.
    documento.falha = true;
    QStringList falhas;
    frame::instalaTratadorExcecao(
        [&](const std::exception &e) { falhas << QString::fromUtf8(e.what()); });
    // Changing the zoom reads the page layout, which throws; the module's handler receives the
    // exception.
    preview.AdrockComboBox1()->setCurrentIndex(1);
    // Removed before the check, so later failures do not land in this list.
    frame::instalaTratadorExcecao({});
    EXPECT_EQ(falhas, QStringList{QStringLiteral("conexão perdida")});
}

// The page box groups digits as the session's language does.
TEST(PreviewDocumento, CaixaDePaginaAgrupaComoOIdioma)
{
    const struct
    {
        int idioma;
        const char *esperado;
    } casos[] = {{1, "21.755.000"}, {2, "21.755.000"}, {3, "21,755,000"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        frame::DespachanteIdiomas idiomas;
        // A dispatcher per case, set before the preview is made, so each new preview takes that
        // case's language.
        idiomas.setActiveLanguage(caso.idioma);
        TF_Preview preview;
        preview.NumEdit1()->setValue(21755000);
        EXPECT_EQ(preview.NumEdit1()->textoExibido(), QString::fromLatin1(caso.esperado));
    }
}

TEST(PreviewDocumento, TraduzidoAoTrocarOIdioma)
{
    TF_Preview preview;
    QTranslator tradutor;
    // Fails the test if the English translation file cannot be loaded.
    ASSERT_TRUE(tradutor.load(QStringLiteral(VORNA_TRADUCOES_DIR "/vorna_importacao_en.qm")));
    QCoreApplication::installTranslator(&tradutor);
    // The change reaches the windows as a posted event.
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview"));
    EXPECT_EQ(preview.AdrockComboBox1()->itemText(0), QStringLiteral("Page Width"));
    QCoreApplication::removeTranslator(&tradutor);
    // Removing the translator posts the change again, which brings back the Portuguese title.
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
}

// Answers the next file dialog with `arquivo`, or cancels it when `arquivo` is empty.
void respondeDialogoArquivo(const QString &arquivo)
{
    // The dialog runs its own event loop inside the button's click, so a timer firing every 20 ms
    // answers it from inside that loop.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, arquivo] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Keeps polling until a file dialog is the active modal widget.
        if (!dialogo)
            return;
        // Stops before acting, so one call answers exactly one dialog.
        timer->stop();
        timer->deleteLater();
        if (arquivo.isEmpty()) {
            // Rejecting the dialog is a cancel.
            dialogo->reject();
            return;
        }
        // Typed, as a user does: selectFile() leaves a focused name box as it was.
        auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nome) {
            ADD_FAILURE() << "the file dialog has no name box";
            dialogo->reject();
            return;
        }
        nome->setText(arquivo);
        static_cast<QDialog *>(dialogo)->accept();
        // Never leave the test waiting on a dialog that refused the name.
        if (dialogo->isVisible())
            dialogo->reject();
    });
    timer->start();
}

TEST(PreviewDocumento, ExportacaoExtraPedeOArquivoGravaEAvisaAFalha)
{
    DocumentoContado documento(1);
    TF_Preview preview;
    preview.anexa(&documento);
    QStringList pedidos;
    bool consegue = true;
    // The callback receives the chosen path and returns whether the file was written.
    QToolButton *botao = preview.adicionaExportacao(
        QStringLiteral("&CSV"), QStringLiteral("Salvar em CSV"),
        QStringLiteral("Arquivos CSV (*.csv)"), [&](const QString &arquivo) {
            pedidos << arquivo;
            QFile saida(arquivo);
            // Writes the single byte "x", and reports failure whenever consegue is false.
            return consegue && saida.open(QIODevice::WriteOnly) && saida.write("x") == 1;
        });
    // Beside the PDF button, before the divider.
    auto *barra = preview.findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    QStringList ordem;
    for (QAction *acao : barra->actions())
        if (QWidget *w = barra->widgetForAction(acao))
            ordem << w->objectName();
    // Only the first five toolbar widgets are compared.
    EXPECT_EQ(
        ordem.mid(0, 5),
        (QStringList{"B_Sair", "B_Imprime", "B_SalvaPdf", botao->objectName(), "ToolButton7"}));
    EXPECT_EQ(botao->text(), QStringLiteral("&CSV"));
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Salvar em CSV"));

    // Collects messages instead of showing them, installed only for the clicks below.
    frame::ServicoMensagensRoteiro mensagens;
    frame::instalaServicoMensagens(&mensagens);
    preview.show();
    QTemporaryDir pasta;
    // The filter's suffix completes a bare name; a name that has it keeps it.
    respondeDialogoArquivo(pasta.filePath(QStringLiteral("dados")));
    botao->click();
    respondeDialogoArquivo(pasta.filePath(QStringLiteral("outro.CSV")));
    botao->click();
    EXPECT_EQ(pedidos,
              (QStringList{pasta.filePath(QStringLiteral("dados.csv")),
                           pasta.filePath(QStringLiteral("outro.CSV"))}));
    // The first file holds the one byte the callback wrote.
    EXPECT_EQ(QFileInfo(pedidos.value(0)).size(), 1);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());

    respondeDialogoArquivo(QString());
    botao->click();
    // A canceled dialog does not call the callback, so the list still holds two paths.
    EXPECT_EQ(pedidos.size(), 2);

    consegue = false;
    const QString falha = pasta.filePath(QStringLiteral("falha.csv"));
    respondeDialogoArquivo(falha);
    botao->click();
    // Removed before the check; the only message is the error for the failed write.
    frame::instalaServicoMensagens(nullptr);
    using T = frame::ServicoMensagensRoteiro::Tipo;
    EXPECT_EQ(mensagens.mensagens(),
              (QList<frame::ServicoMensagensRoteiro::Mensagem>{
                  {T::Erro, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(falha)}}));
    preview.close();
}

} // namespace
