#pragma once

#include "framework/report/DocumentoImpresso.h"
#include "framework/report/PaginacaoLinhas.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {
class ItemRelatorio;
}

namespace vorna::search {

// The printed list of accounting inconsistencies: A4 portrait, a header with the company and
// the period, one row per inconsistency whose full description wraps and makes the row as
// tall as it needs, a footer with the issue date and the page number.
class RelatorioInconsistenciaContabil : public QObject, public framework::DocumentoImpresso
{
    Q_OBJECT

public:
    explicit RelatorioInconsistenciaContabil(QObject *parent = nullptr);

    framework::ItemRelatorio *pplbEmpresa;
    framework::ItemRelatorio *pplbPeriodo;

    // The rows (not owned).
    void setDados(db::DataSet *dados) { mDados = dados; }
    // Runs before every layout, to fill the header's texts.
    void setAntesDeImprimir(std::function<void()> antes) { mAntes = std::move(antes); }

    void prepara() override;
    int numeroPaginas() const override { return int(mPaginas.size()); }
    QPageLayout layoutPagina() const override;
    void pintaPagina(QPainter &painter, int pagina) override;

    // Width and height inside the margins, in report units.
    static int larguraUtil();
    static int alturaUtil();

private:
    using Pagina = framework::PaginacaoLinhas::Pagina;

    int alturaLinha(int linha) const;
    double pintaCabecalho(QPainter &painter) const;
    void pintaLinha(QPainter &painter, int linha, double topo) const;
    void pintaRodape(QPainter &painter, int pagina) const;
    QString descricao(int linha) const;

    db::DataSet *mDados = nullptr;
    std::function<void()> mAntes;
    std::vector<Pagina> mPaginas;
    std::vector<int> mAlturas;
    QDateTime mEmissao;
};

} // namespace vorna::search
