#pragma once

#include "cli/OpcoesCli.h"
#include "cli/comum/SaidaCli.h"

#include <QString>

namespace vorna::db {
class Database;
}

namespace vorna::cli {

// The command-line demonstration on the demo database (created when absent): one batch per
// layout with the good sample files stored, a bad sample refused with its inconsistencies,
// then commit, reversal and commit again of one batch. Readable text only: the walk goes to
// stdout, anything that goes wrong to stderr.
class DemoCli
{
public:
    DemoCli(const OpcoesCli &opcoes, const SaidaCli &saida);
    int executa();

    // Where the sample files are read from without --amostras: the installed samples, else
    // those of the source tree the tool was built from.
    static QString pastaAmostrasPadrao();

    // Codes of the demo data set that the sample files use.
    static constexpr int Empresa = 1;
    static constexpr int FornecedorERPeCSV = 101;
    static constexpr int FornecedorTXT = 102;

private:
    QString amostra(const QString &nome) const;

    const OpcoesCli &mOpcoes;
    const SaidaCli &mSaida;
};

} // namespace vorna::cli
