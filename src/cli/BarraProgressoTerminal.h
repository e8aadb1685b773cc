#pragma once

#include "ObservadorImportacao.h"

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

// Test hook: with VORNA_TESTE_PAUSA_APOS_ITENS=N in the environment, announces
// "VORNA_TESTE_PAUSA" on stderr and stops for good once N steps of the watched phase are
// done, so that a test can kill the process in the middle of a transaction. Without the
// variable it does nothing and forwards to the next observer.
class PausaTeste final : public importacao::ObservadorImportacao
{
public:
    // `faseObservada`: the status text that opens the watched phase; empty watches from
    // the start.
    PausaTeste(importacao::ObservadorImportacao *seguinte, QString faseObservada);

    void status(const QString &texto) override;
    void inicioProgresso(int maximo) override;
    void progresso(int valor) override;

private:
    importacao::ObservadorImportacao *mSeguinte;
    QString mFase;
    long long mApos = -1;
    bool mArmado = false;
};

} // namespace vorna::cli
