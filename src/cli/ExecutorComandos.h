#pragma once

#include "OpcoesCli.h"
#include "SaidaCli.h"

#include <memory>

namespace vorna::db {
class Database;
}

namespace vorna::cli {

class SessaoCli;

// Runs one command of vorna-importa against the ERP database and reports the outcome on
// stdout (text or JSON). Returns the exit code. Failures of the system come back as
// vorna::Error and are printed by the caller.
class ExecutorComandos
{
public:
    ExecutorComandos(const OpcoesCli &opcoes, const SaidaCli &saida);
    ~ExecutorComandos();

    int executa();

private:
    int initDemo();
    int loteCriar();
    int loteMostrar();
    int loteOperacao();
    int arquivoCarregar(bool gravar);
    int arquivoRemover();
    int demo();

    // A batch that cannot be read: the command's JSON shape with nulls, or the message.
    int recusaOperacao(const QString &mensagem);
    int recusaArquivo(const QString &mensagem);

    // Opens the session; refuses a location that holds no ERP database.
    db::Database &database();

    const OpcoesCli &mOpcoes;
    const SaidaCli &mSaida;
    std::unique_ptr<SessaoCli> mSessao;
};

} // namespace vorna::cli
