// The inconsistency report as it comes out of the PDF writer (texts, their order, rows that
// grow with their text, pages numbered "n/N"), its CSV file read back as a spreadsheet reads
// it, and the preview's CSV button.

#include "PalavrasPdf.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"
#include "import/Inconsistencias.h"
#include "telas/RelatorioInconsistencia.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vorna;
using importacao::ListaInconsistencias;
using importacao::ui::RelatorioInconsistencia;

namespace {

// This file name heads every page as "Arquivo: ..." and fills the first column of every CSV row.
const QString Arquivo = QStringLiteral("fornecedor_0412.txt");

using importacao::ui::teste::Palavra;
using Pagina = importacao::ui::teste::PaginaPdf;
using importacao::ui::teste::palavrasPdf;

QString texto(const Pagina &pagina)
{
    return importacao::ui::teste::textoPagina(pagina);
}

// Returns the first word on the page whose text matches exactly, or nullptr if there is none. A
// word that only contains the text does not match.
const Palavra *procura(const Pagina &pagina, const QString &texto)
{
    for (const Palavra &p : pagina)
        if (p.texto == texto)
            return &p;
    return nullptr;
}

// Writes the report into the temporary folder and reads it back as words, page by page. A failed
// write is recorded but does not stop the test.
QList<Pagina> geraPdf(RelatorioInconsistencia &relatorio, const QTemporaryDir &pasta)
{
    const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
    EXPECT_TRUE(framework::salvaPdf(relatorio, pdf));
    return palavrasPdf(pdf);
}

// Appends numbered clauses until the text reaches 430 characters. That is twelve clauses, about
// 435 characters. A marker is added last so that the tests can find the error's final line.
QString erroLongo()
{
    QString erro;
    for (int i = 1; erro.size() < 430; ++i)
        erro += QStringLiteral("Caixa %1 já importada em outro lote; ").arg(i);
    return erro + QStringLiteral("FIM-DO-ERRO");
}

ListaInconsistencias listaCurta()
{
    ListaInconsistencias lista;
    lista.adicionaInconsistencia(0, 7, Arquivo, QStringLiteral("7 a 15"), QStringLiteral("00012A"),
                                 QStringLiteral("Número do documento inválido."));
    lista.adicionaInconsistencia(0, 8, Arquivo, QStringLiteral("182 a 206"), QString(),
                                 erroLongo());
    lista.adicionaInconsistencia(0, 9, Arquivo, QStringLiteral("53 a 60"),
                                 QStringLiteral("31022026"),
                                 QStringLiteral("Data de produção inválida."));
    return lista;
}

TEST(RelatorioInconsistencia, PaginaComCabecalhoLinhasNaOrdemERodape)
{
    const ListaInconsistencias lista = listaCurta();
    RelatorioInconsistencia relatorio(lista);
    QTemporaryDir pasta;
    const QList<Pagina> paginas = geraPdf(relatorio, pasta);
    ASSERT_EQ(paginas.size(), 1);
    const QString pagina = texto(paginas[0]);
    const QStringList emOrdem = {
        QStringLiteral("Importação de Produtos"),
        QStringLiteral("Arquivo: ") + Arquivo,
        QStringLiteral("Linha Posição Conteúdo Erro"),
        QStringLiteral("7 7 a 15 00012A Número do documento inválido."),
        QStringLiteral("8 182 a 206 Caixa 1 já importada"),
        QStringLiteral("FIM-DO-ERRO"),
        QStringLiteral("9 53 a 60 31022026 Data de produção inválida."),
        QStringLiteral("Quelmora - Sistemas Corporativos"),
        QStringLiteral("Emissão:"),
    };
    // Each text is searched from where the previous one ended, so the page must hold them in this
    // order and not just contain them.
    qsizetype desde = 0;
    for (const QString &esperado : emOrdem) {
        const qsizetype onde = pagina.indexOf(esperado, desde);
        ASSERT_GE(onde, 0) << esperado.toStdString() << "\n" << pagina.toStdString();
        desde = onde + esperado.size();
    }
    // After "Emissão:" there must be exactly a date, a time and "1/1", with no other text on the
    // page.
    EXPECT_TRUE(pagina.mid(desde).contains(
        QRegularExpression(QStringLiteral("^ \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d 1/1$"))))
        << pagina.toStdString();

    // The long error wraps and pushes the next row down, below its last line.
    EXPECT_GT(relatorio.alturaLinha(1), 4 * relatorio.alturaLinha(0));
    const Palavra *fim = procura(paginas[0], QStringLiteral("FIM-DO-ERRO"));
    const Palavra *seguinte = procura(paginas[0], QStringLiteral("31022026"));
    const Palavra *rodape = procura(paginas[0], QStringLiteral("Quelmora"));
    ASSERT_TRUE(fim && seguinte && rodape);
    // Larger y is lower on the page, so the next row starts below the error's last line and the
    // footer below both.
    EXPECT_LT(fim->caixa.bottom(), seguinte->caixa.top());
    EXPECT_LT(seguinte->caixa.bottom(), rodape->caixa.top());
    // The page number sits at the right margin (A4 595 pt wide, 6.35 mm = 18 pt).
    const Palavra *numero = procura(paginas[0], QStringLiteral("1/1"));
    ASSERT_NE(numero, nullptr);
    // The number's right edge is expected at 595 − 18 = 577 pt, within 3 pt.
    EXPECT_NEAR(numero->caixa.right(), 595 - 18, 3);
}

TEST(RelatorioInconsistencia, MuitasLinhasPaginamComNumeroETotal)
{
    ListaInconsistencias lista;
    // The error carries a zero-padded marker, L0001 to L0130, so every row can be found on its
    // page by one word.
    for (int i = 1; i <= 130; ++i)
        lista.adicionaInconsistencia(
            0, i, Arquivo, QStringLiteral("1 a 206"), QString(),
            QStringLiteral("Registro L%1 fora do tamanho.").arg(i, 4, 10, QLatin1Char('0')));
    RelatorioInconsistencia relatorio(lista);
    QTemporaryDir pasta;
    const QList<Pagina> paginas = geraPdf(relatorio, pasta);
    const int total = relatorio.numeroPaginas();
    // At least three pages means the rows cross more than one page break.
    ASSERT_GE(total, 3);
    ASSERT_EQ(paginas.size(), total);

    QStringList marcas;
    for (int p = 0; p < total; ++p) {
        const QString numero = QStringLiteral("%1/%2").arg(p + 1).arg(total);
        const Palavra *rodape = procura(paginas[p], QStringLiteral("Quelmora"));
        ASSERT_NE(procura(paginas[p], numero), nullptr) << numero.toStdString();
        ASSERT_NE(rodape, nullptr);
        EXPECT_TRUE(texto(paginas[p]).contains(QStringLiteral("Arquivo: ") + Arquivo));
        for (const Palavra &palavra : paginas[p]) {
            // Only the row markers start with "L0". All 130 of them are four-digit numbers under
            // 1000, so every one matches.
            if (!palavra.texto.startsWith(QLatin1String("L0")))
                continue;
            marcas << palavra.texto;
            // Rows stop above the footer.
            EXPECT_LT(palavra.caixa.bottom(), rodape->caixa.top()) << palavra.texto.toStdString();
        }
    }
    QStringList esperadas;
    for (int i = 1; i <= 130; ++i)
        esperadas << QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
    // The markers are collected across the pages, so any row lost, repeated or reordered at a page
    // break shows up here.
    EXPECT_EQ(marcas, esperadas);
}

TEST(RelatorioInconsistencia, ListaVaziaImprimeUmaPagina)
{
    // An empty list still prints one page, with the header and "1/1".
    const ListaInconsistencias lista;
    RelatorioInconsistencia relatorio(lista);
    QTemporaryDir pasta;
    const QList<Pagina> paginas = geraPdf(relatorio, pasta);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(texto(paginas[0]).contains(QStringLiteral("Linha Posição Conteúdo Erro")));
    EXPECT_NE(procura(paginas[0], QStringLiteral("1/1")), nullptr);
}

// Reads a CSV as a spreadsheet does: ";" between fields, quoted fields may hold anything,
// doubled quotes inside them.
QList<QStringList> leCsv(const QString &texto)
{
    // Starts with one empty row, which the fields fill in. A CRLF outside quotes closes the row
    // and opens the next, so the input's final CRLF leaves an empty row for removal at the end.
    QList<QStringList> linhas{{}};
    QString campo;
    bool entreAspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreAspas) {
            // Inside quotes, a doubled quote adds one quote and skips the second; a single quote
            // ends the quoted part. For example, "a""b";c followed by CRLF reads as the two fields
            // a"b and c.
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"'))
                campo += texto[++i];
            else if (c == QLatin1Char('"'))
                entreAspas = false;
            else
                campo += c;
        } else if (c == QLatin1Char('"')) {
            entreAspas = true;
        } else if (c == QLatin1Char(';')) {
            linhas.last() << campo;
            campo.clear();
        } else if (c == QLatin1Char('\r') && texto.mid(i, 2) == QLatin1String("\r\n")) {
            linhas.last() << campo;
            campo.clear();
            linhas.append(QStringList());
            ++i;
        } else {
            campo += c;
        }
    }
    // The last row must have closed with a CRLF. Otherwise the removal below would drop a real
    // row.
    EXPECT_TRUE(linhas.last().isEmpty() && campo.isEmpty()) << "no line break at the end";
    linhas.removeLast();
    return linhas;
}

