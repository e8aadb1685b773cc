/*
 * Prints the list of import inconsistencies on A4 portrait pages, and saves the same list as CSV.
 * `prepara` measures every row's height from its tallest wrapped column and lets `PaginacaoLinhas`
 * pack the rows into the room between the header and the footer. `pintaPagina` draws the header,
 * that page's rows at their stored heights, and the footer. The preview built here carries both
 * the printout and a CSV export action over the same list, which must outlive it.
 */
#include "telas/RelatorioInconsistencia.h"

#include "framework/report/ItemRelatorio.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"
#include "import/Inconsistencias.h"
#include "telas/RelatorioTexto.h"

#include <QPageSize>
#include <QSaveFile>
#include <QtMath>

#include <algorithm>

namespace vorna::importacao::ui {

namespace {

constexpr double MargemTopoMm = 6.35;
constexpr double MargemLadoMm = 6.35;
constexpr double MargemBaseMm = 19.05;
// Rows start at this height: the header's title, file line, rules at 52 and 73, and column titles
// all sit above it.
constexpr int AlturaCabecalho = 78;
constexpr int AlturaRodape = 30;
// A row is never shorter than one line, even when its texts are empty.
constexpr int AlturaMinimaLinha = 15;
constexpr int Folga = 3;

// One column of the list: where it lies and how its text aligns.
struct Coluna
{
    int esquerda;
    int largura;
    Qt::Alignment alinhamento;
};

// Line, position, content and error, in the order of the printed titles.
constexpr Coluna Colunas[] = {
    {0, 40, Qt::AlignRight},
    {50, 120, Qt::AlignLeft},
    {180, 180, Qt::AlignLeft},
    {370, 375, Qt::AlignLeft},
};
// The line-number column is printed on one line and left out of the height measurement.
constexpr int ColunaLinha = 0;

QString textoColuna(const Inconsistencia &item, int coluna)
{
    switch (coluna) {
    case 0:
        // Index 3, and any other index, gives the error text.
        return QString::number(item.LINHA);
    case 1:
        return item.POSICAO;
    case 2:
        return item.CONTEUDO;
    default:
        return item.ERRO;
    }
}

QFont fonteDados()
{
    return framework::fonteRelatorio(8);
}

std::unique_ptr<QTextLayout> layoutColuna(const QString &texto, const Coluna &coluna)
{
    return textoQuebrado(texto, fonteDados(), coluna.largura, coluna.alinhamento);
}

// A spreadsheet runs a cell that starts like a formula; the supplier's texts must stay text.
QString neutralizaFormula(const QString &valor)
{
    // For example, "=SUM(A1)" is written as "'=SUM(A1)". An empty value is left unchanged.
    static const QString inicios = QStringLiteral("=+-@\t\r");
    if (!valor.isEmpty() && inicios.contains(valor.front()))
        return QLatin1Char('\'') + valor;
    return valor;
}

QString campoCsv(const QString &valor)
{
    // Only values holding the separator, a quote or a line break are quoted, with inner quotes
    // doubled: a"b;c becomes "a""b;c".
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"'))
        && !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r')))
        return valor;
    QString aspas = valor;
    aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + aspas + QLatin1Char('"');
}

QPageLayout pagina()
{
    return framework::a4Retrato(MargemLadoMm, MargemTopoMm, MargemBaseMm);
}

} // namespace

RelatorioInconsistencia::RelatorioInconsistencia(const ListaInconsistencias &lista, QObject *parent)
    : QObject(parent), mLista(lista)
{
    setObjectName(QStringLiteral("ppRelInconsistencia"));
}

int RelatorioInconsistencia::larguraUtil()
{
    // Truncated to whole units, as the column positions and header rules are.
    return int(framework::areaUtil(pagina()).width());
}

int RelatorioInconsistencia::alturaUtil()
{
    return int(framework::areaUtil(pagina()).height());
}

QPageLayout RelatorioInconsistencia::layoutPagina() const
{
    return pagina();
}

std::pair<int, int> RelatorioInconsistencia::linhasDaPagina(int pagina) const
{
    const Pagina &p = mPaginas.at(size_t(pagina));
    // A half-open range: `ate` is the first row not on the page.
    return {p.primeira, p.ate};
}

int RelatorioInconsistencia::mede(int linha) const
{
    const Inconsistencia &item = mLista.at(linha);
    int altura = AlturaMinimaLinha;
    for (int c = 0; c < int(std::size(Colunas)); ++c) {
        if (c == ColunaLinha)
            continue;
        const QRectF caixa = layoutColuna(textoColuna(item, c), Colunas[c])->boundingRect();
        // A row takes its tallest wrapped column plus `Folga`: a box 27.4 high gives 28 + 3 = 31.
        altura = std::max(altura, qCeil(caixa.height()) + Folga);
    }
    return altura;
}

void RelatorioInconsistencia::prepara()
{
    mEmissao = QDateTime::currentDateTime();
    // The room per page is the usable height minus the header and the footer. The heights measured
    // here are kept per row and reused when painting.
    auto paginacao = framework::PaginacaoLinhas::distribui(
        int(mLista.count()), alturaUtil() - AlturaCabecalho - AlturaRodape,
        [this](int linha) { return mede(linha); });
    mPaginas = std::move(paginacao.paginas);
    mAlturas = std::move(paginacao.alturas);
}

void RelatorioInconsistencia::pintaPagina(QPainter &painter, int pagina)
{
    if (pagina < 0 || pagina >= numeroPaginas())
        return;
    painter.save();
    painter.translate(framework::milimetrosParaUnidades(MargemLadoMm),
                      framework::milimetrosParaUnidades(MargemTopoMm));
    painter.setPen(Qt::black);
    pintaCabecalho(painter, pagina);
    double topo = AlturaCabecalho;
    const Pagina &p = mPaginas[size_t(pagina)];
    for (int linha = p.primeira; linha < p.ate; ++linha) {
        pintaLinha(painter, linha, topo);
        // Heights are indexed by row in the whole list, not by position on the page.
        topo += mAlturas[size_t(linha)];
    }
    pintaRodape(painter, pagina);
    painter.restore();
}

void RelatorioInconsistencia::pintaCabecalho(QPainter &painter, int pagina) const
{
    const int largura = larguraUtil();
    textoLinha(painter, QRectF(0, 0, largura, 26), tr("Importação de Produtos"), Qt::AlignHCenter,
               framework::fonteRelatorio(14, true));
    // The file of the page's first row, as a header shows the current row.
    const Pagina &p = mPaginas[size_t(pagina)];
    // A page with no rows shows the label with no file name.
    const QString arquivo = p.ate > p.primeira ? mLista.at(p.primeira).ARQUIVO : QString();
    QFont italico = framework::fonteRelatorio(8);
    italico.setItalic(true);
    textoLinha(painter, QRectF(0, 32, largura, 15), tr("Arquivo: ") + arquivo, Qt::AlignLeft,
               italico);
    painter.drawLine(QLineF(0, 52, largura, 52));
    const QString titulos[] = {tr("Linha"), tr("Posição"), tr("Conteúdo"), tr("Erro")};
    for (int c = 0; c < int(std::size(Colunas)); ++c)
        textoLinha(painter, QRectF(Colunas[c].esquerda, 55, Colunas[c].largura, 15), titulos[c],
                   Colunas[c].alinhamento, fonteDados());
    painter.drawLine(QLineF(0, 73, largura, 73));
}

void RelatorioInconsistencia::pintaLinha(QPainter &painter, int linha, double topo) const
{
    const Inconsistencia &item = mLista.at(linha);
    const int altura = mAlturas[size_t(linha)];
    for (int c = 0; c < int(std::size(Colunas)); ++c) {
        const Coluna &coluna = Colunas[c];
        if (c == ColunaLinha) {
            textoLinha(painter, QRectF(coluna.esquerda, topo, coluna.largura, AlturaMinimaLinha),
                       textoColuna(item, c), coluna.alinhamento, fonteDados());
            continue;
        }
        painter.save();
        // The clip keeps a text within its column and its measured row height.
        painter.setClipRect(QRectF(coluna.esquerda, topo, coluna.largura, altura));
        layoutColuna(textoColuna(item, c), coluna)
            ->draw(&painter, QPointF(coluna.esquerda, topo + 1));
        painter.restore();
    }
}

void RelatorioInconsistencia::pintaRodape(QPainter &painter, int pagina) const
{
    const int largura = larguraUtil();
    // The footer sits at the bottom of the usable area; the page number "n/total" is right-aligned
    // in its last 100 units.
    const double topo = alturaUtil() - AlturaRodape;
    const QFont fonte = fonteDados();
    painter.drawLine(QLineF(0, topo + 2, largura, topo + 2));
    textoLinha(painter, QRectF(0, topo + 8, 300, 15),
               QStringLiteral("Quelmora - Sistemas Corporativos"), Qt::AlignLeft, fonte);
    textoLinha(painter, QRectF(340, topo + 8, 60, 15), tr("Emissão:"), Qt::AlignLeft, fonte);
    textoLinha(painter, QRectF(400, topo + 8, 140, 15),
               mEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), Qt::AlignLeft, fonte);
    textoLinha(painter, QRectF(largura - 100, topo + 8, 100, 15),
               QStringLiteral("%1/%2").arg(pagina + 1).arg(numeroPaginas()), Qt::AlignRight, fonte);
}

