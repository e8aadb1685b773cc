#include "ExecutorComandos.h"
#include "OpcoesCli.h"
#include "SaidaCli.h"

#include "Error.h"

#include <QCoreApplication>

#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorna-importa"));

    using namespace vorna::cli;
    const SaidaCli saida;
    const AnaliseLinhaComando analise = AnalisadorLinhaComando().analisa(app.arguments());
    if (!analise.opcoes) {
        saida.escreveErro(analise.erro + QStringLiteral("\n\n") + AnalisadorLinhaComando::textoUso());
        return SaidaUso;
    }
    QString mensagem;
    try {
        return ExecutorComandos(*analise.opcoes, saida).executa();
    } catch (const vorna::Error &e) {
        mensagem = e.message();
    } catch (const std::exception &e) {
        mensagem = QString::fromLocal8Bit(e.what());
    }
    if (analise.opcoes->json)
        saida.escreveJson({{QStringLiteral("resultado"), QStringLiteral("erro")},
                           {QStringLiteral("mensagem"), mensagem}});
    else
        saida.escreveErro(textoLegivel(mensagem) + QLatin1Char('\n'));
    return SaidaRecusado;
}
