#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace vorna::search {

// The tick column of the multi-select view: the row's SEL shown as a check box ("1"
// checked), flipped by a click on the box's cell.
class DelegadoSelecao : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // `alterna` flips the tick of a row.
    DelegadoSelecao(std::function<void(int linha)> alterna, QObject *parent);

    void setColunaTick(int coluna) { mColuna = coluna; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    std::function<void(int)> mAlterna;
    // -1: no tick column.
    int mColuna = -1;
};

} // namespace vorna::search
