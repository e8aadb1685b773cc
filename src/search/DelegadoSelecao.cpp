/*
 * Draws the tick column as a check box centred over the item's normal background. A left-button
 * release on that column calls the stored flip callback. Every other column is painted and handled
 * by the standard delegate. The column stays -1 until setColunaTick, so until then no column
 * matches.
 */
#include "search/DelegadoSelecao.h"

#include "frame/Eventos.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace vorna::search {

DelegadoSelecao::DelegadoSelecao(std::function<void(int)> alterna, QObject *parent)
    : QStyledItemDelegate(parent), mAlterna(std::move(alterna))
{
}

void DelegadoSelecao::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    if (index.column() != mColuna) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem fundo = option;
    initStyleOption(&fundo, index);
    // The text is cleared so the background, selection and focus still draw without the raw SEL
    // value showing under the box.
    fundo.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fundo, painter);
    QStyleOptionButton caixa;
    const QStyle *estilo = QApplication::style();
    caixa.rect = QRect(0, 0, estilo->pixelMetric(QStyle::PM_IndicatorWidth),
                       estilo->pixelMetric(QStyle::PM_IndicatorHeight));
    caixa.rect.moveCenter(option.rect.center());
    // Only the exact text "1" in the edit role draws checked; any other value draws unchecked.
    caixa.state = QStyle::State_Enabled
        | (index.data(Qt::EditRole).toString() == QLatin1String("1") ? QStyle::State_On
                                                                     : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter);
}

bool DelegadoSelecao::editorEvent(QEvent *event, QAbstractItemModel *model,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.column() == mColuna && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const int linha = index.row();
        // The flip runs through the event guard. Returning true keeps the standard delegate from
        // also handling the release.
        frame::executaEvento([&] { mAlterna(linha); });
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace vorna::search
