#pragma once

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;
class QString;

namespace vorna::framework {

// A report that lays itself out in pages, as the preview, the printer and PDF files take
// it. Pages are painted in report units (96 per inch) from the paper's top left corner.
class DocumentoImpresso
{
public:
    virtual ~DocumentoImpresso() = default;

    // Lays out every page once more, reading the data again; before it the document has
    // no pages.
    virtual void prepara() = 0;
    virtual int numeroPaginas() const = 0;
    // Paper, orientation and margins.
    virtual QPageLayout layoutPagina() const = 0;
    // `pagina` from 0.
    virtual void pintaPagina(QPainter &painter, int pagina) = 0;
};

// Report units per inch: the screen pixels in which grids measure their columns.
inline constexpr double unidadesPorPolegada = 96.0;
double milimetrosParaUnidades(double mm);
// A4 portrait with the margins in millimetres, left and right alike.
QPageLayout a4Retrato(double ladoMm, double topoMm, double baseMm);
// Width and height inside the margins, in report units.
QSizeF areaUtil(const QPageLayout &layout);

// Paints pages `de` to `ate` (from 1, both included; 0 and 0 for all) on a printer or a
// PDF writer, preparing the document first when it has no pages. False when the device
// cannot be painted on (a file that cannot be written).
bool imprimeDocumento(DocumentoImpresso &documento, QPagedPaintDevice &dispositivo, int de = 0,
                      int ate = 0);
// Writes the whole document to a PDF file; false when the file cannot be written.
bool salvaPdf(DocumentoImpresso &documento, const QString &arquivo);

} // namespace vorna::framework
