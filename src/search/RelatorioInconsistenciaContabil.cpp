/*
 * Prints the inconsistency rows of a data set as paged A4 portrait pages. prepara runs the
 * before-print callback, stamps the issue time and splits the rows into pages by their measured
 * heights. pintaPagina then draws one page as the header, that page's rows and the footer, reading
 * each row's fields back from the data set by row number. A row's height comes from laying out its
 * description in the description column, and the same layout is rebuilt when the row is painted,
 * so the measured text and the drawn text match. The column table drives both the header titles
 * and the row cells.
 */
#include "search/RelatorioInconsistenciaContabil.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/report/ItemRelatorio.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <memory>

namespace vorna::search {

namespace {

// Margins in millimetres go to the page layout and, at paint time, to the painter's offset; the
// other sizes below are report units inside the margins.
constexpr double MargemTopoMm = 6.35;
constexpr double MargemLadoMm = 6.35;
constexpr double MargemBaseMm = 19.05;
// The header's last rule is drawn at 92, so 96 leaves a small gap before the first row;
// pintaCabecalho returns this value as the top of the first row.
constexpr int AlturaCabecalho = 96;
// The footer draws its rule 2 units below its top and its texts from 8 to 25 units below it, which
// fits inside 30.
constexpr int AlturaRodape = 30;
// One text line of a single-line cell; also the least height any row gets.
constexpr int AlturaMinimaLinha = 17;
// Added below the wrapped description so that the next row does not touch it.
constexpr int Folga = 3;

// One column of the list: its title, its field, where it lies and how its text aligns.
struct Coluna
{
    const char *titulo;
    const char *campo;
    // esquerda and largura are report units from the left margin; the last column ends at 692 + 52
    // = 744.
    int esquerda;
    int largura;
    Qt::Alignment alinhamento;
};

// In the order of the printed titles; the description is the growing memo.
const Coluna Colunas[] = {
    {QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Empresa"),
     "CODIGO_EMPRESA", 0, 62, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Espécie"), "ESPECIE", 72,
     104, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Documento"), "DOCUMENTO",
     182, 106, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Descrição"),
     "DESCRICAO_ERRO", 294, 318, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Data"), "DATA", 620, 70,
     Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Chave"), "CHAVE", 692, 52,
     Qt::AlignRight},
};
// Index of the description in Colunas; that cell is drawn from its own layout instead of as one
// elided line.
constexpr int ColunaDescricao = 3;

QFont fonteDados()
{
    return framework::fonteRelatorio(8);
}

QString traduz(const char *texto)
{
    return QCoreApplication::translate("vorna::search::RelatorioInconsistenciaContabil", texto);
}

// The description laid out in its column, wrapping at words and, for a word longer than
// the column, anywhere.
std::unique_ptr<QTextLayout> layoutMemo(const QString &texto)
{
    // A new layout is built on every call, once for measuring in alturaLinha and again for drawing
    // in pintaLinha; both use the column's width, so the two agree.
    auto layout = std::make_unique<QTextLayout>(texto, fonteDados());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(opcao);
    layout->beginLayout();
    double y = 0;
    for (QTextLine linha = layout->createLine(); linha.isValid(); linha = layout->createLine()) {
        linha.setLineWidth(Colunas[ColunaDescricao].largura);
        // Each line starts where the previous one ended, so the bounding height is the sum of the
        // line heights.
        linha.setPosition(QPointF(0, y));
        y += linha.height();
    }
    layout->endLayout();
    return layout;
}

void texto(QPainter &painter, const QRectF &r, const QString &t, Qt::Alignment a,
           const QFont &fonte)
{
    painter.setFont(fonte);
    // Text too wide for the rectangle is cut with an ellipsis at the right rather than wrapped.
    const QString cabe = QFontMetricsF(fonte).elidedText(t, Qt::ElideRight, r.width());
    painter.drawText(r, int(a | Qt::AlignVCenter) | Qt::TextSingleLine, cabe);
}

QPageLayout pagina()
{
    // The single source of page geometry for layoutPagina and for the useful width and height.
    return framework::a4Retrato(MargemLadoMm, MargemTopoMm, MargemBaseMm);
}

} // namespace

RelatorioInconsistenciaContabil::RelatorioInconsistenciaContabil(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Relatorio"));
    using framework::ItemRelatorio;
    // Both labels are children of the report and sit just right of the "Empresa:" and "Período:"
    // captions drawn from x 0 to 70, at the same tops 30 and 48; "-" shows until the before-print
    // callback sets their texts.
    pplbEmpresa =
        new ItemRelatorio(ItemRelatorio::Tipo::Rotulo, QStringLiteral("pplbEmpresa"), this);
    pplbEmpresa->setGeometria({72, 30, 500, 17});
    pplbEmpresa->setTexto(QStringLiteral("-"));
    pplbPeriodo =
        new ItemRelatorio(ItemRelatorio::Tipo::Rotulo, QStringLiteral("pplbPeriodo"), this);
    pplbPeriodo->setGeometria({72, 48, 500, 17});
    pplbPeriodo->setTexto(QStringLiteral("-"));
}

int RelatorioInconsistenciaContabil::larguraUtil()
{
    return int(framework::areaUtil(pagina()).width());
}

int RelatorioInconsistenciaContabil::alturaUtil()
{
    return int(framework::areaUtil(pagina()).height());
}

QPageLayout RelatorioInconsistenciaContabil::layoutPagina() const
{
    return pagina();
}

QString RelatorioInconsistenciaContabil::descricao(int linha) const
{
    return mDados->value(linha, QStringLiteral("DESCRICAO_ERRO")).toString();
}

int RelatorioInconsistenciaContabil::alturaLinha(int linha) const
{
    // Worked example: a description laid out 40 units tall gives max(17, 40 + 3) = 43, while a
    // short one-line text falls back to the floor of 17.
    const int memo = qCeil(layoutMemo(descricao(linha))->boundingRect().height());
    return std::max(AlturaMinimaLinha, memo + Folga);
}

void RelatorioInconsistenciaContabil::prepara()
{
    // Runs first, so the header labels hold their texts before any page is painted.
    if (mAntes)
        mAntes();
    // Taken once per layout, so every page of one print shows the same issue time.
    mEmissao = QDateTime::currentDateTime();
    // A missing or closed data set gives zero rows to paginate.
    const int linhas = mDados && mDados->isOpen() ? mDados->recordCount() : 0;
    // Each page gets the useful height less the header and the footer; the callback measures a row
    // by its index, and the heights come back indexed by row number, as pintaPagina and pintaLinha
    // read them.
    auto paginacao =
        framework::PaginacaoLinhas::distribui(linhas, alturaUtil() - AlturaCabecalho - AlturaRodape,
                                              [this](int linha) { return alturaLinha(linha); });
    mPaginas = std::move(paginacao.paginas);
    mAlturas = std::move(paginacao.alturas);
}

void RelatorioInconsistenciaContabil::pintaPagina(QPainter &painter, int pagina)
{
    // Pages outside what prepara counted are ignored, and so is any page asked for before prepara
    // has run.
    if (pagina < 0 || pagina >= numeroPaginas())
        return;
    painter.save();
    // From here on, drawing coordinates start at the top-left corner inside the margins.
    painter.translate(framework::milimetrosParaUnidades(MargemLadoMm),
                      framework::milimetrosParaUnidades(MargemTopoMm));
    painter.setPen(Qt::black);
    double topo = pintaCabecalho(painter);
    // ate is exclusive: the rows from primeira up to ate - 1 are painted.
    const Pagina &p = mPaginas[size_t(pagina)];
    for (int linha = p.primeira; linha < p.ate; ++linha) {
        pintaLinha(painter, linha, topo);
        // Uses the same heights the pagination used, so the rows fill the page as they were
        // measured.
        topo += mAlturas[size_t(linha)];
    }
    pintaRodape(painter, pagina);
    // Undoes the offset and the pen, so the caller's painter is left as it was.
    painter.restore();
}

double RelatorioInconsistenciaContabil::pintaCabecalho(QPainter &painter) const
{
    const int largura = larguraUtil();
    texto(painter, QRectF(0, 0, largura, 26),
          traduz(QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil",
                                   "Relação Inconsistências Contabilização")),
          Qt::AlignRight, framework::fonteRelatorio(14, true));
    const QFont rotulo = framework::fonteRelatorio(9, true);
    texto(painter, QRectF(0, 30, 70, 17),
          traduz(QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Empresa:")),
          Qt::AlignLeft, rotulo);
    texto(painter, QRectF(0, 48, 70, 17),
          traduz(QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Período:")),
          Qt::AlignLeft, rotulo);
    for (const framework::ItemRelatorio *item : {pplbEmpresa, pplbPeriodo})
        texto(painter, item->geometria(), item->texto(), Qt::AlignLeft,
              framework::fonteRelatorio(9));
    painter.drawLine(QLineF(0, 68, largura, 68));
    for (const Coluna &c : Colunas)
        texto(painter, QRectF(c.esquerda, 72, c.largura, 17), traduz(c.titulo), c.alinhamento,
              rotulo);
    painter.drawLine(QLineF(0, 92, largura, 92));
    // The caller uses this as the top of the first row.
    return AlturaCabecalho;
}

void RelatorioInconsistenciaContabil::pintaLinha(QPainter &painter, int linha, double topo) const
{
    const QFont fonte = fonteDados();
    for (int i = 0; i < int(std::size(Colunas)); ++i) {
        const Coluna &c = Colunas[i];
        if (i == ColunaDescricao) {
            painter.save();
            // The clip keeps a description from spilling past the row height measured for it.
            painter.setClipRect(QRectF(c.esquerda, topo, c.largura, mAlturas[size_t(linha)]));
            // Drawn one unit below the row's top.
            layoutMemo(descricao(linha))->draw(&painter, QPointF(c.esquerda, topo + 1));
            painter.restore();
            continue;
        }
        const QVariant valor = mDados->value(linha, QString::fromLatin1(c.campo));
        QString t;
        // Dates print as day/month/year; other columns use the field's own format, and a column
        // missing from the data set stays blank.
        if (QLatin1String(c.campo) == QLatin1String("DATA"))
            t = db::toDate(valor).toString(QStringLiteral("dd/MM/yyyy"));
        else if (const db::Field *f = mDados->findField(QString::fromLatin1(c.campo)))
            t = f->format(valor);
        // Single-line cells sit at the row's top in a 17-unit band, however tall the description
        // makes the row.
        texto(painter, QRectF(c.esquerda, topo, c.largura, AlturaMinimaLinha), t, c.alinhamento,
              fonte);
    }
}

void RelatorioInconsistenciaContabil::pintaRodape(QPainter &painter, int pagina) const
{
    const int largura = larguraUtil();
    // The footer is placed from the bottom of the useful area, so it sits at the same place on
    // every page, however many rows the page holds.
    const double topo = alturaUtil() - AlturaRodape;
    const QFont fonte = framework::fonteRelatorio(8);
    painter.drawLine(QLineF(0, topo + 2, largura, topo + 2));
    texto(painter, QRectF(0, topo + 8, 300, 17),
          QStringLiteral("Vorna - Sistemas Corporativos - RB"), Qt::AlignLeft, fonte);
    texto(painter, QRectF(420, topo + 8, 55, 17),
          traduz(QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Emissão:")),
          Qt::AlignLeft, fonte);
    texto(painter, QRectF(475, topo + 8, 140, 17),
          mEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), Qt::AlignLeft, fonte);
    texto(painter, QRectF(largura - 90, topo + 8, 40, 17),
          traduz(QT_TRANSLATE_NOOP("vorna::search::RelatorioInconsistenciaContabil", "Pag.:")),
          Qt::AlignLeft, fonte);
    // Pages are numbered from 1 in print.
    texto(painter, QRectF(largura - 50, topo + 8, 50, 17), QString::number(pagina + 1),
          Qt::AlignRight, fonte);
}

} // namespace vorna::search