TEST(CsvInconsistencias, IdaEVoltaComAspasSeparadorAcentosEQuebras)
{
    struct Caso
    {
        QString posicao, conteudo, erro;
        QStringList lido;
    };
    // The expected fields are what a spreadsheet should show. The separator, quotes and breaks
    // come back unchanged, a leading "=" or "-" comes back after an apostrophe, and the line
    // column holds i + 1 as text.
    const QList<Caso> casos = {
        {QStringLiteral("7 a 15"),
         QStringLiteral("00012A"),
         QStringLiteral("Número do documento inválido."),
         {Arquivo, "1", "7 a 15", "00012A", QStringLiteral("Número do documento inválido.")}},
        {QStringLiteral("Peso; Tara"),
         QStringLiteral("a\"b\"c"),
         QStringLiteral("Texto com \"aspas\"; e separador"),
         {Arquivo, "2", "Peso; Tara", "a\"b\"c", "Texto com \"aspas\"; e separador"}},
        {QStringLiteral("Padrão"),
         QStringLiteral("linha1\nlinha2"),
         QStringLiteral("Quebra\r\nno meio ção"),
         {Arquivo, "3", QStringLiteral("Padrão"), "linha1\nlinha2",
          QStringLiteral("Quebra\r\nno meio ção")}},
        // A formula of the supplier's file stays text in the spreadsheet.
        {QStringLiteral("1 a 3"),
         QStringLiteral("=HYPERLINK(\"x\")"),
         QStringLiteral("-1"),
         {Arquivo, "4", "1 a 3", "'=HYPERLINK(\"x\")", "'-1"}},
        {QString(), QString(), QString(), {Arquivo, "5", "", "", ""}},
    };
    ListaInconsistencias lista;
    for (int i = 0; i < casos.size(); ++i)
        lista.adicionaInconsistencia(0, i + 1, Arquivo, casos[i].posicao, casos[i].conteudo,
                                     casos[i].erro);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("inconsistencias.csv"));
    ASSERT_TRUE(importacao::ui::salvaCsvInconsistencias(lista, arquivo));
    QFile csv(arquivo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The file must begin with these three bytes, and the parse skips them.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> linhas = leCsv(QString::fromUtf8(bytes.mid(3)));
    // The header plus one row for each case, in the order added.
    ASSERT_EQ(linhas.size(), casos.size() + 1);
    EXPECT_EQ(linhas[0], QString::fromUtf8("Arquivo;Linha;Posição;Conteúdo;Erro").split(';'));
    for (int i = 0; i < casos.size(); ++i)
        EXPECT_EQ(linhas[i + 1], casos[i].lido) << i;
}

