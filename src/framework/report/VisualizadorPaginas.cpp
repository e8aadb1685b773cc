/*
 * Implements the page viewer as a scroll area whose only child, the Folha sheet, is sized by
 * aplicaZoom to the page at the current factor plus dead space on every side, and paints the
 * current page. setDocumento prepares a document that reports no pages and makes one empty record
 * slot per page. Every paging call goes through GotoPage's clamp into mudaPagina, which scrolls to
 * the top, repaints and signals. Pages are painted lazily: registro fills a slot with a QPicture
 * on first request, and imagemPagina scales that picture into an image that is cached for one page
 * and one zoom.
 */
#include "framework/report/VisualizadorPaginas.h"

#include "framework/report/DocumentoImpresso.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vorna::framework {

// The scrolled sheet: the dead space and the current page on it.
class VisualizadorPaginas::Folha : public QWidget
{
public:
    explicit Folha(VisualizadorPaginas &visualizador)
        : QWidget(&visualizador), mVisualizador(visualizador)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        // Page 0 means no document or no pages, so the sheet shows only the dark fill.
        if (mVisualizador.mPagina == 0)
            return;
        const QImage pagina = mVisualizador.imagemPagina(mVisualizador.mPagina);
        // Offset by espacoMorto on both axes, so the page sits inside the margin that aplicaZoom
        // added to the sheet's size.
        painter.drawImage(espacoMorto, espacoMorto, pagina);
    }

private:
    VisualizadorPaginas &mVisualizador;
};

VisualizadorPaginas::VisualizadorPaginas(QWidget *parent)
    : QScrollArea(parent), mFolha(new Folha(*this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(mFolha);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    aplicaZoom();
}

void VisualizadorPaginas::setDocumento(DocumentoImpresso *documento)
{
    mDocumento = documento;
    mRegistros.clear();
    mPagina = 0;
    mPaginaImagem = 0;
    if (mDocumento) {
        // A document that already reports pages is not prepared again. The slot list is sized
        // after preparing, and from then on its size is what PageCount reports.
        if (mDocumento->numeroPaginas() == 0)
            mDocumento->prepara();
        mRegistros.resize(mDocumento->numeroPaginas());
    }
    // The zoom is applied before the page change, so the sheet already has the new document's page
    // size when mudaPagina repaints it.
    aplicaZoom();
    mudaPagina(mDocumento && PageCount() > 0 ? 1 : 0);
}

int VisualizadorPaginas::PageCount() const
{
    return int(mRegistros.size());
}

void VisualizadorPaginas::FirstPage()
{
    GotoPage(1);
}

void VisualizadorPaginas::PriorPage()
{
    GotoPage(mPagina - 1);
}

void VisualizadorPaginas::NextPage()
{
    GotoPage(mPagina + 1);
}

void VisualizadorPaginas::LastPage()
{
    GotoPage(PageCount());
}

void VisualizadorPaginas::GotoPage(int pagina)
{
    if (PageCount() == 0)
        return;
    // With 5 pages, PriorPage on page 1 asks for 0 and stays on 1; GotoPage(9) shows page 5. A
    // document without pages ignores every paging call.
    mudaPagina(std::clamp(pagina, 1, PageCount()));
}

void VisualizadorPaginas::mudaPagina(int pagina)
{
    mPagina = pagina;
    // Each new page is shown from its top, not at the scroll position of the previous page.
    verticalScrollBar()->setValue(0);
    mFolha->update();
    atualizaStatus();
    // Also when a typed number led back to the same page: the page box shows it again.
    emit PageChange();
}

void VisualizadorPaginas::setZoomSetting(Zoom zoom)
{
    mZoom = zoom;
    aplicaZoom();
}

void VisualizadorPaginas::setZoomPercentage(int percentual)
{
    mZoom = Zoom::Percentual;
    mPercentual = percentual;
    aplicaZoom();
}

QSizeF VisualizadorPaginas::tamanhoPaginaUnidades() const
{
    const QPageLayout layout = mDocumento
        ? mDocumento->layoutPagina()
        : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // Points to millimetres: 72 points and 25.4 mm make an inch. A4's 595.28 points give 210 mm.
    const QSizeF mm = layout.fullRectPoints().size() * (25.4 / 72.0);
    return {milimetrosParaUnidades(mm.width()), milimetrosParaUnidades(mm.height())};
}

void VisualizadorPaginas::aplicaZoom()
{
    const QSizeF pagina = tamanhoPaginaUnidades();
    // The room for the page is the viewport less the dead space on both sides. For example, an
    // 860-pixel-wide viewport leaves 800.
    const QSize livre = maximumViewportSize() - QSize(2 * espacoMorto, 2 * espacoMorto);
    switch (mZoom) {
    case Zoom::LarguraPagina:
        // An 800-pixel room and a page 800 units wide give a factor of 1.0.
        mFator = livre.width() / pagina.width();
        // A vertical scroll bar will take part of the width.
        if (pagina.height() * mFator + 2 * espacoMorto > maximumViewportSize().height())
            mFator = (livre.width() - verticalScrollBar()->sizeHint().width()) / pagina.width();
        break;
    case Zoom::PaginaInteira:
        // The smaller of the two ratios makes both width and height fit.
        mFator = std::min(livre.width() / pagina.width(), livre.height() / pagina.height());
        break;
    case Zoom::Percentual:
        mFator = mPercentual / 100.0;
        break;
    }
    // The floor keeps a tiny viewport, or a percentage of zero or less, from shrinking the sheet
    // to nothing.
    mFator = std::max(mFator, 0.05);
    const QSize tamanho = (pagina * mFator).toSize() + QSize(2 * espacoMorto, 2 * espacoMorto);
    mFolha->resize(tamanho);
    mFolha->update();
}

void VisualizadorPaginas::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A percentage does not depend on the viewport; the fitted zooms are recomputed on each
    // resize.
    if (mZoom != Zoom::Percentual)
        aplicaZoom();
}

