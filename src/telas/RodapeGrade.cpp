/*
 * A footer strip under a data grid that shows column sums and a box count, each under its own
 * column. The constructor uppercases the field names, repaints on header resize, header move and
 * horizontal scroll, and recomputes on dataset reset. recalcula fills the texts through totais,
 * widens grid columns that are too narrow for them and repaints. paintEvent draws each text
 * right-aligned at its column's current position in the viewport.
 */
#include "telas/RodapeGrade.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/forms/GradeDataSet.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace vorna::importacao::ui {

namespace {

// Blank kept left and right of a figure inside its column.
constexpr int MargemEsquerda = 2;
constexpr int MargemDireita = 4;

} // namespace

// Names are uppercased so the lookups by FieldName.toUpper() match whatever case the caller used.
RodapeGrade::RodapeGrade(framework::GradeDataSet &grade, const QStringList &campos,
                         const QString &formato, const QString &campoContagem, QWidget *parent)
    : QWidget(parent), mGrade(grade), mFormato(formato), mCampoContagem(campoContagem.toUpper())
{
    for (const QString &campo : campos)
        mCampos.append(campo.toUpper());
    setObjectName(grade.objectName() + QStringLiteral("Rodape"));
    setAutoFillBackground(true);
    QHeaderView *titulos = mGrade.horizontalHeader();
    // A user may narrow a column below its total; this widens it back. The resize this triggers
    // finds the column wide enough, so it does not repeat.
    connect(titulos, &QHeaderView::sectionResized, this, [this] {
        alargaColunas();
        update();
    });
    connect(titulos, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(mGrade.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    // Without a dataset there is nothing to reset, and the texts stay empty.
    if (db::DataSet *ds = mGrade.dataSet())
        connect(ds, &db::DataSet::rowsReset, this, &RodapeGrade::recalcula);
    recalcula();
}

QMap<QString, QString> RodapeGrade::totais(const db::DataSet &ds, const QStringList &campos,
                                           const QString &formato, const QString &campoContagem)
{
    QMap<QString, QString> textos;
    if (!ds.isOpen())
        return textos;
    for (const QString &campo : campos) {
        const db::Field *somado = ds.findField(campo);
        if (!somado)
            continue;
        // Found once, not once per row: the grid may hold a file of a hundred thousand boxes.
        const int coluna = somado->index();
        double soma = 0;
        for (int linha = 0; linha < ds.recordCount(); ++linha)
            soma += ds.value(linha, coluna).toDouble();
        textos.insert(campo.toUpper(), db::formatNumber(soma, formato));
    }
    if (!campoContagem.isEmpty())
        textos.insert(
            campoContagem.toUpper(),
            tr("Caixas: %1")
                .arg(db::formatNumber(qlonglong(ds.recordCount()), QStringLiteral(",#0"))));
    return textos;
}

void RodapeGrade::recalcula()
{
    const db::DataSet *ds = mGrade.dataSet();
    mTextos = ds ? totais(*ds, mCampos, mFormato, mCampoContagem) : QMap<QString, QString>();
    alargaColunas();
    update();
}

QFont RodapeGrade::fonteTotais() const
{
    QFont negrito = font();
    negrito.setBold(true);
    return negrito;
}

void RodapeGrade::alargaColunas()
{
    const QFontMetrics medida(fonteTotais());
    const auto &colunas = mGrade.colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        const QString texto = mTextos.value(colunas.at(i).FieldName.toUpper());
        // Only widens, never narrows: columns wider than the text keep their width.
        const int precisa = medida.horizontalAdvance(texto) + MargemEsquerda + MargemDireita;
        if (!texto.isEmpty() && mGrade.columnWidth(i) < precisa)
            mGrade.setColumnWidth(i, precisa);
    }
}

QSize RodapeGrade::sizeHint() const
{
    // One line of the bold font plus 8 pixels.
    return {mGrade.width(), QFontMetrics(fonteTotais()).height() + 8};
}

void RodapeGrade::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::Button));
    pintor.setPen(palette().color(QPalette::Mid));
    pintor.drawLine(rect().topLeft(), rect().topRight());
    pintor.setFont(fonteTotais());
    pintor.setPen(palette().color(QPalette::ButtonText));
    const QHeaderView *titulos = mGrade.horizontalHeader();
    // The grid's cells start after its frame.
    const int inicio = mGrade.viewport()->mapTo(&mGrade, QPoint(0, 0)).x();
    const auto &colunas = mGrade.colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        const QString texto = mTextos.value(colunas.at(i).FieldName.toUpper());
        // Hidden columns and columns without a total are skipped.
        if (texto.isEmpty() || titulos->isSectionHidden(i))
            continue;
        // sectionViewportPosition already reflects scrolling and moved sections, which is why
        // those signals only repaint.
        const QRect celula(inicio + titulos->sectionViewportPosition(i), 0, titulos->sectionSize(i),
                           height());
        pintor.drawText(celula.adjusted(MargemEsquerda, 0, -MargemDireita, 0),
                        Qt::AlignRight | Qt::AlignVCenter, texto);
    }
}

} // namespace vorna::importacao::ui
