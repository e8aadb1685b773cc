#pragma once

#include "framework/report/GradeImpressa.h"

#include <QList>
#include <QTableView>

namespace vorna::db {
class DataSet;
class DataSetModel;
} // namespace vorna::db

namespace vorna::framework {

class TDataSource;

// A grid over the rows of a data source's data set, one column per chosen field. The grid's
// current row and the data set's current row follow each other. Read-only: records are
// edited in the screens' data-aware controls.
class GradeDataSet : public QTableView
{
    Q_OBJECT

public:
    struct Coluna
    {
        QString FieldName;
        QString Caption;
        int Width = 64;
        bool Visible = true;
    };

    GradeDataSet(const QString &nome, QWidget *parent);

    void setDataSource(TDataSource *fonte);
    TDataSource *DataSource() const { return mFonte; }
    // The data source's data set; null without one.
    db::DataSet *dataSet() const;

    void setColunas(const QList<Coluna> &colunas);
    const QList<Coluna> &colunas() const { return mColunas; }
    // Index of the column holding the focus; -1 when there is none.
    int colunaAtual() const;
    void setColunaAtual(int coluna);

    // What the listing report needs to print this grid.
    GradeImpressa impressao(GradeImpressa::Tipo tipo) const;

protected:
    // The width the title of `coluna` needs, with room for a sort arrow when `comSeta`.
    int larguraTitulo(int coluna, bool comSeta) const;
    void showEvent(QShowEvent *event) override;

private:
    // Widens each column whose title does not fit it.
    void alargaParaOsTitulos();
    void montaModelo();
    void seguirDataSet(int linha);
    void seguirGrade(const QModelIndex &atual);

    TDataSource *mFonte = nullptr;
    db::DataSetModel *mModelo = nullptr;
    QList<Coluna> mColunas;
    bool mSincronizando = false;
};

} // namespace vorna::framework
