/*
 * Generates supplier files by repeating the first line of a layout's valid sample, with the box
 * field replaced by a running number on each line. campoCaixa gives the field's text and
 * inicioCaixa its position. geraArquivo overwrites exactly that many bytes in place, so every
 * fixed-width line keeps the sample's length. Output goes out in blocks of about 1 MiB, each line
 * ending in CRLF.
 */
#include "GeradorArquivos.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>

namespace vorna::bench {

using importacao::PadraoLayout;

QString amostraValida(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return QStringLiteral("erp_376_valido.txt");
    case PadraoLayout::CSV:
        return QStringLiteral("csv_valido.txt");
    case PadraoLayout::TXT218:
        return QStringLiteral("txt218_valido.txt");
    case PadraoLayout::TXT251:
        return QStringLiteral("txt251_valido.txt");
    }
    // A value outside the four layouts yields an empty name, so opening the sample fails.
    return {};
}

namespace {

// Box field of each layout: 1-based start, width, and how the number is written.
QByteArray campoCaixa(PadraoLayout padrao, qint64 caixa)
{
    // Box 42 becomes 0000000042. A number longer than ten digits is not cut.
    const QByteArray dez = QByteArray::number(caixa).rightJustified(10, '0');
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return dez + QByteArray(15, ' '); // 182 a 206
    case PadraoLayout::TXT218:
        return dez; // 5 a 14
    case PadraoLayout::TXT251:
        return QByteArray::number(caixa).rightJustified(25, '0'); // 179 a 203
    case PadraoLayout::CSV:
        return dez; // field 1
    }
    return dez;
}

int inicioCaixa(PadraoLayout padrao)
{
    switch (padrao) {
    case PadraoLayout::QuelmoraERP:
        return 182;
    case PadraoLayout::TXT218:
        return 5;
    case PadraoLayout::TXT251:
        return 179;
    // CSV has no fixed position; geraArquivo replaces its first field, up to the first ';',
    // instead.
    case PadraoLayout::CSV:
        break;
    }
    return 1;
}

} // namespace

qint64 geraArquivo(PadraoLayout padrao, const QString &pastaAmostras, const QString &destino,
                   int linhas, qint64 primeiraCaixa)
{
    QFile amostra(QDir(pastaAmostras).filePath(amostraValida(padrao)));
    if (!amostra.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Amostra não encontrada: %1").arg(amostra.fileName()));
    // Windows-1252 is one byte per character: byte positions are character positions.
    QByteArray modelo = amostra.readLine();
    while (modelo.endsWith('\n') || modelo.endsWith('\r'))
        modelo.chop(1);

    QFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::Error(QStringLiteral("Não foi possível criar %1").arg(destino));

    QByteArray bloco;
    bloco.reserve(1 << 20);
    for (int i = 0; i < linhas; ++i) {
        const QByteArray caixa = campoCaixa(padrao, primeiraCaixa + i);
        QByteArray linha = modelo;
        if (padrao == PadraoLayout::CSV) {
            const qsizetype fim = linha.indexOf(';');
            // The CSV field may change width, and replacing only up to the ';' leaves the rest of
            // the line intact.
            linha.replace(0, fim, caixa);
        } else {
            // The position is 1-based, hence the -1. For TXT218 this overwrites bytes 4 to 13 of
            // the 0-based line.
            linha.replace(inicioCaixa(padrao) - 1, caixa.size(), caixa);
        }
        bloco += linha;
        bloco += "\r\n";
        // The buffer is written once it passes 1 MiB, so memory stays bounded for a million lines.
        // The remainder is written after the loop.
        if (bloco.size() >= (1 << 20)) {
            saida.write(bloco);
            bloco.clear();
        }
    }
    saida.write(bloco);
    saida.close();
    return saida.size();
}

} // namespace vorna::bench