TEST(CsvInconsistencias, FalhaAoGravarDevolveFalsoENaoDeixaArquivo)
{
    const ListaInconsistencias lista = listaCurta();
    QTemporaryDir pasta;
    // The subfolders don't exist, so the write fails, and no file may be left behind.
    const QString arquivo = pasta.filePath(QStringLiteral("nao/existe/inconsistencias.csv"));
    EXPECT_FALSE(importacao::ui::salvaCsvInconsistencias(lista, arquivo));
    EXPECT_FALSE(QFile::exists(arquivo));
}

// Answers the next file dialog with `arquivo`.
void respondeDialogoArquivo(const QString &arquivo)
{
    // Checks every 20 ms, because the click below blocks inside the dialog's own event loop until
    // the dialog closes. The timer has no parent and deletes itself once it finds a file dialog.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, arquivo] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Other modal windows, or none at all, are skipped until a file dialog comes up.
        if (!dialogo)
            return;
        timer->stop();
        timer->deleteLater();
        // Typed, as a user does: selectFile() leaves a focused name box as it was.
        auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!nome) {
            ADD_FAILURE() << "the file dialog has no name box";
            dialogo->reject();
            return;
        }
        nome->setText(arquivo);
        // Accepting is done through QDialog so that the file dialog's own accept handling doesn't
        // reinterpret the name.
        static_cast<QDialog *>(dialogo)->accept();
        // Never leave the test waiting on a dialog that refused the name.
        if (dialogo->isVisible())
            dialogo->reject();
    });
    timer->start();
}

