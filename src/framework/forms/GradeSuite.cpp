#include "GradeSuite.h"

#include <QHeaderView>

namespace vorna::framework {

TcxGridDBTableView::TcxGridDBTableView(const QString &nome, QWidget *parent)
    : GradeDataSet(nome, parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TcxGridDBTableView::cliqueTitulo);
}

Qt::SortOrder TcxGridDBTableView::SortOrder(int coluna) const
{
    return Sorted(coluna) ? mOrdem : Qt::AscendingOrder;
}

void TcxGridDBTableView::setSortOrder(int coluna, Qt::SortOrder ordem)
{
    mColunaOrdenada = coluna;
    mOrdem = ordem;
    horizontalHeader()->setSortIndicatorShown(coluna >= 0);
    horizontalHeader()->setSortIndicator(coluna, ordem);
}

void TcxGridDBTableView::cliqueTitulo(int coluna)
{
    setColunaAtual(coluna);
    const bool ascendente = Sorted(coluna) && mOrdem == Qt::AscendingOrder;
    emit ColumnHeaderClick(coluna);
    setSortOrder(coluna, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace vorna::framework
