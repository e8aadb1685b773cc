/*
 * Declares the size and layout options on the parser at construction. le then turns their values
 * into lists, and it must run after the parser has processed the arguments.
 */
#include "OpcoesArquivos.h"

#include "import/TextoLeiaute.h"

#include <QCommandLineParser>

#include <cstdio>

namespace vorna::bench {

using importacao::PadraoLayout;

OpcoesArquivos::OpcoesArquivos(QCommandLineParser &parser)
    : mLinhas(QStringLiteral("linhas"), QStringLiteral("Tamanhos, separados por vírgula."),
              QStringLiteral("N,N"), QStringLiteral("10000")),
      mGrande(QStringLiteral("grande"), QStringLiteral("Arquivos de 100.000 e 1.000.000 linhas.")),
      mOpcaoLeiautes(QStringLiteral("leiautes"), QStringLiteral("206,CSV,218,251 (padrão: todos)."),
                     QStringLiteral("L,L"))
{
    parser.addOptions({mLinhas, mGrande, mOpcaoLeiautes});
}

bool OpcoesArquivos::le(const QCommandLineParser &parser)
{
    // Both lists are rebuilt on every call, and --grande overrides whatever --linhas says.
    mTamanhos.clear();
    const QString textoTamanhos = parser.isSet(mGrande) ? QStringLiteral("100000,1000000")
                                                        : parser.value(mLinhas);
    // Empty parts are skipped, so "1000,,5000" gives two sizes. A zero, negative or non-numeric
    // part stops the run.
    for (const QString &t : textoTamanhos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "--linhas: número inválido\n");
            return false;
        }
        mTamanhos.append(n);
    }
    mLeiautes = {PadraoLayout::QuelmoraERP, PadraoLayout::CSV, PadraoLayout::TXT218,
                 PadraoLayout::TXT251};
    if (!parser.isSet(mOpcaoLeiautes))
        return true;
    mLeiautes.clear();
    static const QStringList validos = {QStringLiteral("206"), QStringLiteral("CSV"),
                                        QStringLiteral("218"), QStringLiteral("251")};
    // Empty parts are not skipped here, so a trailing comma gives an empty code that is rejected.
    // Codes are compared in upper case, so csv is accepted, and a repeated code is measured twice.
    for (const QString &c : parser.value(mOpcaoLeiautes).split(QLatin1Char(','))) {
        if (!validos.contains(c.toUpper())) {
            std::fprintf(stderr, "--leiautes: use 206, CSV, 218, 251\n");
            return false;
        }
        mLeiautes.append(importacao::padraoDoCodigo(c.toUpper()));
    }
    return true;
}

} // namespace vorna::bench
