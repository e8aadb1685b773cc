#pragma once

#include "OpcoesCli.h"
#include "SaidaCli.h"

#include "ImportacaoProduto.h"

#include <memory>

namespace vorna::db {
class Database;
}

namespace vorna::cli {

class SessaoCli;

// Runs one command of vorna-importa against the ERP database and returns the exit code.
// The outcome goes to stdout; a refusal or failure goes to stderr, except that with --json
// every outcome is one JSON document on stdout, refusals in the command's own shape.
class ExecutorComandos
{
public:
    ExecutorComandos(const OpcoesCli &opcoes, const SaidaCli &saida);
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

    // The batch the command names, with the typed document and series of the options.
    importacao::CabecalhoLote cabecalhoDoComando();

    // A failure before the command has an outcome of its own: the command's JSON shape with
    // nulls, or the message on stderr.
    int recusa(const QString &mensagem);

    // Opens the session; refuses a location that holds no ERP database.
    db::Database &database();

    const OpcoesCli &mOpcoes;
    const SaidaCli &mSaida;
    std::unique_ptr<SessaoCli> mSessao;
};

} // namespace vorna::cli
