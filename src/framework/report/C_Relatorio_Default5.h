#pragma once

#include "framework/report/BandaRelatorio.h"
#include "framework/report/DocumentoImpresso.h"
#include "framework/report/ItemRelatorio.h"

#include <QDateTime>
#include <QObject>
#include <QPageLayout>

namespace vorna::db {
class DataSet;
class Database;
} // namespace vorna::db

namespace vorna::framework {

// The framework's report template: A4 with 10 mm margins, a page header with the title
// and the company logo, a page footer with the issue date and the page number. Derived
// reports add bands between them; the rows come from the report's data set.
class TF_Relatorio_Default5 : public QObject, public DocumentoImpresso
{
    Q_OBJECT

public:
    explicit TF_Relatorio_Default5(QObject *parent = nullptr);

    BandaRelatorio *QRBand2() const { return mQRBand2; }
    BandaRelatorio *QRBand4() const { return mQRBand4; }
    ItemRelatorio *QRLabel4() const { return mQRLabel4; }
    ItemRelatorio *QRLabel5() const { return mQRLabel5; }
    ItemRelatorio *QRSysData1() const { return mQRSysData1; }
    ItemRelatorio *QRLabel6() const { return mQRLabel6; }
    ItemRelatorio *QRSysData2() const { return mQRSysData2; }
    ItemRelatorio *QRLabel1() const { return mQRLabel1; }
    ItemRelatorio *QRImage1() const { return mQRImage1; }
    ItemRelatorio *QRShape2() const { return mQRShape2; }
    ItemRelatorio *ShapeRodape() const { return mShapeRodape; }

    QPageLayout::Orientation orientacao() const { return mOrientacao; }
    void setOrientacao(QPageLayout::Orientation o) { mOrientacao = o; }
    // Width and height inside the margins, in report units.
    int larguraBanda() const;
    int alturaUtil() const;

    db::DataSet *dataSet() const { return mDataSet; }
    void setDataSet(db::DataSet *dataSet) { mDataSet = dataSet; }
    // The connection whose session company gives the logo; without one, the data module's.
    void setBanco(db::Database *banco) { mBanco = banco; }

    // Both load the company logo once per report.
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

    void prepara() override;
    int numeroPaginas() const override { return mPaginas; }
    QPageLayout layoutPagina() const override;
    void pintaPagina(QPainter &painter, int pagina) override;

protected:
    // Bands between the page header and the footer, set by derived reports.
    BandaRelatorio *mCabecalhoColunas = nullptr;
    BandaRelatorio *mDetalhe = nullptr;

private:
    void carregaLogotipo();
    db::Database *bancoLogotipo() const;
    int linhas() const;
    int linhasPorPagina() const;
    void pintaBanda(QPainter &painter, const BandaRelatorio &banda, double topo, int pagina,
                    int linha);
    void pintaItem(QPainter &painter, const ItemRelatorio &item, const QRect &r, int pagina,
                   int linha);
    QString textoDados(const QString &campo, int linha) const;

    BandaRelatorio *mQRBand2;
    BandaRelatorio *mQRBand4;
    ItemRelatorio *mQRLabel4;
    ItemRelatorio *mQRLabel5;
    ItemRelatorio *mQRSysData1;
    ItemRelatorio *mQRLabel6;
    ItemRelatorio *mQRSysData2;
    ItemRelatorio *mQRLabel1;
    ItemRelatorio *mQRImage1;
    ItemRelatorio *mQRShape2;
    ItemRelatorio *mShapeRodape;

    QPageLayout::Orientation mOrientacao = QPageLayout::Portrait;
    db::DataSet *mDataSet = nullptr;
    db::Database *mBanco = nullptr;
    QDateTime mEmissao;
    int mPaginas = 0;
};

} // namespace vorna::framework
