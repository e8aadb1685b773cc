// The printed descriptions of the four layout standards: their pages and table rows as
// printed, every page inside its margins, the texts the PDF carries, and the preview.

#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"
#include "telas/RelatoriosLeiaute.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna;
using importacao::PadraoLayout;
using importacao::ui::PaginaLeiaute;
using importacao::ui::RelatorioLeiaute;

namespace {

// Counted in each page's PDF text against the table rows whose last cell holds it.
const QString Obrigatorio = QStringLiteral("Obrigatório");
// The first of two notes, compared with its doubled spaces exactly as the report stores them.
const QString NumericoAlfa = QStringLiteral("As informações  do tipo  numérica deverão  ser  "
                                            "preenchidas com zeros à esquerda e as informações ");
const QString AlfaDireita = QStringLiteral("alfa-numéricas deverão ser alinhadas à esquerda, "
                                           "preenchida com espaços  em branco à direita.");
const QString Extensao = QStringLiteral("O arquivo deverá possuir a extensão txt.");
// Column titles of the positional pages (ERP and 218). The 251 standard adds "Tamanho".
const QStringList ColunasPosicao = {"Posição", "Tipo", "Descrição", "Restrição"};

// One table row as printed. pagina and linha are zero-based indices, and celulas are its cells in
// column order.
struct LinhaEsperada
{
    int pagina;
    int linha;
    QStringList celulas;
};

// One standard's expected document. nome names the test and the captured images, objeto is the
// report's objectName, and linhasPorPagina gives both the page count and the rows on each page.
struct Documento
{
    PadraoLayout padrao;
    const char *nome;
    const char *objeto;
    QList<int> linhasPorPagina;
    QList<LinhaEsperada> amostras;
};

// The ERP document's third page is the CSV description, so its 10 rows and three cells per row
// match the CSV standard's single page.
const Documento Documentos[] = {
    {PadraoLayout::QuelmoraERP,
     "erp",
     "ppRelLayout",
     {35, 14, 10},
     {{0, 0, {"1 a 3", "Alfa-Numérico", "Código da Filial", ""}},
      {0,
       2,
       {"7 a 15", "Numérico", "Número do documento com 9 posições e zeros a  esquerda",
        "Obrigatório"}},
      {0, 23, {"159 a 164", "Numérico", "Hora de geração do volume Ex. 14h:48m:09s ' 144809", ""}},
      {0, 25, {"171 a 171", "Alfa-Numérico", "Preencger com TMV", ""}},
      {0, 34, {"329 a 332", "Alfa-Numérico", "Número SIF", ""}},
      {1, 0, {"333 a 352", "Numérico", "ID Pallet", ""}},
      {1, 9, {"399 a 399", "Alfa-Numérico", "Sexo M ou F", ""}},
      {1, 13, {"434 a 447", "Numérico", "CNPJ Fornecedor", ""}},
      {2, 0, {"NúmeroCaixa", "Número da Caixa que esta no código de Barras", "Obrigatório"}}}},
    {PadraoLayout::CSV,
     "csv",
     "ppRelLayoutCSV",
     {10},
     {{0, 5, {"Embalagem Primária", "Tara Interna com 3 decimais", "Obrigatório"}},
      {0, 9, {"SIF", "SIF", "Obrigatório"}}}},
    {PadraoLayout::TXT218,
     "218",
     "ppReport218Posicoes",
     {8},
     {{0, 1, {"19 a 39", "Numérico", "Código de Barras Normal", ""}},
      {0, 3, {"103 a 142", "Alfa-Numérico", "Descrição do Produto", ""}},
      {0,
       7,
       {"181 a 188", "Numérico", "Data de Validade. Exemplo 01/12/2020 = 01122020",
        "Obrigatório"}}}},
    {PadraoLayout::TXT251,
     "251",
     "ppReport251Posicoes",
     {10},
     {{0, 0, {"179 a 203", "25", "Numérico", "Número Caixa", "Obrigatório"}},
      {0,
       2,
       {"034 a 045", "12", "String",
        "Código do Produto (Alinhado à esquerda com espaços à direita)", "Obrigatório"}},
      {0,
       8,
       {"094 a 099", "06", "Numérico", "Tara Caixa  com 3 decimais Ex. 100 g ficaria 000100",
        "Obrigatório"}},
      {0,
       9,
       {"088 a 093", "06", "Numérico", "Tara Embalagem com 3 decimais Ex. 100 g fcaria 000100",
        "Obrigatório"}}}},
};

// Each test gets a new report, and prepara runs before any page, count or painting is read.
class Leiaute : public testing::TestWithParam<Documento>
{
protected:
    void SetUp() override
    {
        relatorio = std::make_unique<RelatorioLeiaute>(GetParam().padrao);
        relatorio->prepara();
    }

