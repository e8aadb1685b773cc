/*
 * Converts page geometry into report units and drives any paged device, a printer or a PDF writer,
 * through a DocumentoImpresso. imprimeDocumento prepares the document when it has no pages, gives
 * the device the document's layout in full-page mode, then paints each requested page under a
 * scale from report units to the device's logical DPI. salvaPdf takes the same path with a 300 dpi
 * PDF writer.
 */
#include "framework/report/DocumentoImpresso.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace vorna::framework {

double milimetrosParaUnidades(double mm)
{
    // 25.4 mm per inch; e.g. the 210 mm width of A4 gives 210 × 96 / 25.4 ≈ 793.7 units.
    return mm * unidadesPorPolegada / 25.4;
}

QPageLayout a4Retrato(double ladoMm, double topoMm, double baseMm)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(ladoMm, topoMm, ladoMm, baseMm), QPageLayout::Millimeter);
}

QSizeF areaUtil(const QPageLayout &layout)
{
    const QSizeF mm = layout.paintRect(QPageLayout::Millimeter).size();
    return {milimetrosParaUnidades(mm.width()), milimetrosParaUnidades(mm.height())};
}

bool imprimeDocumento(DocumentoImpresso &documento, QPagedPaintDevice &dispositivo, int de, int ate)
{
    if (documento.numeroPaginas() == 0)
        documento.prepara();
    // The document places everything itself, margins included.
    QPageLayout layout = documento.layoutPagina();
    // Full-page mode puts the painter's origin at the sheet's top left corner rather than at the
    // margin.
    layout.setMode(QPageLayout::FullPageMode);
    dispositivo.setPageLayout(layout);

    const int total = documento.numeroPaginas();
    // Bounds past the page count are clamped; e.g. de 5, ate 0 on 3 pages gives pages 3 to 3.
    const int primeira = de > 0 ? std::min(de, total) : 1;
    const int ultima = ate > 0 ? std::min(ate, total) : total;
    QPainter painter(&dispositivo);
    if (!painter.isActive())
        return false;
    // E.g. a 300 dpi writer scales by 300 / 96 = 3.125 device pixels per report unit.
    const double escala = dispositivo.logicalDpiX() / unidadesPorPolegada;
    for (int pagina = primeira; pagina <= ultima; ++pagina) {
        // The painter starts on the first page, so a new page is asked for only between pages.
        if (pagina > primeira)
            dispositivo.newPage();
        // save and restore keep the scale from compounding from one page to the next.
        painter.save();
        painter.scale(escala, escala);
        documento.pintaPagina(painter, pagina - 1);
        painter.restore();
    }
    return true;
}

bool salvaPdf(DocumentoImpresso &documento, const QString &arquivo)
{
    QPdfWriter escritor(arquivo);
    escritor.setResolution(300);
    escritor.setCreator(QStringLiteral("VORNA - Sistemas Corporativos"));
    return imprimeDocumento(documento, escritor);
}

} // namespace vorna::framework
