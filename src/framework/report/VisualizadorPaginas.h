#pragma once

#include <QList>
#include <QPicture>
#include <QScrollArea>

#include <optional>

namespace vorna::framework {

class DocumentoImpresso;

// The preview's page viewer: one page of a document at a time on a dark background with
// dead space around it, at a zoom that fits the page width, the whole page or a percentage
// (100 % shows a report unit as one screen pixel). Pages painted once are kept as drawing
// records, so that paging back and zooming do not read the data again.
class VisualizadorPaginas : public QScrollArea
{
    Q_OBJECT

public:
    enum class Zoom { LarguraPagina, PaginaInteira, Percentual };
    static constexpr int espacoMorto = 30;

    explicit VisualizadorPaginas(QWidget *parent = nullptr);

    // The viewer does not own the document; null shows nothing.
    void setDocumento(DocumentoImpresso *documento);
    DocumentoImpresso *documento() const { return mDocumento; }

    int AbsolutePageNo() const { return mPagina; }
    int PageCount() const;
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Numbers outside 1 to the page count go to the nearest page.
    void GotoPage(int pagina);

    Zoom ZoomSetting() const { return mZoom; }
    void setZoomSetting(Zoom zoom);
    void setZoomPercentage(int percentual);
    // Screen pixels per report unit.
    double fator() const { return mFator; }

    QString Status() const { return mStatus; }

    // Paints every page of the document into the viewer's records.
    void geraPaginas();
    // The page `pagina` (from 1) as the viewer shows it at the current zoom. The last one
    // is kept: painting again at the same zoom renders nothing.
    QImage imagemPagina(int pagina);

signals:
    void PageChange();
    void StatusChange();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Folha;
    const QPicture &registro(int pagina);
    QSizeF tamanhoPaginaUnidades() const;
    void aplicaZoom();
    void mudaPagina(int pagina);
    void atualizaStatus();

    DocumentoImpresso *mDocumento = nullptr;
    QList<std::optional<QPicture>> mRegistros;
    Folha *mFolha;
    int mPagina = 0;
    Zoom mZoom = Zoom::LarguraPagina;
    int mPercentual = 100;
    double mFator = 1.0;
    QString mStatus;
    // The last page rendered, its number (0: none) and zoom.
    QImage mImagem;
    int mPaginaImagem = 0;
    double mFatorImagem = 0;
};

} // namespace vorna::framework