    std::unique_ptr<RelatorioLeiaute> relatorio;
};

TEST_P(Leiaute, PaginasELinhasComoImpressas)
{
    const Documento &d = GetParam();
    EXPECT_EQ(relatorio->objectName(), QLatin1String(d.objeto));
    const QList<PaginaLeiaute> &paginas = relatorio->paginas();
    ASSERT_EQ(paginas.size(), d.linhasPorPagina.size());
    for (int p = 0; p < paginas.size(); ++p) {
        EXPECT_EQ(paginas[p].linhas.size(), d.linhasPorPagina[p]) << p;
        // Every row has exactly as many cells as its page has columns, so no cell shifts into the
        // wrong column.
        for (const QStringList &linha : paginas[p].linhas)
            EXPECT_EQ(linha.size(), paginas[p].colunas.size()) << linha.join('|').toStdString();
    }
    // value() returns an empty list for a row index past the end, so a missing row fails the
    // comparison and does not read out of range.
    for (const LinhaEsperada &amostra : d.amostras)
        EXPECT_EQ(paginas[amostra.pagina].linhas.value(amostra.linha), amostra.celulas)
            << amostra.pagina << "/" << amostra.linha;
}

// Paints every page on a sheet with room around it: nothing may land outside the margins.
TEST_P(Leiaute, CadaPaginaCabeDentroDasMargens)
{
    const QRectF papel = relatorio->layoutPagina().fullRect(QPageLayout::Millimeter);
    // paintRect is the area inside the margins and fullRect the whole sheet, both in millimetres.
    const QRectF util = relatorio->layoutPagina().paintRect(QPageLayout::Millimeter);
    const auto unidades = [](double mm) { return framework::milimetrosParaUnidades(mm); };
    // The printable area is widened by one unit on each side, so rounding at its edges doesn't
    // count as overflow.
    const QRect dentro(QPoint(int(unidades(util.left())) - 1, int(unidades(util.top())) - 1),
                       QPoint(int(unidades(util.right())) + 1, int(unidades(util.bottom())) + 1));
    for (int p = 0; p < relatorio->numeroPaginas(); ++p) {
        // The image is 200 units larger than the paper, so anything painted past the sheet still
        // lands on it and is counted.
        QImage folha(QSize(int(unidades(papel.width())) + 200, int(unidades(papel.height())) + 200),
                     QImage::Format_RGB32);
        folha.fill(Qt::white);
        {
            QPainter painter(&folha);
            relatorio->pintaPagina(painter, p);
        }
        int pintados = 0;
        int fora = 0;
        int base = 0;
        // The table's shaded title row: its dark pixels are the titles and the borders.
        int linhasSombreadas = 0;
        int escurosSombreados = 0;
        for (int y = 0; y < folha.height(); ++y) {
            int escuros = 0;
            int cinzas = 0;
            for (int x = 0; x < folha.width(); ++x) {
                const QRgb cor = folha.pixel(x, y);
                if (cor == qRgb(255, 255, 255))
                    continue;
                ++pintados;
                base = std::max(base, y);
                // Any non-white pixel outside the widened printable area is counted.
                if (!dentro.contains(x, y))
                    ++fora;
                // Exactly grey 225 marks shading, and a grey level under 100 counts as dark.
                cinzas += cor == qRgb(225, 225, 225);
                escuros += qGray(cor) < 100;
            }
            // Antialiased text has some pixels of that grey too; the shading has hundreds.
            if (cinzas > 200) {
                ++linhasSombreadas;
                escurosSombreados += escuros;
            }
        }
        EXPECT_GT(pintados, 5000) << p;
        EXPECT_EQ(fora, 0) << "page " << p;
        ASSERT_GT(linhasSombreadas, 10) << p;
        // Borders give a few dark pixels a row; legible titles many more.
        EXPECT_GT(escurosSombreados, linhasSombreadas * 2 * 6 + 200) << p;
        // The table has run over most of the page, not only its head.
        EXPECT_GT(base, dentro.top() + 250) << p;
        QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
        folha.save(QStringLiteral(VORNA_CAPTURAS_DIR "/leiaute_%1_pagina%2.png")
                       .arg(QLatin1String(GetParam().nome))
                       .arg(p + 1));
    }
}

// The text without blanks and ligatures: pdftotext guesses the blanks from the gaps between
// glyphs, and the PDF writer joins "fi".
QString compacto(const QString &texto)
{
    // NFKC splits the "fi" ligature into "f" and "i", and removing every blank then makes
    // pdftotext's guessed spacing irrelevant. Both the PDF text and the expected strings pass
    // through here.
    QString t = texto.normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
}

QStringList paginasPdf(const QString &pdf)
{
    QProcess pdftotext;
    // The "-" argument sends the text to standard output. A run longer than 30 seconds fails the
    // check.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so splitting leaves an empty last piece, which is
    // dropped.
    QStringList paginas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar('\f'));
    if (paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    for (QString &pagina : paginas)
        pagina = compacto(pagina);
    return paginas;
}

TEST_P(Leiaute, PdfLevaTitulosNotasColunasEPosicoes)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("leiaute.pdf"));
    ASSERT_TRUE(framework::salvaPdf(*relatorio, pdf));
    const QStringList texto = paginasPdf(pdf);
    const QList<PaginaLeiaute> &paginas = relatorio->paginas();
    ASSERT_EQ(texto.size(), paginas.size());
    for (int p = 0; p < paginas.size(); ++p) {
        const PaginaLeiaute &pagina = paginas[p];
        // Besides each page's own title, notes and column titles, both fixed section headings must
        // appear on every page.
        QStringList esperados{pagina.titulo, QStringLiteral("Informações gerais sobre o arquivo."),
                              QStringLiteral("Estrutura lógica do arquivo.")};
        esperados << pagina.notas << pagina.colunas;
        if (!pagina.notaTamanho.isEmpty())
            esperados << pagina.notaTamanho;
        int obrigatorios = 0;
        // Only each row's first cell is checked as text. The last cell counts the "Obrigatório"
        // rows.
        for (const QStringList &linha : pagina.linhas) {
            esperados << linha.first();
            obrigatorios += linha.last() == Obrigatorio;
        }
        for (const QString &esperado : esperados)
            EXPECT_TRUE(texto[p].contains(compacto(esperado))) << esperado.toStdString() << "\n"
                                                               << texto[p].toStdString();
        // The count must match exactly, so an "Obrigatório" printed on a row that doesn't carry it
        // fails too.
        EXPECT_EQ(texto[p].count(Obrigatorio), obrigatorios) << p;
    }
}

