// vorna-importa with a pause for the interruption tests: with VORNA_TESTE_PAUSA_APOS_ITENS=N
// in the environment it announces "VORNA_TESTE_PAUSA" on stderr and stops once N steps of the
// part of the operation that writes are done, so that a test can kill it, or interrupt it, in
// the middle of a transaction. Built only with the tests.

#include "cli/ProgramaCli.h"
#include "import/ObservadorImportacao.h"

#include <QString>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

using vorna::importacao::ObservadorImportacao;

class PausaTeste final : public ObservadorImportacao
{
public:
    PausaTeste(ObservadorImportacao *seguinte, QString fase, long long apos)
        : mSeguinte(seguinte), mFase(std::move(fase)), mApos(apos), mArmado(mFase.isEmpty())
    {
    }

    void status(const QString &texto) override
    {
        if (!mFase.isEmpty())
            mArmado = texto == mFase;
        if (mSeguinte)
            mSeguinte->status(texto);
    }
    void inicioProgresso(int maximo) override
    {
        if (mSeguinte)
            mSeguinte->inicioProgresso(maximo);
    }
    void progresso(int valor) override
    {
        if (mSeguinte)
            mSeguinte->progresso(valor);
        if (mArmado && valor >= mApos) {
            std::fputs("\nVORNA_TESTE_PAUSA\n", stderr);
            std::fflush(stderr);
            // Until the test kills the process or asks it to cancel (SIGINT, SIGTERM).
            while (!cancelado())
                ::usleep(10000);
        }
    }

private:
    ObservadorImportacao *mSeguinte;
    QString mFase;
    long long mApos;
    bool mArmado;
};

} // namespace

int main(int argc, char *argv[])
{
    bool ok = false;
    const long long apos = qEnvironmentVariable("VORNA_TESTE_PAUSA_APOS_ITENS").toLongLong(&ok);
    if (!ok || apos < 1)
        return vorna::cli::executaProgramaCli(argc, argv);
    return vorna::cli::executaProgramaCli(
        argc, argv, [apos](ObservadorImportacao *seguinte, const QString &fase) {
            return std::make_unique<PausaTeste>(seguinte, fase, apos);
        });
}
