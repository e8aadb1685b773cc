/*
 * Prints the detail screen's item grid as a paginated report. The constructor keeps the grid's
 * visible columns and marks which are figures. `prepara` then finds the longest text of each
 * column, tries the type sizes from largest down until `distribui` fits every column into the page
 * width, and counts the pages. `pintaPagina` draws one page: the title band, the shaded column
 * titles, that page's slice of rows, the totals after the last row on the last page, and the
 * footer. `prepara` must run before any page is painted, since it sets the columns' positions, the
 * type size and the page count.
 */
#include "telas/ImpressaoItens.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/report/ItemRelatorio.h"
#include "framework/report/U_Preview.h"
#include "telas/RelatorioTexto.h"

#include <QPageSize>
#include <QtMath>

#include <algorithm>

namespace vorna::importacao::ui {

namespace {

// The same margin on all four sides; `pintaPagina` moves the painter by it so that drawing starts
// at the usable area's corner.
constexpr double MargemMm = 12.7;
// Height of the title band at the top and of the footer band at the bottom, each taken out of the
// rows' room.
constexpr double CabecalhoRodapeMm = 8.28;
// Blank on each side of a cell's text.
constexpr double Folga = 3;
// From the grid's own size down to the smallest type still read on paper.
constexpr double Tamanhos[] = {8, 7.5, 7, 6.5, 6, 5.5, 5, 4.5, 4};

// Landscape Letter with `MargemMm` on every side, in millimetres; every width and height below is
// derived from this one layout.
QPageLayout pagina()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                       QMarginsF(MargemMm, MargemMm, MargemMm, MargemMm), QPageLayout::Millimeter);
}

double larguraUtil()
{
    return framework::areaUtil(pagina()).width();
}

double alturaUtil()
{
    return framework::areaUtil(pagina()).height();
}

double alturaFaixa()
{
    return framework::milimetrosParaUnidades(CabecalhoRodapeMm);
}