TEST_P(Leiaute, PreviewMostraODocumentoECaptura)
{
    auto preview = importacao::ui::criaPreviewLeiaute(GetParam().padrao, nullptr);
    auto *documento = dynamic_cast<RelatorioLeiaute *>(preview->ppViewer1()->documento());
    ASSERT_NE(documento, nullptr);
    EXPECT_EQ(documento->objectName(), QLatin1String(GetParam().objeto));
    preview->resize(1100, 800);
    preview->show();
    QCoreApplication::processEvents();
    // The preview's page count must match the pages the document describes.
    EXPECT_EQ(preview->ppViewer1()->PageCount(), GetParam().linhasPorPagina.size());
    preview->AdrockComboBox1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    EXPECT_TRUE(preview->grab().save(
        QStringLiteral(VORNA_CAPTURAS_DIR "/leiaute_%1.png").arg(QLatin1String(GetParam().nome))));
    preview->close();
}

// Each standard becomes a test named after its nome, such as Leiaute_erp.
INSTANTIATE_TEST_SUITE_P(Padroes, Leiaute, testing::ValuesIn(Documentos),
                         [](const testing::TestParamInfo<Documento> &info) {
                             return std::string("Leiaute_") + info.param.nome;
                         });

TEST(LeiauteErp, NotasDaPaginaDoisECabecalhosPosicionais)
{
    RelatorioLeiaute relatorio(PadraoLayout::QuelmoraERP);
    relatorio.prepara();
    const QList<PaginaLeiaute> &paginas = relatorio.paginas();
    ASSERT_EQ(paginas.size(), 3);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(paginas[p].titulo, QStringLiteral("Leiaute Importação de Produtos"));
        EXPECT_EQ(paginas[p].notas, (QStringList{NumericoAlfa, AlfaDireita, Extensao}));
        EXPECT_EQ(paginas[p].notaTamanho, QStringLiteral("* tamanho 376 ou 447 bytes"));
        EXPECT_EQ(paginas[p].colunas, ColunasPosicao);
    }
    // Page 0 has no side note, and -1 marks its absence.
    EXPECT_EQ(paginas[0].linhaNota, -1);
    // The note stands beside the slaughter fields, from "377 a 377" on.
    EXPECT_EQ(paginas[1].linhas.value(paginas[1].linhaNota).value(0), QStringLiteral("377 a 377"));
    EXPECT_EQ(paginas[1].nota,
              QStringLiteral("Campos obrigatórios na caso o registro do aquivo tenha 447 bytes"));
    // The third page is the CSV description itself.
    EXPECT_EQ(paginas[2].titulo,
              RelatorioLeiaute::paginasDoPadrao(PadraoLayout::CSV).value(0).titulo);
}