bool salvaCsvInconsistencias(const ListaInconsistencias &lista, const QString &arquivo)
{
    // A header row, then one row per entry with semicolon separators and CR LF line ends.
    QString texto = QStringLiteral("Arquivo;Linha;Posição;Conteúdo;Erro\r\n");
    for (const Inconsistencia &item : lista.entradas()) {
        // Every text field is neutralized before quoting; the line number is a plain number and
        // needs neither.
        const QString campos[] = {neutralizaFormula(item.ARQUIVO), QString::number(item.LINHA),
                                  neutralizaFormula(item.POSICAO), neutralizaFormula(item.CONTEUDO),
                                  neutralizaFormula(item.ERRO)};
        QStringList linha;
        for (const QString &campo : campos)
            linha << campoCsv(campo);
        texto += linha.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // A failed write leaves an earlier file of the same name as it was.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    saida.write("\xEF\xBB\xBF");
    saida.write(texto.toUtf8());
    // The file replaces any earlier one only on a successful commit, and the result says whether
    // it did.
    return saida.commit();
}

std::unique_ptr<framework::TF_Preview> criaPreviewInconsistencia(const ListaInconsistencias &lista,
                                                                 QWidget *parent)
{
    auto preview = std::make_unique<framework::TF_Preview>(parent);
    auto *ppRelInconsistencia = new RelatorioInconsistencia(lista, preview.get());
    preview->adicionaExportacao(
        RelatorioInconsistencia::tr("&CSV"),
        RelatorioInconsistencia::tr("Salvar as inconsistências em CSV"),
        RelatorioInconsistencia::tr("Arquivos CSV (*.csv)"),
        [&lista](const QString &arquivo) { return salvaCsvInconsistencias(lista, arquivo); });
    // The report is parented to the preview and is destroyed with it.
    preview->anexa(ppRelInconsistencia);
    return preview;
}

void mostraRelatorioInconsistencia(const ListaInconsistencias &lista, QWidget *parent)
{
    const std::unique_ptr<framework::TF_Preview> preview = criaPreviewInconsistencia(lista, parent);
    // The preview is destroyed when this function returns.
    preview->Execute(*preview->ppViewer1()->documento());
}

} // namespace vorna::importacao::ui