TEST(PreviewInconsistencias, BotaoCsvGravaAListaECapturaDaJanela)
{
    const ListaInconsistencias lista = listaCurta();
    auto preview = importacao::ui::criaPreviewInconsistencia(lista, nullptr);
    // The preview shows the inconsistency report itself, as opposed to some other document.
    ASSERT_NE(dynamic_cast<RelatorioInconsistencia *>(preview->ppViewer1()->documento()), nullptr);
    preview->resize(1100, 800);
    preview->show();
    QCoreApplication::processEvents();

    QToolButton *csv = nullptr;
    // The CSV button is found by its caption, including the mnemonic. If more than one matches,
    // the last wins.
    for (QToolButton *b : preview->findChildren<QToolButton *>())
        if (b->text() == QLatin1String("&CSV"))
            csv = b;
    ASSERT_NE(csv, nullptr);
    QTemporaryDir pasta;
    // The filter's suffix completes the name.
    respondeDialogoArquivo(pasta.filePath(QStringLiteral("lote")));
    csv->click();
    const QString gravado = pasta.filePath(QStringLiteral("lote.csv"));
    QFile arquivo(gravado);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QList<QStringList> linhas = leCsv(QString::fromUtf8(arquivo.readAll().mid(3)));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[3].mid(1, 3), (QStringList{"9", "53 a 60", "31022026"}));

    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    preview->AdrockComboBox1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->grab().save(QStringLiteral(VORNA_CAPTURAS_DIR "/inconsistencias.png")));
    preview->close();
}

} // namespace

// The offscreen platform is used unless one was chosen, so the tests run without a display. Google
// Test reads its flags before QApplication is built.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    return RUN_ALL_TESTS();
}
