/*
 * Entry point of vorna-soap: wraps stdout and stderr as unbuffered Qt devices, registers the
 * service units and returns executaVornaSoap's code as the exit status.
 */
#include "cli/soap/ProgramaSoap.h"
#include "integration/services/RegistroServicos.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorna-soap"));
    QFile saida;
    QFile erro;
    saida.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    erro.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    vorna::integration::services::registraTodasAsUnidades();
    return vorna::cli::soap::executaVornaSoap(app.arguments(), saida, erro);
}