// True for integer, floating, date and date-time fields, whose values are printed right-aligned
// and never cut; a missing field counts as text.
bool campoMedido(const db::Field *campo)
{
    if (!campo)
        return false;
    switch (campo->type()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// The narrowest width in which `titulo` takes at most two lines, no word cut.
double larguraTitulo(const QString &titulo, const QFont &fonte)
{
    // Start from half the whole title's width, so that two lines can share it, but never below the
    // widest single word. The width is then widened one unit at a time until the wrapped title
    // really fits in the allowed lines. A single word is held to one line, and anything longer to
    // two. For example, "Peso Bruto" starts at the wider of half its width and the width of
    // "Bruto", then grows until it wraps into two lines.
    const QFontMetricsF medida(fonte);
    const QStringList palavras = titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double largura = medida.horizontalAdvance(titulo) / 2;
    for (const QString &palavra : palavras)
        largura = std::max(largura, medida.horizontalAdvance(palavra));
    largura = qCeil(largura) + 1;
    const int linhas = std::min<int>(2, std::max<int>(1, palavras.size()));
    while (textoQuebrado(titulo, fonte, largura, Qt::AlignHCenter)->lineCount() > linhas)
        largura += 1;
    return largura;
}

} // namespace

// Only visible columns are kept. A column is a figure when its field has a measured type or when
// it has a total, looked up by the field's upper-case name. Without a data set, only the totals
// decide.
ImpressaoItens::ImpressaoItens(const framework::GradeImpressa &grade, QMap<QString, QString> totais,
                               const QString &titulo, QObject *parent)
    : QObject(parent), mGrade(grade), mTotais(std::move(totais)), mTitulo(titulo)
{
    setObjectName(QStringLiteral("PrintGrid"));
    for (const framework::GradeImpressa::Coluna &c : mGrade.colunas) {
        if (!c.visivel)
            continue;
        const db::Field *campo = mGrade.dataSet ? mGrade.dataSet->findField(c.campo) : nullptr;
        mColunas.append(
            {c.titulo, c.campo, campoMedido(campo) || mTotais.contains(c.campo.toUpper())});
    }
}

QPageLayout ImpressaoItens::layoutPagina() const
{
    return pagina();
}

int ImpressaoItens::linhas() const
{
    // A closed or missing data set prints as zero rows, which still gives one page with titles and
    // totals.
    return mGrade.dataSet && mGrade.dataSet->isOpen() ? mGrade.dataSet->recordCount() : 0;
}

QString ImpressaoItens::textoCelula(const Coluna &coluna, int linha) const
{
    const db::Field *campo = mGrade.dataSet->findField(coluna.campo);
    // The value is read by row number and formatted by the field itself; a column whose field is
    // not in the data set prints blank.
    return campo ? campo->format(mGrade.dataSet->value(linha, campo->index())) : QString();
}

QMap<QString, QString> ImpressaoItens::maisLongos() const
{
    QMap<QString, QString> textos;
    for (const Coluna &coluna : mColunas) {
        // The total starts as the candidate, so a column is laid out wide enough for its footer
        // text too.
        QString maior = mTotais.value(coluna.campo.toUpper());
        for (int linha = 0; linha < linhas(); ++linha) {
            const QString texto = textoCelula(coluna, linha);
            if (texto.size() > maior.size())
                maior = texto;
        }
        textos.insert(coluna.campo, maior);
    }
    return textos;
}

// Every column first gets at least its title's width. A figure also gets the width of its longest
// value. Each text column records how much it lacks for its own longest value.
bool ImpressaoItens::distribui(double pontos, const QMap<QString, QString> &maisLongos,
                               bool textosInteiros)
{
    const QFont negrito = framework::fonteRelatorio(pontos, true);
    // Measured bold, as the totals print: a data cell is never wider.
    const QFontMetricsF medida(negrito);
    double ocupado = 0;
    double folgaTextos = 0; // what the text columns lack for their longest value
    QList<double> faltas;
    for (Coluna &coluna : mColunas) {
        const double titulo = larguraTitulo(coluna.titulo, negrito) + 2 * Folga;
        const double valor =
            qCeil(medida.horizontalAdvance(maisLongos.value(coluna.campo))) + 2 * Folga;
        // A figure always gets its width; a text at least its title's.
        coluna.largura = coluna.medida ? std::max(titulo, valor) : titulo;
        faltas.append(coluna.medida ? 0 : std::max(0.0, valor - titulo));
        folgaTextos += faltas.last();
        ocupado += coluna.largura;
    }
    // With 100 units left and text columns lacking 200 in all, each text gets half of what it
    // lacks: a column lacking 50 gains floor(25). When the texts lack less than is left, each gets
    // all it lacks.
    const double sobra = larguraUtil() - ocupado;
    // Fails when even the minimum widths overflow, or, in the whole-text pass, when the texts
    // cannot all be widened to their longest value.
    if (sobra < 0 || (textosInteiros && sobra < folgaTextos))
        return false;
    // Texts share what is left by what they lack; what still remains goes to the last one.
    double esquerda = 0;
    for (int i = 0; i < mColunas.size(); ++i) {
        Coluna &coluna = mColunas[i];
        if (folgaTextos > 0)
            coluna.largura += std::floor(faltas.at(i) * std::min(1.0, sobra / folgaTextos));
        coluna.esquerda = esquerda;
        esquerda += coluna.largura;
    }
    // Rounding down and any width the texts did not need go to the last column, so the grid always
    // spans the full usable width.
    mColunas.last().largura += std::max(0.0, larguraUtil() - esquerda);
    return true;
}

double ImpressaoItens::alturaLinha() const
{
    // Three units of space are added between rows.
    return qCeil(QFontMetricsF(framework::fonteRelatorio(mPontos)).height()) + 3;
}

double ImpressaoItens::alturaTitulos() const
{
    // Room for two title lines plus six units of padding, whatever the titles actually need.
    return 2 * qCeil(QFontMetricsF(framework::fonteRelatorio(mPontos, true)).lineSpacing()) + 6;
}

int ImpressaoItens::linhasPorPagina() const
{
    // Room is kept for the totals' rule under the last row.
    const double livre = alturaUtil() - 2 * alturaFaixa() - alturaTitulos() - 4;
    // At least one row per page, even if the type left no room.
    return std::max(1, int(livre / alturaLinha()));
}

void ImpressaoItens::prepara()
{
    // Taken once here, so every page's footer shows the same emission time.
    mEmissao = QDateTime::currentDateTime();
    const QMap<QString, QString> longos = maisLongos();
    // The largest type at which every text is whole; else the largest at which every
    // figure and title is, the longest texts cut.
    const auto escolhe = [&](bool textosInteiros) {
        for (double pontos : Tamanhos) {
            mPontos = pontos;
            if (distribui(pontos, longos, textosInteiros))
                return true;
        }
        return false;
    };
    // If even the whole-text pass fails at every size, the cutting pass runs. If that also fails,
    // the last size tried (4) stays in `mPontos`.
    if (!escolhe(true))
        escolhe(false);
    const int porPagina = linhasPorPagina();
    const int total = linhas();
    // Pages are the ceiling of rows over rows per page, with a minimum of one. With 30 rows per
    // page, 45 rows give 2 pages, and 60 rows give 2 pages plus one more for the totals.
    mPaginas = std::max(1, (total + porPagina - 1) / porPagina);
    // The totals take one row after the last one, on a page of their own when it is full.
    if (total > 0 && total % porPagina == 0)
        ++mPaginas;
}

void ImpressaoItens::pintaPagina(QPainter &painter, int pagina)
{
    // Pages outside the count that `prepara` gave are ignored.
    if (pagina < 0 || pagina >= mPaginas)
        return;
    const double largura = larguraUtil();
    painter.save();
    painter.translate(framework::milimetrosParaUnidades(MargemMm),
                      framework::milimetrosParaUnidades(MargemMm));
    painter.setPen(Qt::black);
    textoLinha(painter, QRectF(0, 0, largura, alturaFaixa() - 4), mTitulo, Qt::AlignLeft,
               framework::fonteRelatorio(11, true));
    double topo = alturaFaixa();
    pintaTitulos(painter, topo);
    topo += alturaTitulos();
    const QFont fonte = framework::fonteRelatorio(mPontos);
    const int porPagina = linhasPorPagina();
    // Rows run from this page's first index up to the next page's first index, stopping at the
    // data's end.
    const int fim = std::min(linhas(), (pagina + 1) * porPagina);
    for (int linha = pagina * porPagina; linha < fim; ++linha) {
        for (const Coluna &coluna : mColunas)
            textoLinha(
                painter,
                QRectF(coluna.esquerda + Folga, topo, coluna.largura - 2 * Folga, alturaLinha()),
                textoCelula(coluna, linha), coluna.medida ? Qt::AlignRight : Qt::AlignLeft, fonte);
        topo += alturaLinha();
    }
    // Totals follow the last row on the last page only. When that page holds no rows, they sit
    // right under the titles.
    if (pagina == mPaginas - 1)
        pintaTotais(painter, topo);
    pintaRodape(painter, pagina);
    painter.restore();
}

void ImpressaoItens::pintaTitulos(QPainter &painter, double topo) const
{
    const QFont negrito = framework::fonteRelatorio(mPontos, true);
    painter.fillRect(QRectF(0, topo, larguraUtil(), alturaTitulos()), QColor(224, 224, 224));
    for (const Coluna &coluna : mColunas) {
        const auto layout =
            textoQuebrado(coluna.titulo, negrito, coluna.largura - 2 * Folga, Qt::AlignHCenter);
        const double altura = layout->boundingRect().height();
        layout->draw(
            &painter,
            QPointF(coluna.esquerda + Folga, topo + std::max(0.0, (alturaTitulos() - altura) / 2)));
    }
    painter.drawLine(QLineF(0, topo + alturaTitulos(), larguraUtil(), topo + alturaTitulos()));
}

void ImpressaoItens::pintaTotais(QPainter &painter, double topo) const
{
    const QFont negrito = framework::fonteRelatorio(mPontos, true);
    // The rule sits just under the last row; the totals print three units below it, right-aligned
    // in bold.
    painter.drawLine(QLineF(0, topo + 1, larguraUtil(), topo + 1));
    for (const Coluna &coluna : mColunas) {
        const QString texto = mTotais.value(coluna.campo.toUpper());
        if (!texto.isEmpty())
            textoLinha(painter,
                       QRectF(coluna.esquerda + Folga, topo + 3, coluna.largura - 2 * Folga,
                              alturaLinha()),
                       texto, Qt::AlignRight, negrito);
    }
}

void ImpressaoItens::pintaRodape(QPainter &painter, int pagina) const
{
    const double largura = larguraUtil();
    // The footer takes the bottom band of the usable area. The emission time is on the left half
    // and "page n/total" on the right half.
    const double topo = alturaUtil() - alturaFaixa();
    const QFont fonte = framework::fonteRelatorio(8);
    painter.drawLine(QLineF(0, topo + 2, largura, topo + 2));
    textoLinha(painter, QRectF(0, topo + 8, largura / 2, 15),
               tr("Emissão: %1").arg(mEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
               Qt::AlignLeft, fonte);
    textoLinha(painter, QRectF(largura / 2, topo + 8, largura / 2, 15),
               tr("Página %1/%2").arg(pagina + 1).arg(mPaginas), Qt::AlignRight, fonte);
}

std::unique_ptr<framework::TF_Preview> criaPreviewItens(const framework::GradeImpressa &grade,
                                                        const QMap<QString, QString> &totais,
                                                        const QString &titulo, QWidget *parent)
{
    auto preview = std::make_unique<framework::TF_Preview>(parent);
    // The printout is parented to the preview, so it is destroyed along with it.
    preview->anexa(new ImpressaoItens(grade, totais, titulo, preview.get()));
    return preview;
}

} // namespace vorna::importacao::ui
