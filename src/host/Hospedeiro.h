#pragma once

#include "erp/ErpDatabase.h"

#include <QString>

namespace vorna::host {

struct OpcoesHospedeiro
{
    erp::ErpLocation local;
    bool criarDemo = false;
    QString usuario;
    // Written as hand-over rows only when given.
    QString idioma;
    QString empresa;
    QString biblioteca;
    bool modal = true;
    // Close the screen as soon as it is up instead of waiting for the user.
    bool semTela = false;
    // Where to save a picture of the screen taken just before that closing; implies it.
    QString captura;
};

// Plays the ERP host: opens the ERP database, leaves the session hand-over rows, loads the
// module and drives its three entry points, then closes its connection. The screen stays
// until the user closes it: a modal call returns then, a non-modal one runs the event loop
// until the last window is closed.
class Hospedeiro
{
public:
    explicit Hospedeiro(OpcoesHospedeiro opcoes) : mOpcoes(std::move(opcoes)) {}

    // 0 on success; otherwise prints the reason on the standard error and returns 1.
    int executa();

private:
    void abreBanco();
    void gravaParametrosSessao();
    int rodaModulo();
    QString usuarioSessao() const;

    OpcoesHospedeiro mOpcoes;
};

// Where the module is looked for when no path is given: beside the host's executable (the
// build tree), else in the installed module folder.
QString bibliotecaPadrao();

} // namespace vorna::host
