#pragma once

#include "framework/report/DocumentoImpresso.h"
#include "framework/report/GradeImpressa.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace vorna::framework {
class TF_Preview;
}

namespace vorna::importacao::ui {

// The printout of the detail screen's item grid (`PrintGrid`): every visible column of the
// grid, on landscape Letter paper with 12.7 mm margins; titles in up to two lines, the type
// made smaller until every column fits, and after the last row the footer's figures (sums
// and boxes) under their columns. Text columns share the width that the figures leave.
class ImpressaoItens : public QObject, public framework::DocumentoImpresso
{
    Q_OBJECT

public:
    // `totais`: the footer's text under each column, by upper-case field name. The grid's
    // data set must outlive the printout.
    ImpressaoItens(const framework::GradeImpressa &grade, QMap<QString, QString> totais,
                   const QString &titulo, QObject *parent = nullptr);

    struct Coluna
    {
        QString titulo;
        QString campo;
        bool medida = false; // a figure: never narrower than its widest value
        double esquerda = 0;
        double largura = 0;
    };

    void prepara() override;
    int numeroPaginas() const override { return mPaginas; }
    QPageLayout layoutPagina() const override;
    void pintaPagina(QPainter &painter, int pagina) override;

    // The columns as the last `prepara` laid them out, and the type size it chose.
    const QList<Coluna> &colunas() const { return mColunas; }
    double pontos() const { return mPontos; }

private:
    int linhas() const;
    // The longest text of each column (its total included), in characters.
    QMap<QString, QString> maisLongos() const;
    // Lays the columns out at `pontos`; false when they do not fit (with `textosInteiros`,
    // when a text column would cut its longest value).
    bool distribui(double pontos, const QMap<QString, QString> &maisLongos, bool textosInteiros);
    double alturaLinha() const;
    double alturaTitulos() const;
    int linhasPorPagina() const;
    QString textoCelula(const Coluna &coluna, int linha) const;
    void pintaTitulos(QPainter &painter, double topo) const;
    void pintaTotais(QPainter &painter, double topo) const;
    void pintaRodape(QPainter &painter, int pagina) const;

    framework::GradeImpressa mGrade;
    QMap<QString, QString> mTotais;
    QString mTitulo;
    QList<Coluna> mColunas;
    double mPontos = 8;
    int mPaginas = 0;
    QDateTime mEmissao;
};

// The preview of the item printout, not shown yet; the printout belongs to it.
std::unique_ptr<framework::TF_Preview> criaPreviewItens(const framework::GradeImpressa &grade,
                                                        const QMap<QString, QString> &totais,
                                                        const QString &titulo, QWidget *parent);

} // namespace vorna::importacao::ui
