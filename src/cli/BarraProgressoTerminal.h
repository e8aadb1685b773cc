#pragma once

#include "import/ObservadorImportacao.h"

#include <QString>

namespace vorna::cli {

// Progress of a long operation drawn on one line of the terminal (stderr). Draw only when
// stderr is a terminal: redirected output must stay free of control characters.
class BarraProgressoTerminal final : public importacao::ObservadorImportacao
{
public:
    ~BarraProgressoTerminal() override;

    static bool terminalDisponivel();

    void status(const QString &texto) override;
    void inicioProgresso(int maximo) override;
    void progresso(int valor) override;
    // Ends the line so that what follows starts on a fresh one.
    void finaliza();

private:
    void desenha();

    QString mStatus;
    int mMaximo = 0;
    int mValor = 0;
    int mUltimoPermil = -1;
    bool mLinhaAberta = false;
    bool mComBarra = false;
};

} // namespace vorna::cli
