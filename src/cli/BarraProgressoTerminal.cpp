#include "cli/BarraProgressoTerminal.h"

#include <QByteArray>

#include <cstdio>
#include <unistd.h>

namespace vorna::cli {

namespace {

constexpr int LarguraBarra = 30;

void escreveStderr(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

BarraProgressoTerminal::~BarraProgressoTerminal()
{
    finaliza();
}

bool BarraProgressoTerminal::terminalDisponivel()
{
    return ::isatty(STDERR_FILENO) == 1;
}

void BarraProgressoTerminal::status(const QString &texto)
{
    if (texto == mStatus)
        return;
    // A finished phase keeps its line; the next one starts below it.
    if (mLinhaAberta && !mStatus.isEmpty())
        finaliza();
    mStatus = texto;
    mUltimoPermil = -1;
    // A new phase shows its bar only once it reports progress.
    mComBarra = false;
    if (!texto.isEmpty())
        desenha();
}

void BarraProgressoTerminal::inicioProgresso(int maximo)
{
    mMaximo = maximo;
    mValor = 0;
    mComBarra = true;
    mUltimoPermil = -1;
    desenha();
}

void BarraProgressoTerminal::progresso(int valor)
{
    mValor = valor;
    if (!mComBarra) {
        mComBarra = true;
        mUltimoPermil = -1;
    }
    // Redrawing every line would cost more than the work it reports.
    const int permil = mMaximo > 0 ? int(qint64(valor) * 1000 / mMaximo) : 0;
    if (permil != mUltimoPermil)
        desenha();
}

void BarraProgressoTerminal::finaliza()
{
    if (mLinhaAberta) {
        escreveStderr(QStringLiteral("\n"));
        mLinhaAberta = false;
    }
}

void BarraProgressoTerminal::desenha()
{
    // A phase without a name (a failure clearing the status) leaves nothing to show.
    if (mStatus.isEmpty())
        return;
    const int maximo = std::max(mMaximo, 0);
    const int valor = std::clamp(mValor, 0, std::max(maximo, 0));
    mUltimoPermil = maximo > 0 ? int(qint64(valor) * 1000 / maximo) : 0;
    const int cheios = maximo > 0 ? int(qint64(valor) * LarguraBarra / maximo) : 0;
    QString linha = QStringLiteral("\r\x1b[2K") + mStatus;
    if (mComBarra && maximo > 0)
        linha += QStringLiteral(" [%1%2] %3% %4/%5")
                     .arg(QString(cheios, QLatin1Char('#')),
                          QString(LarguraBarra - cheios, QLatin1Char(' ')))
                     .arg(mUltimoPermil / 10)
                     .arg(valor)
                     .arg(maximo);
    escreveStderr(linha);
    mLinhaAberta = true;
}

} // namespace vorna::cli
