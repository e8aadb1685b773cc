#pragma once

// The words of a PDF as pdftotext -bbox reads them, page by page, with their boxes.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace vorna::importacao::ui::teste {

struct Palavra
{
    QString texto;
    QRectF caixa;
};
using PaginaPdf = QList<Palavra>;

// The words of every page of a PDF with their boxes, in reading order.
inline QList<PaginaPdf> palavrasPdf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    QList<PaginaPdf> paginas;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            paginas.append(PaginaPdf());
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const QPointF de(a.value(QLatin1String("xMin")).toDouble(),
                             a.value(QLatin1String("yMin")).toDouble());
            const QPointF ate(a.value(QLatin1String("xMax")).toDouble(),
                              a.value(QLatin1String("yMax")).toDouble());
            paginas.last().append({xml.readElementText(), QRectF(de, ate)});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return paginas;
}

// The page's words line by line from the top, each line from the left.
inline QString textoPagina(PaginaPdf pagina)
{
    std::sort(pagina.begin(), pagina.end(),
              [](const Palavra &a, const Palavra &b) { return a.caixa.top() < b.caixa.top(); });
    QList<PaginaPdf> linhas;
    for (const Palavra &p : pagina) {
        if (linhas.isEmpty() || p.caixa.top() - linhas.last().first().caixa.top() > 2)
            linhas.append(PaginaPdf());
        linhas.last().append(p);
    }
    QStringList palavras;
    for (PaginaPdf &linha : linhas) {
        std::sort(linha.begin(), linha.end(), [](const Palavra &a, const Palavra &b) {
            return a.caixa.left() < b.caixa.left();
        });
        for (const Palavra &p : linha)
            palavras << p.texto;
    }
    return palavras.join(QLatin1Char(' '));
}

} // namespace vorna::importacao::ui::teste
