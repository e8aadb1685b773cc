#pragma once

#include "cli/OpcoesCli.h"
#include "cli/comum/SaidaCli.h"

#include "import/ImportacaoProduto.h"

#include <functional>
#include <memory>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {
class ObservadorImportacao;
}

namespace vorna::cli {

class BarraProgressoTerminal;
class CancelamentoPorSinal;
class SessaoCli;

// Puts an observer of its own in front of a long operation's observer (`seguinte`, the
// terminal's bar or none). `fase` is the status text that opens the part of the operation
// that changes the database; empty when all of it does. The tool runs without one.
using EnvoltorioObservador = std::function<std::unique_ptr<importacao::ObservadorImportacao>(
    importacao::ObservadorImportacao *seguinte, const QString &fase)>;

// Runs one command of vorna-importa against the ERP database and returns the exit code.
// The outcome goes to stdout; a refusal or failure goes to stderr, except that with --json
// every outcome is one JSON document on stdout, refusals in the command's own shape.
class ExecutorComandos
{
public:
    ExecutorComandos(const OpcoesCli &opcoes, const SaidaCli &saida,
                     EnvoltorioObservador envoltorio = {});
    ~ExecutorComandos();

    int executa();

private:
    int despacha();
    int initDemo();
    int loteCriar();
    int loteMostrar();
    int loteOperacao();
    int arquivoCarregar(bool gravar);
    int arquivoRemover();
    int demo();
    int config();

    // The batch the command names, with the typed document and series of the options.
    importacao::CabecalhoLote cabecalhoDoComando();

    // A failure before the command has an outcome of its own: the command's JSON shape with
    // nulls, or the message on stderr.
    int recusa(const QString &mensagem);

    // Opens the session; refuses a location that holds no ERP database.
    db::Database &database();

    // The observer of a long operation: the bar (or, off a terminal, one that shows nothing),
    // behind the envelope when there is one. Ctrl+C asks the outermost to cancel.
    struct Observador
    {
        std::unique_ptr<importacao::ObservadorImportacao> proprio;
        BarraProgressoTerminal *barra = nullptr;
        std::unique_ptr<importacao::ObservadorImportacao> envoltorio;
        // Last, so that the signals are given back first.
        std::unique_ptr<CancelamentoPorSinal> sinais;
        importacao::ObservadorImportacao *observador() const;
    };
    Observador observador(const QString &fase) const;

    const OpcoesCli &mOpcoes;
    const SaidaCli &mSaida;
    EnvoltorioObservador mEnvoltorio;
    std::unique_ptr<SessaoCli> mSessao;
};

} // namespace vorna::cli
