#pragma once

#include "framework/report/DocumentoImpresso.h"
#include "import/ImportacaoProduto.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

namespace vorna::framework {
class TF_Preview;
}

namespace vorna::importacao::ui {

// Shows the printed description of a layout standard in the report preview, modal; returns
// when the preview closes.
void mostraRelatorioLeiaute(PadraoLayout padrao, QWidget *parent);
// The same preview, not shown yet; the report belongs to it.
std::unique_ptr<framework::TF_Preview> criaPreviewLeiaute(PadraoLayout padrao, QWidget *parent);

// One page of a layout's description, its texts translated.
struct PaginaLeiaute
{
    QString titulo;
    // Under the heading of general information, one printed line each.
    QStringList notas;
    // Above the table ("* tamanho ..."); empty when the layout has no fixed size.
    QString notaTamanho;
    QStringList colunas;
    // Width of each column in report units; 0 takes what the others leave.
    QList<int> larguras;
    QList<QStringList> linhas;
    // From this row on, one note fills the last column beside all the rows; -1 for none.
    int linhaNota = -1;
    QString nota;
};

// The printed description of a layout standard (`ppRelLayout`, `ppRelLayoutCSV`,
// `ppReport218Posicoes`, `ppReport251Posicoes`): A4 portrait, the notes and a table whose
// rows grow with their text.
class RelatorioLeiaute : public QObject, public framework::DocumentoImpresso
{
    Q_OBJECT

public:
    explicit RelatorioLeiaute(PadraoLayout padrao, QObject *parent = nullptr);

    void prepara() override;
    int numeroPaginas() const override { return int(mPaginas.size()); }
    QPageLayout layoutPagina() const override;
    void pintaPagina(QPainter &painter, int pagina) override;

    const QList<PaginaLeiaute> &paginas() const { return mPaginas; }
    // The pages of a layout's description in print order (the ERP's ends with the CSV page).
    static QList<PaginaLeiaute> paginasDoPadrao(PadraoLayout padrao);

private:
    static QList<PaginaLeiaute> paginasERP();
    static PaginaLeiaute paginaCSV();
    static PaginaLeiaute pagina218();
    static PaginaLeiaute pagina251();

    PadraoLayout mPadrao;
    QList<PaginaLeiaute> mPaginas;
};

} // namespace vorna::importacao::ui
