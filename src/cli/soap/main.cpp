#include "cli/soap/ProgramaSoap.h"
#include "integration/services/EspacosProvedores.h"
#include "integration/services/RegistroServicos.h"

#include "integration/soap/ErroSoap.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorna-soap"));
    QFile saida;
    QFile erro;
    saida.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    erro.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    vorna::integration::services::registraTodasAsUnidades();
    try {
        // ~/.config/VORNA/vorna-soap.conf
        const QSettings configuracao(QStringLiteral("VORNA"), QStringLiteral("vorna-soap"));
        vorna::integration::services::leEspacosProvedores(configuracao);
    } catch (const vorna::integration::soap::ErroSoap &e) {
        erro.write("Configuração: " + e.mensagem().toUtf8() + '\n');
        return vorna::cli::soap::SaidaUso;
    }
    return vorna::cli::soap::executaVornaSoap(app.arguments(), saida, erro);
}
