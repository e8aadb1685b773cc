// Pages of a listing: how the rows are cut into pages, and the PDF a user saves.

#include "DadosTeste.h"
#include "framework/report/C_Listagem5.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna;
using framework::GradeImpressa;
using framework::TF_Listagem5;

namespace {

// The widths total 340 for portrait and 900 for landscape.
const QList<std::pair<QString, int>> colunasRetrato = {
    {"CODIGO", 60}, {"NOME", 200}, {"VALOR", 80}};
const QList<std::pair<QString, int>> colunasPaisagem = {
    {"CODIGO", 300}, {"NOME", 400}, {"VALOR", 200}};

// Runs a poppler tool for up to 60 seconds. A timeout or a nonzero exit returns an empty string,
// so the later contains() checks fail instead of crashing.
QString poppler(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0)
        return QString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// dados is declared before relatorio, so the report is destroyed first. The grid only holds a raw
// pointer to the set.
class PaginasListagem : public testing::Test
{
protected:
    void monta(int linhas, const QList<std::pair<QString, int>> &colunas)
    {
        dados = dadosTeste(linhas);
        // GradeDados grids print with no sort state; the report reads dados through the pointer.
        relatorio.CriaRelatorio(gradeTeste(GradeImpressa::Tipo::GradeDados, dados.get(), colunas));
        relatorio.QRLabel1()->setTexto(QStringLiteral("Listagem Clientes"));
        relatorio.prepara();
    }

    std::unique_ptr<db::DataSet> dados;
    TF_Listagem5 relatorio;
};

// Portrait holds 1047 − 66 − 20 − 33 = 928 units, and 928 / 17 = 54 rows per page. So 55 rows need
// 2 pages and 120 rows need 3, since 108 < 120 ≤ 162. Landscape holds 35 rows per page: 36 rows
// need 2 pages and 120 need 4, since 105 < 120 ≤ 140. Zero rows still make one page.
TEST_F(PaginasListagem, LinhasPorPaginaNoRetratoENaPaisagem)
{
    // Portrait: 1047 units less header 66, column header 20 and footer 33 hold 54 rows of 17.
    struct Caso
    {
        int linhas;
        QList<std::pair<QString, int>> colunas;
        int paginas;
    };
    for (const Caso &caso :
         {Caso{0, colunasRetrato, 1}, Caso{54, colunasRetrato, 1}, Caso{55, colunasRetrato, 2},
          Caso{120, colunasRetrato, 3}, Caso{35, colunasPaisagem, 1}, Caso{36, colunasPaisagem, 2},
          Caso{120, colunasPaisagem, 4}}) {
        TF_Listagem5 r;
        auto d = dadosTeste(caso.linhas);
        r.CriaRelatorio(gradeTeste(GradeImpressa::Tipo::GradeDados, d.get(), caso.colunas));
        r.prepara();
        EXPECT_EQ(r.numeroPaginas(), caso.paginas) << caso.linhas << " linhas";
    }
}

TEST_F(PaginasListagem, ConjuntoFechadoImprimeUmaPaginaSemLinhas)
{
    monta(10, colunasRetrato);
    // Closing the set after the first prepara checks that a second prepara copes with no readable
    // rows.
    dados->close();
    relatorio.prepara();
    EXPECT_EQ(relatorio.numeroPaginas(), 1);
}

TEST_F(PaginasListagem, PdfComTodasAsPaginasELinhas)
{
    // The text checks need poppler, so a missing pdftotext fails the test rather than passing
    // silently.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "pdftotext (poppler-utils) is needed";
    monta(120, colunasRetrato);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("listagem.pdf"));
    ASSERT_TRUE(framework::salvaPdf(relatorio, arquivo));

    const QString info = poppler(QStringLiteral("pdfinfo"), {arquivo});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    // About 595 × 842 points is A4 portrait; the character classes allow for rounding.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+59[45][.0-9]* x 84[12]"))))
        << info.toStdString();

