#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorna::bench {

// A program run from start to exit, as a user meets it.
struct ProcessoMedido
{
    double segundos = 0;
    int saida = -1; // exit status; -1 when it did not exit normally
    qint64 picoKb = 0; // peak resident memory (ru_maxrss)
    QByteArray saidaPadrao;
    QByteArray erros;

    bool ok() const { return saida == 0; }
};

// Runs `programa` with `argumentos` (stdin empty, stdout and stderr kept) and times it from
// the spawn to the exit. Throws vorna::db::Error when it cannot be started.
ProcessoMedido executaMedido(const QString &programa, const QStringList &argumentos);

} // namespace vorna::bench