TEST(LeiauteCsv, NotasComOSeparadorEntreAspas)
{
    const QList<PaginaLeiaute> paginas = RelatorioLeiaute::paginasDoPadrao(PadraoLayout::CSV);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].titulo, QStringLiteral("Lay-Out Importação de Produtos - Padrão CSV"));
    EXPECT_EQ(
        paginas[0].notas,
        (QStringList{QStringLiteral("Não precisa de tamanho fixo de campos "),
                     QStringLiteral("As informações precisam seguir a ordem dos campos "
                                    "descritos abaixo"),
                     Extensao, QStringLiteral("As informações  devem ser separadas por \";\" ")}));
    // The CSV page has no size note, so the PDF test adds nothing for it.
    EXPECT_TRUE(paginas[0].notaTamanho.isEmpty());
    EXPECT_EQ(paginas[0].colunas, (QStringList{"Campo", "Descrição", "Restrição"}));
}

TEST(LeiautePosicional, NotasEColunasDos218E251)
{
    const PaginaLeiaute p218 = RelatorioLeiaute::paginasDoPadrao(PadraoLayout::TXT218).value(0);
    const PaginaLeiaute p251 = RelatorioLeiaute::paginasDoPadrao(PadraoLayout::TXT251).value(0);
    for (const PaginaLeiaute &p : {p218, p251}) {
        EXPECT_EQ(p.titulo, QStringLiteral("Leiaute Importação de Produtos"));
        EXPECT_EQ(p.notas, (QStringList{NumericoAlfa, AlfaDireita, Extensao}));
    }
    EXPECT_EQ(p218.notaTamanho, QStringLiteral("* tamanho 218 bytes"));
    EXPECT_EQ(p251.notaTamanho, QStringLiteral("* tamanho 251 bytes"));
    EXPECT_EQ(p218.colunas, ColunasPosicao);
    // The 251 page has five columns, with "Tamanho" after "Posição". Its rows carry the width as
    // their second cell.
    EXPECT_EQ(p251.colunas, (QStringList{"Posição", "Tamanho", "Tipo", "Descrição", "Restrição"}));
}

} // namespace

// As in the other report test, the offscreen platform is used unless one was chosen.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    return RUN_ALL_TESTS();
}
