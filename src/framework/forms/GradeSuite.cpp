/*
 * A title click focuses the column and, only when someone listens to ColumnHeaderClick, flips the
 * remembered order. One column at a time is sorted: mColunaOrdenada and mOrdem hold it, and
 * setSortOrder mirrors them in the header.
 */
#include "framework/forms/GradeSuite.h"

#include <QHeaderView>
#include <QMetaMethod>

namespace vorna::framework {

TcxGridDBTableView::TcxGridDBTableView(const QString &nome, QWidget *parent)
    : GradeDataSet(nome, parent)
{
    // Whole rows are selected, not single cells.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TcxGridDBTableView::cliqueTitulo);
}

Qt::SortOrder TcxGridDBTableView::SortOrder(int coluna) const
{
    // A column that is not sorted reports ascending.
    return Sorted(coluna) ? mOrdem : Qt::AscendingOrder;
}

void TcxGridDBTableView::setSortOrder(int coluna, Qt::SortOrder ordem)
{
    mColunaOrdenada = coluna;
    mOrdem = ordem;
    // A negative column hides the header arrow.
    horizontalHeader()->setSortIndicatorShown(coluna >= 0);
    horizontalHeader()->setSortIndicator(coluna, ordem);
    // The arrow takes room beside the title.
    if (coluna >= 0 && columnWidth(coluna) < larguraTitulo(coluna, true))
        setColumnWidth(coluna, larguraTitulo(coluna, true));
}

void TcxGridDBTableView::cliqueTitulo(int coluna)
{
    setColunaAtual(coluna);
    // A view whose screen does not sort on the click shows no order in its titles.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TcxGridDBTableView::ColumnHeaderClick)))
        return;
    // Computed before the emit, so receivers read the old order through SortOrder. For example,
    // column 2 ascending becomes descending, and an unsorted column 3 becomes ascending.
    const bool ascendente = Sorted(coluna) && mOrdem == Qt::AscendingOrder;
    emit ColumnHeaderClick(coluna);
    setSortOrder(coluna, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace vorna::framework
