#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace vorna::importacao::ui {

// A text laid out in a column of `largura` report units, wrapping at words and, for a word
// wider than the column, anywhere; the text's own line breaks are kept.
inline std::unique_ptr<QTextLayout> textoQuebrado(const QString &texto, const QFont &fonte,
                                                  double largura, Qt::Alignment alinhamento)
{
    QString linhas = texto;
    linhas.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    linhas.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(linhas, fonte);
    QTextOption opcao(alinhamento);
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(opcao);
    layout->beginLayout();
    double y = 0;
    for (QTextLine linha = layout->createLine(); linha.isValid(); linha = layout->createLine()) {
        linha.setLineWidth(largura);
        linha.setPosition(QPointF(0, y));
        y += linha.height();
    }
    layout->endLayout();
    return layout;
}

// One line of text in `r`, cut with an ellipsis when it does not fit.
inline void textoLinha(QPainter &painter, const QRectF &r, const QString &texto,
                       Qt::Alignment alinhamento, const QFont &fonte)
{
    painter.setFont(fonte);
    const QString cabe = QFontMetricsF(fonte).elidedText(texto, Qt::ElideRight, r.width());
    painter.drawText(r, int(alinhamento | Qt::AlignVCenter) | Qt::TextSingleLine, cabe);
}

} // namespace vorna::importacao::ui