    // Each page: title, column titles, its own rows, footer with its number.
    const int primeiras[] = {1, 55, 109};
    // With 54 rows per page, the pages hold rows 1–54, 55–108 and 109–120.
    const int ultimas[] = {54, 108, 120};
    for (int pagina = 1; pagina <= 3; ++pagina) {
        const QString n = QString::number(pagina);
        const QString texto = poppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                       QStringLiteral("-l"), n, arquivo, QStringLiteral("-")});
        for (const QString &esperado :
             {QStringLiteral("Listagem Clientes"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
              QStringLiteral("Valor"), QStringLiteral("Emissão:"),
              QStringLiteral("VORNA - Sistemas Corporativos"),
              QStringLiteral("Cliente %1").arg(primeiras[pagina - 1]),
              QStringLiteral("Cliente %1").arg(ultimas[pagina - 1])})
            EXPECT_TRUE(texto.contains(esperado))
                << "page " << pagina << ": " << esperado.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\s").arg(n))))
            << texto.toStdString();
        // The row after the page's last must not appear on that page.
        EXPECT_FALSE(texto.contains(QStringLiteral("Cliente %1 ").arg(ultimas[pagina - 1] + 1)))
            << "page " << pagina;
    }
}

TEST_F(PaginasListagem, PdfPaisagem)
{
    monta(5, colunasPaisagem);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("paisagem.pdf"));
    ASSERT_TRUE(framework::salvaPdf(relatorio, arquivo));
    const QString info = poppler(QStringLiteral("pdfinfo"), {arquivo});
    // Width and height are swapped from the portrait check: A4 landscape.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 59[45]"))))
        << info.toStdString();
    const QString texto = poppler(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente 5")));
}

// Five columns: CODIGO 500, NOME 400, VALOR 300, EMISSAO 100, NASCIMENTO 200.
TEST_F(PaginasListagem, ColunaQueNaoCabeEAvisadaEmCadaPagina)
{
    // The third does not fit even landscape, nor the fifth; the fourth still does.
    monta(60,
          {{"CODIGO", 500}, {"NOME", 400}, {"VALOR", 300}, {"EMISSAO", 100}, {"NASCIMENTO", 200}});
    // With 60 rows and landscape's 35 rows per page, the listing needs 2 pages.
    ASSERT_EQ(relatorio.numeroPaginas(), 2);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("omitidas.pdf"));
    ASSERT_TRUE(framework::salvaPdf(relatorio, arquivo));
    // Each page carries the notice, since CODIGO + NOME + VALOR = 1200 overflows while CODIGO +
    // NOME + EMISSAO = 1000 fits.
    for (const QString n : {QStringLiteral("1"), QStringLiteral("2")}) {
        const QString texto = poppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), n, QStringLiteral("-l"), n, arquivo,
                                       QStringLiteral("-")})
                                  .simplified();
        EXPECT_TRUE(texto.contains(
            QStringLiteral("Colunas fora da página por falta de espaço: Valor, Nascimento")))
            << "page " << n.toStdString() << ": " << texto.toStdString();
    }
}

TEST_F(PaginasListagem, ImpressoraRecebeSoAsPaginasEscolhidas)
{
    monta(120, colunasRetrato);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impressora.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    // Asks for pages 2 to 9 of a 3-page listing; the test expects only pages 2 and 3 to be
    // printed.
    ASSERT_TRUE(framework::imprimeDocumento(relatorio, impressora, 2, 9));
    const QString info = poppler(QStringLiteral("pdfinfo"), {arquivo});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.toStdString();
    const QString texto = poppler(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    // Row 55 starts page 2 and row 54 ends page 1, so printing begins at page 2.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente 55")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Cliente 54")));
}

TEST_F(PaginasListagem, PdfEmPastaInexistenteFalha)
{
    monta(1, colunasRetrato);
    QTemporaryDir pasta;
    // The subfolder does not exist, and salvaPdf must report false rather than create it.
    EXPECT_FALSE(framework::salvaPdf(relatorio, pasta.filePath(QStringLiteral("nao/ha.pdf"))));
}

} // namespace
