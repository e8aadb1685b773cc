/*
 * A read-only table view that builds a db::DataSetModel over its data source's data set and
 * applies the chosen columns to it. montaModelo runs on each change of source or columns.
 * seguirDataSet moves the grid when the data set's row changes, and seguirGrade moves the data set
 * when the grid's current index changes. mSincronizando stops each move from echoing back. Column
 * widths grow to fit their titles at setup and again at show.
 */
#include "framework/forms/GradeDataSet.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "frame/Eventos.h"
#include "framework/componentes/Componentes.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>

namespace vorna::framework {

GradeDataSet::GradeDataSet(const QString &nome, QWidget *parent) : QTableView(parent)
{
    setObjectName(nome);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // For example, a font 16 px high gives rows 22 px high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // No row numbers: the selection shows the current row.
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
}

void GradeDataSet::setDataSource(TDataSource *fonte)
{
    mFonte = fonte;
    montaModelo();
}

db::DataSet *GradeDataSet::dataSet() const
{
    return mFonte ? mFonte->DataSet() : nullptr;
}

void GradeDataSet::setColunas(const QList<Coluna> &colunas)
{
    mColunas = colunas;
    montaModelo();
}

void GradeDataSet::montaModelo()
{
    db::DataSet *ds = dataSet();
    // Without a data set nothing is built; columns set earlier stay in mColunas and are applied
    // when a source arrives.
    if (!ds)
        return;
    // The model is rebuilt only for a different data set; the same data set just gets the columns
    // again.
    if (!mModelo || &mModelo->dataSet() != ds) {
        // Cuts every link from the old data set to this grid, so its row changes stop moving the
        // grid.
        if (mModelo)
            disconnect(&mModelo->dataSet(), nullptr, this, nullptr);
        delete mModelo;
        mModelo = new db::DataSetModel(*ds, this);
        setModel(mModelo);
        connect(ds, &db::DataSet::currentChanged, this, &GradeDataSet::seguirDataSet);
        // A reset model forgets its current index: put it back on the data set's row.
        connect(mModelo, &QAbstractItemModel::modelReset, this,
                [this] { seguirDataSet(dataSet()->recNo()); });
        // setModel replaces the selection model, so this connection must come after it.
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &atual) { seguirGrade(atual); });
    }
    QList<db::DataSetModel::Column> colunas;
    for (const Coluna &c : mColunas)
        colunas.append({c.FieldName, c.Caption});
    // Model columns follow mColunas in order, so index i below names the same column.
    mModelo->setColumns(colunas);
    for (int i = 0; i < mColunas.size(); ++i) {
        setColumnWidth(i, mColunas[i].Width);
        // A hidden column still gets its declared width, which is kept for when it is shown.
        setColumnHidden(i, !mColunas[i].Visible);
    }
    alargaParaOsTitulos();
}

int GradeDataSet::larguraTitulo(int coluna, bool comSeta) const
{
    const QHeaderView *titulos = horizontalHeader();
    // For example, a caption 50 px wide with a 4 px margin needs 58 px; with a 12 px mark, 58 + 12
    // + 4 = 74.
    const int margem = titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos);
    // For an index outside mColunas, value() yields an empty caption, so only the margins count.
    int largura =
        titulos->fontMetrics().horizontalAdvance(mColunas.value(coluna).Caption) + 2 * margem;
    if (comSeta)
        largura +=
            titulos->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, titulos) + margem;
    return largura;
}

void GradeDataSet::alargaParaOsTitulos()
{
    // A title cut on both sides reads as another word; translated titles are longer.
    for (int i = 0; i < mColunas.size() && i < horizontalHeader()->count(); ++i) {
        if (!isColumnHidden(i))
            setColumnWidth(i, std::max(columnWidth(i), larguraTitulo(i, false)));
    }
}

void GradeDataSet::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // The title font is final now.
    alargaParaOsTitulos();
}

void GradeDataSet::seguirDataSet(int linha)
{
    // Skips echoes during a sync, and rows outside the model, such as a negative row.
    if (mSincronizando || !mModelo || linha < 0 || linha >= mModelo->rowCount())
        return;
    QScopedValueRollback<bool> sincronizando(mSincronizando, true);
    // Keeps the focused column; with no current index it starts at column 0.
    const int coluna = std::max(colunaAtual(), 0);
    setCurrentIndex(mModelo->index(linha, coluna));
}

void GradeDataSet::seguirGrade(const QModelIndex &atual)
{
    db::DataSet *ds = dataSet();
    // The same row needs no move; this also stops the reset handler from moving the data set.
    if (mSincronizando || !ds || !atual.isValid() || atual.row() == ds->recNo())
        return;
    QScopedValueRollback<bool> sincronizando(mSincronizando, true);
    // Leaving a row posts its pending edit, which may fail.
    executaEvento([&] { ds->moveTo(atual.row()); });
}

int GradeDataSet::colunaAtual() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void GradeDataSet::setColunaAtual(int coluna)
{
    if (!model())
        return;
    // With no current index it goes to row 0 of the requested column.
    const int linha = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(model()->index(linha, coluna));
}

GradeImpressa GradeDataSet::impressao(GradeImpressa::Tipo tipo) const
{
    GradeImpressa grade;
    grade.tipo = tipo;
    grade.dataSet = dataSet();
    for (int i = 0; i < mColunas.size(); ++i) {
        const Coluna &c = mColunas[i];
        grade.colunas.append(
            {c.Caption, isColumnHidden(i) ? c.Width : columnWidth(i), c.FieldName, c.Visible});
    }
    return grade;
}

} // namespace vorna::framework