void VisualizadorPaginas::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        atualizaStatus();
    // The page's paper colour comes from the palette.
    if (event->type() == QEvent::PaletteChange)
        mPaginaImagem = 0;
}

// The page number counts from 1 and must lie between 1 and PageCount with a document set. The
// record is painted once and reused after that.
const QPicture &VisualizadorPaginas::registro(int pagina)
{
    std::optional<QPicture> &registro = mRegistros[pagina - 1];
    if (!registro) {
        registro.emplace();
        QPainter painter(&*registro);
        mDocumento->pintaPagina(painter, pagina - 1);
    }
    return *registro;
}

void VisualizadorPaginas::geraPaginas()
{
    for (int pagina = 1; pagina <= PageCount(); ++pagina)
        registro(pagina);
}

QImage VisualizadorPaginas::imagemPagina(int pagina)
{
    // A cache hit needs the same page and exactly the same factor, so any zoom change renders
    // again.
    if (pagina == mPaginaImagem && mFator == mFatorImagem)
        return mImagem;
    const QSize tamanho = (tamanhoPaginaUnidades() * mFator).toSize();
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(palette().color(QPalette::Base));
    // An out-of-range page gives a blank page and leaves the cache untouched.
    if (pagina < 1 || pagina > PageCount())
        return imagem;
    QPainter painter(&imagem);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    // The record is drawn in report units, so scaling by mFator turns it into screen pixels.
    painter.scale(mFator, mFator);
    painter.drawPicture(0, 0, registro(pagina));
    painter.end();
    mImagem = imagem;
    mPaginaImagem = pagina;
    mFatorImagem = mFator;
    return imagem;
}

void VisualizadorPaginas::atualizaStatus()
{
    // The status is empty when no page is shown, and it is re-signalled on every change, language
    // changes included.
    mStatus = mPagina > 0 ? tr("Página %1 de %2").arg(mPagina).arg(PageCount()) : QString();
    emit StatusChange();
}

} // namespace vorna::framework
