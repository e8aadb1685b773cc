/*
 * Draws a footer under a grid showing the sums of chosen columns. The constructor connects
 * repaints to header resizes, section moves and horizontal scrolling, and recomputes the sums
 * whenever the data set's rows are reset. recalcula fills a map from upper-case field name to
 * formatted text. paintEvent draws each text right-aligned in the current cell rectangle of its
 * column.
 */
#include "RodapeGrade.h"

#include "DataSet.h"
#include "Field.h"
#include "GradeDataSet.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace vorna::importacao::ui {

RodapeGrade::RodapeGrade(framework::GradeDataSet &grade, const QStringList &campos,
                         const QString &formato, QWidget *parent)
    : QWidget(parent), mGrade(grade), mFormato(formato)
{
    // The names are stored in upper case so that the lookups in recalcula, textoSoma and
    // paintEvent match whatever case the field names use.
    for (const QString &campo : campos)
        mCampos.append(campo.toUpper());
    setObjectName(grade.objectName() + QStringLiteral("Rodape"));
    setAutoFillBackground(true);
    QHeaderView *titulos = mGrade.horizontalHeader();
    connect(titulos, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(titulos, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(mGrade.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    // With no data set at construction time, no reset connection is made and the sums change only
    // when recalcula is called explicitly.
    if (db::DataSet *ds = mGrade.dataSet())
        connect(ds, &db::DataSet::rowsReset, this, &RodapeGrade::recalcula);
    recalcula();
}

void RodapeGrade::recalcula()
{
    mTextos.clear();
    const db::DataSet *ds = mGrade.dataSet();
    if (ds && ds->isOpen()) {
        for (const QString &campo : mCampos) {
            // A field the data set lacks is skipped, so it gets no text and nothing is painted
            // under it.
            if (!ds->findField(campo))
                continue;
            double soma = 0;
            for (int linha = 0; linha < ds->recordCount(); ++linha)
                soma += ds->value(linha, campo).toDouble();
            mTextos.insert(campo, db::formatNumber(soma, mFormato));
        }
    }
    update();
}

QSize RodapeGrade::sizeHint() const
{
    // One text line of the widget's font plus 8 pixels of padding.
    return {mGrade.width(), fontMetrics().height() + 8};
}

void RodapeGrade::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::Button));
    pintor.setPen(palette().color(QPalette::Mid));
    pintor.drawLine(rect().topLeft(), rect().topRight());
    QFont negrito = font();
    negrito.setBold(true);
    pintor.setFont(negrito);
    pintor.setPen(palette().color(QPalette::ButtonText));
    const QHeaderView *titulos = mGrade.horizontalHeader();
    // The grid's cells start after its frame.
    const int inicio = mGrade.viewport()->mapTo(&mGrade, QPoint(0, 0)).x();
    const auto &colunas = mGrade.colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        const QString texto = mTextos.value(colunas.at(i).FieldName.toUpper());
        // The column index serves both for the grid's columns and for the header sections. Hidden
        // columns, and columns without a sum, are left blank.
        if (texto.isEmpty() || titulos->isSectionHidden(i))
            continue;
        // sectionViewportPosition already accounts for scrolling and moved sections; inicio adds
        // the grid's frame width.
        const QRect celula(inicio + titulos->sectionViewportPosition(i), 0, titulos->sectionSize(i),
                           height());
        // Leaves a 2-pixel margin on the left and a 4-pixel margin on the right inside the cell.
        pintor.drawText(celula.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, texto);
    }
}

} // namespace vorna::importacao::ui
