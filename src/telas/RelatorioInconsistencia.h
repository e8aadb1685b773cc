#pragma once

#include "framework/report/DocumentoImpresso.h"
#include "framework/report/PaginacaoLinhas.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace vorna::framework {
class TF_Preview;
}

namespace vorna::importacao {
class ListaInconsistencias;
}

namespace vorna::importacao::ui {

// Shows the inconsistencies of the last file in the report preview, modal, with printing
// and saving as PDF or CSV; returns when the preview closes.
void mostraRelatorioInconsistencia(const ListaInconsistencias &lista, QWidget *parent);
// The same preview, not shown yet; the report belongs to it, the list must outlive it.
std::unique_ptr<framework::TF_Preview> criaPreviewInconsistencia(const ListaInconsistencias &lista,
                                                                 QWidget *parent);

// Writes the list as a CSV file a spreadsheet opens (UTF-8, ";"-separated, a header line).
// False when the file cannot be written.
bool salvaCsvInconsistencias(const ListaInconsistencias &lista, const QString &arquivo);

// The printed inconsistency list `ppRelInconsistencia`: A4 portrait, a header with the title,
// the file and the column titles, one row per inconsistency whose texts wrap and make the
// row as tall as they need, a footer with the issue date and "page/pages".
class RelatorioInconsistencia : public QObject, public framework::DocumentoImpresso
{
    Q_OBJECT

public:
    // The list is read at every layout; it must outlive the report.
    explicit RelatorioInconsistencia(const ListaInconsistencias &lista, QObject *parent = nullptr);

    void prepara() override;
    int numeroPaginas() const override { return int(mPaginas.size()); }
    QPageLayout layoutPagina() const override;
    void pintaPagina(QPainter &painter, int pagina) override;

    // The entries on `pagina` (from 0): first and one past the last.
    std::pair<int, int> linhasDaPagina(int pagina) const;
    // Height of each entry's row, in report units, as laid out by the last `prepara`.
    int alturaLinha(int linha) const { return mAlturas.at(size_t(linha)); }
    // Width and height inside the margins, in report units.
    static int larguraUtil();
    static int alturaUtil();

private:
    using Pagina = framework::PaginacaoLinhas::Pagina;

    int mede(int linha) const;
    void pintaCabecalho(QPainter &painter, int pagina) const;
    void pintaLinha(QPainter &painter, int linha, double topo) const;
    void pintaRodape(QPainter &painter, int pagina) const;

    const ListaInconsistencias &mLista;
    std::vector<Pagina> mPaginas;
    std::vector<int> mAlturas;
    QDateTime mEmissao;
};

} // namespace vorna::importacao::ui
