#pragma once

#include "import/ImportacaoProduto.h"

#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

namespace vorna::bench {

// The files a benchmark generates: their sizes (--linhas N,N, or --grande for 100,000 and
// 1,000,000 lines) and their layouts (--leiautes L,L; every layout unless told).
class OpcoesArquivos
{
public:
    // Adds the three options to `parser`.
    explicit OpcoesArquivos(QCommandLineParser &parser);

    // Reads them once `parser` has processed the command line; false, with the reason on
    // the standard error, for a value that is not a size or a layout.
    bool le(const QCommandLineParser &parser);

    const QCommandLineOption &opcaoLinhas() const { return mLinhas; }
    const QList<int> &tamanhos() const { return mTamanhos; }
    const QList<importacao::PadraoLayout> &leiautes() const { return mLeiautes; }

private:
    QCommandLineOption mLinhas;
    QCommandLineOption mGrande;
    QCommandLineOption mOpcaoLeiautes;
    QList<int> mTamanhos;
    QList<importacao::PadraoLayout> mLeiautes;
};

} // namespace vorna::bench
