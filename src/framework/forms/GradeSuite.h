#pragma once

#include "framework/forms/GradeDataSet.h"

namespace vorna::framework {

// The grid suite's table view bound to a data set. Each column keeps the sort order the view
// shows in its title. A title click focuses the column and reports ColumnHeaderClick while
// the column still has its previous order; then the column's order turns ascending, or
// descending when it was ascending, and the other columns lose theirs. With nobody to sort
// on ColumnHeaderClick the titles show no order.
class TcxGridDBTableView : public GradeDataSet
{
    Q_OBJECT

public:
    TcxGridDBTableView(const QString &nome, QWidget *parent);

    Qt::SortOrder SortOrder(int coluna) const;
    bool Sorted(int coluna) const { return coluna == mColunaOrdenada; }
    void setSortOrder(int coluna, Qt::SortOrder ordem);

signals:
    void ColumnHeaderClick(int coluna);

private:
    void cliqueTitulo(int coluna);

    int mColunaOrdenada = -1;
    Qt::SortOrder mOrdem = Qt::AscendingOrder;
};

// The grid suite's banded table view. It prints only its visible columns.
class TcxGridDBBandedTableView : public TcxGridDBTableView
{
    Q_OBJECT

public:
    using TcxGridDBTableView::TcxGridDBTableView;
};

} // namespace vorna::framework
