/*
 * Implements the default report as a printable document. The constructor builds the page header
 * and footer bands with their fixed elements. prepara loads the logo, fixes the issue time and
 * counts pages; pintaPagina stacks header, optional column header and the page's slice of detail
 * rows from the top, and pins the footer to the bottom. pintaBanda paints each band and pintaItem
 * each enabled element: images, rules and single-line texts. Band width, useful height and margins
 * all come from A4 and the current orientation.
 */
#include "framework/report/C_Relatorio_Default5.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "frame/LogotipoEmpresa.h"
#include "frame/U_Datamodule_Library.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>

#include <algorithm>

namespace vorna::framework {

namespace {

// One margin for all four sides, shared by the size, layout and painting code.
constexpr double margemMm = 10.0;

// What the logo shows until the company's own is loaded.
QImage imagemProjeto()
{
    // Same size as the logo element's initial geometry.
    QImage imagem(145, 47, QImage::Format_RGB32);
    imagem.fill(QColor(224, 224, 224));
    QPainter p(&imagem);
    p.setPen(Qt::darkGray);
    // Width and height minus one keep the frame's right and bottom edges inside the image.
    p.drawRect(0, 0, imagem.width() - 1, imagem.height() - 1);
    p.setFont(fonteRelatorio(10, true));
    p.drawText(imagem.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
    return imagem;
}

ItemRelatorio *novoItem(BandaRelatorio *banda, ItemRelatorio::Tipo tipo, const QString &nome,
                        const QRect &geometria)
{
    auto *item = new ItemRelatorio(tipo, nome, banda);
    item->setGeometria(geometria);
    return item;
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *parent) : QObject(parent)
{
    using Tipo = ItemRelatorio::Tipo;
    using Alinha = ItemRelatorio::AlinhaBanda;
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    // Taken for the orientation at construction; geometriaNaBanda receives the current width at
    // paint time.
    const int largura = larguraBanda();

    mQRBand2 = new BandaRelatorio(BandaRelatorio::Tipo::CabecalhoPagina, QStringLiteral("QRBand2"),
                                  56, this);
    mQRBand4 =
        new BandaRelatorio(BandaRelatorio::Tipo::RodapePagina, QStringLiteral("QRBand4"), 33, this);

    mQRLabel4 = novoItem(mQRBand4, Tipo::Rotulo, QStringLiteral("QRLabel4"), {0, 10, 220, 17});
    mQRLabel4->setAlinhaBanda(Alinha::Esquerda);
    mQRLabel4->setTexto(QStringLiteral(" VORNA - Sistemas Corporativos"));
    mQRLabel5 = novoItem(mQRBand4, Tipo::Rotulo, QStringLiteral("QRLabel5"), {388, 10, 60, 17});
    mQRLabel5->setTexto(tr("Emissão:"));
    mQRSysData1 =
        novoItem(mQRBand4, Tipo::DadoSistema, QStringLiteral("QRSysData1"), {450, 10, 150, 17});
    mQRSysData1->setSistema(ItemRelatorio::Sistema::DataHora);
    mQRLabel6 = novoItem(mQRBand4, Tipo::Rotulo, QStringLiteral("QRLabel6"), {624, 10, 50, 17});
    mQRLabel6->setTexto(tr("Página:"));
    mQRSysData2 = novoItem(mQRBand4, Tipo::DadoSistema, QStringLiteral("QRSysData2"),
                           {largura - 40, 10, 40, 17});
    mQRSysData2->setSistema(ItemRelatorio::Sistema::NumeroPagina);
    mQRSysData2->setAlinhaBanda(Alinha::Direita);
    mQRSysData2->setAlinhamento(Qt::AlignRight | Qt::AlignVCenter);

    mQRLabel1 =
        novoItem(mQRBand2, Tipo::Rotulo, QStringLiteral("QRLabel1"), {160, 12, largura - 160, 26});
    mQRLabel1->setAlinhaBanda(Alinha::Direita);
    mQRLabel1->setAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
    mQRLabel1->setFonte(fonteRelatorio(14));
    mQRLabel1->setTexto(tr("Título do Relatório"));
    mQRImage1 = novoItem(mQRBand2, Tipo::Imagem, QStringLiteral("QRImage1"), {0, 0, 145, 47});
    mQRImage1->setImagem(imagemProjeto());
    mQRShape2 = novoItem(mQRBand2, Tipo::Linha, QStringLiteral("QRShape2"), {0, 52, largura, 1});
    mQRShape2->setAlinhaBanda(Alinha::Esquerda);
    mShapeRodape =
        novoItem(mQRBand4, Tipo::Linha, QStringLiteral("ShapeRodape"), {0, 2, largura, 1});
    mShapeRodape->setAlinhaBanda(Alinha::Esquerda);
}

int TF_Relatorio_Default5::larguraBanda() const
{
    const QSizeF papel = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Landscape swaps the paper's sides, so the band width is A4's height.
    const double largura = mOrientacao == QPageLayout::Portrait ? papel.width() : papel.height();
    return qRound(milimetrosParaUnidades(largura - 2 * margemMm));
}

int TF_Relatorio_Default5::alturaUtil() const
{
    const QSizeF papel = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double altura = mOrientacao == QPageLayout::Portrait ? papel.height() : papel.width();
    return qRound(milimetrosParaUnidades(altura - 2 * margemMm));
}

QPageLayout TF_Relatorio_Default5::layoutPagina() const
{
    return QPageLayout(QPageSize(QPageSize::A4), mOrientacao,
                       QMarginsF(margemMm, margemMm, margemMm, margemMm), QPageLayout::Millimeter);
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    carregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    carregaLogotipo();
}

void TF_Relatorio_Default5::carregaLogotipo()
{
    // Tag 1 marks the load as tried, so the database is asked once even though both print hooks
    // call this; a disabled image is never loaded.
    if (!mQRImage1->habilitado() || mQRImage1->tag() != 0)
        return;
    mQRImage1->setTag(1);
    // A report without its logo still prints.
    try {
        db::Database *banco = bancoLogotipo();
        const std::optional<QImage> logo = banco ? frame::LogotipoEmpresa(*banco)
                                                 : std::optional<QImage>();
        // No connection or no logo gives a null image, which pintaItem skips; a thrown error keeps
        // the placeholder instead.
        mQRImage1->setImagem(logo.value_or(QImage()));
    } catch (...) {
    }
}

db::Database *TF_Relatorio_Default5::bancoLogotipo() const
{
    if (mBanco)
        return mBanco;
    // Falls back to the data module's main connection, or none when there is no module.
    return frame::DataModule_Library ? &frame::DataModule_Library->Database1() : nullptr;
}

int TF_Relatorio_Default5::linhas() const
{
    return mDetalhe && mDataSet && mDataSet->isOpen() ? mDataSet->recordCount() : 0;
}

int TF_Relatorio_Default5::linhasPorPagina() const
{
    if (!mDetalhe || mDetalhe->altura() <= 0)
        return 0;
    // Free height minus header, footer and any column header, divided by the detail height: 340
    // free units at 17 per row give 20 rows.
    int livre = alturaUtil() - mQRBand2->altura() - mQRBand4->altura();
    if (mCabecalhoColunas)
        livre -= mCabecalhoColunas->altura();
    // At least one row per page, even when the bands leave no room.
    return std::max(1, livre / mDetalhe->altura());
}

void TF_Relatorio_Default5::prepara()
{
    QuickRepBeforePrint();
    // Fixed once per run, so every page shows the same issue time.
    mEmissao = QDateTime::currentDateTime();
    const int total = linhas();
    // Ceiling division: 45 rows at 20 per page give 3 pages. porPagina is 0 only without a detail
    // band, and linhas() is then 0 too, so zero is never a divisor.
    const int porPagina = linhasPorPagina();
    // An empty report still prints its one page.
    mPaginas = total == 0 ? 1 : (total + porPagina - 1) / porPagina;
}

void TF_Relatorio_Default5::pintaPagina(QPainter &painter, int pagina)
{
    const double margem = milimetrosParaUnidades(margemMm);
    painter.save();
    // Everything below paints relative to the margins; save and restore keep the caller's painter
    // state.
    painter.translate(margem, margem);
    // Called per page so the logo loads even without prepara; after the first attempt it returns
    // at once.
    QRBand2BeforePrint();
    double topo = 0;
    pintaBanda(painter, *mQRBand2, topo, pagina, -1);
    topo += mQRBand2->altura();
    if (mCabecalhoColunas) {
        pintaBanda(painter, *mCabecalhoColunas, topo, pagina, -1);
        topo += mCabecalhoColunas->altura();
    }
    if (mDetalhe) {
        const int porPagina = linhasPorPagina();
        // Page p holds rows from p*porPagina up to the next page's first row, cut at the row
        // count: page 2 at 20 per page with 45 rows paints rows 40 to 44.
        const int fim = std::min(linhas(), (pagina + 1) * porPagina);
        for (int linha = pagina * porPagina; linha < fim; ++linha) {
            pintaBanda(painter, *mDetalhe, topo, pagina, linha);
            topo += mDetalhe->altura();
        }
    }
    // The footer sits at the bottom of the useful height, not after the last row, so a short last
    // page leaves a gap above it.
    pintaBanda(painter, *mQRBand4, alturaUtil() - mQRBand4->altura(), pagina, -1);
    painter.restore();
}

void TF_Relatorio_Default5::pintaBanda(QPainter &painter, const BandaRelatorio &banda, double topo,
                                       int pagina, int linha)
{
    const int largura = larguraBanda();
    painter.save();
    painter.translate(0, topo);
    const QRect area(0, 0, largura, banda.altura());
    // An invalid colour leaves the page showing through.
    if (banda.cor().isValid())
        painter.fillRect(area, banda.cor());
    if (banda.linhaTopo()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(0, 0, largura, 0);
    }
    for (const ItemRelatorio *item : banda.itens()) {
        if (item->habilitado())
            pintaItem(painter, *item, item->geometriaNaBanda(largura), pagina, linha);
    }
    painter.restore();
}

void TF_Relatorio_Default5::pintaItem(QPainter &painter, const ItemRelatorio &item, const QRect &r,
                                      int pagina, int linha)
{
    QString texto;
    switch (item.tipo()) {
    case ItemRelatorio::Tipo::Imagem:
        if (!item.imagem().isNull())
            painter.drawImage(r, item.imagem());
        return;
    case ItemRelatorio::Tipo::Linha:
        painter.setPen(QPen(Qt::black, 1));
        // A rule always spans the full band width at its element's top, whatever the element's own
        // left or width.
        painter.drawLine(0, r.top(), larguraBanda(), r.top());
        return;
    case ItemRelatorio::Tipo::Rotulo:
        texto = item.texto();
        break;
    case ItemRelatorio::Tipo::TextoDados:
        texto = textoDados(item.campo(), linha);
        break;
    case ItemRelatorio::Tipo::DadoSistema:
        // Pages count from 1; the date is the time fixed in prepara, and empty if prepara never
        // ran.
        texto = item.sistema() == ItemRelatorio::Sistema::NumeroPagina
            ? QString::number(pagina + 1)
            : mEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        break;
    }
    painter.save();
    // Opaque elements blank their rectangle first, covering the band colour.
    if (!item.transparente())
        painter.fillRect(r, Qt::white);
    // A text wider than its element ends in an ellipsis: a number or date cut without a
    // mark would read as another value.
    const QString cabe = QFontMetricsF(item.fonte()).elidedText(texto, Qt::ElideRight, r.width());
    // Clipping keeps the glyphs inside the element's rectangle.
    painter.setClipRect(r);
    painter.setFont(item.fonte());
    painter.setPen(Qt::black);
    painter.drawText(r, int(item.alinhamento()) | Qt::TextSingleLine, cabe);
    painter.restore();
}

QString TF_Relatorio_Default5::textoDados(const QString &campo, int linha) const
{
    // Bands other than detail pass -1, so data texts there print empty.
    if (linha < 0 || !mDataSet)
        return QString();
    const db::Field *field = mDataSet->findField(campo);
    // A field the data set lacks prints empty; otherwise the field formats the value of that row.
    return field ? field->format(mDataSet->value(linha, field->index())) : QString();
}

} // namespace vorna::framework
