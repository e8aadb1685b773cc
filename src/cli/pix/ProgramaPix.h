#pragma once

#include <QString>
#include <QStringList>

namespace vorna::cli::pix {

// What one run of vorna-pix answers: its exit code, stdout and stderr.
struct ResultadoPix
{
    int codigo = 0;
    QString saida;
    QString erro;
};

// The whole of vorna-pix on the arguments after the program name.
ResultadoPix executaPix(const QStringList &argumentos);

// executaPix on the process's command line, its texts written to stdout and stderr.
int executaProgramaPix(int argc, char *argv[]);

} // namespace vorna::cli::pix
