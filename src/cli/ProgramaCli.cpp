/*
 * Runs vorna-importa from start to end. It builds the Qt application, parses the arguments and
 * hands the checked options to ExecutorComandos. The exit code comes from the executor, or from a
 * parse error, or from a std::exception thrown while the command runs.
 */
#include "cli/ProgramaCli.h"

#include "cli/OpcoesCli.h"
#include "cli/comum/SaidaCli.h"
#include "db/Error.h"

#include <QCoreApplication>

#include <exception>

namespace vorna::cli {

int executaProgramaCli(int argc, char *argv[], const EnvoltorioObservador &envoltorio)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorna-importa"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNA_VERSAO));

    const SaidaCli saida;
    const AnaliseLinhaComando analise = AnalisadorLinhaComando().analisa(app.arguments());
    // A parse failure ends here with SaidaUso, so no executor is ever built for a bad command
    // line.
    if (!analise.opcoes) {
        // The error and where to look, not the whole usage: the error must stay visible.
        saida.escreveErro(textoLegivel(analise.erro) + QLatin1Char('\n') + analise.dica
                          + QLatin1Char('\n'));
        return SaidaUso;
    }
    QString mensagem;
    try {
        // The executor's own exit code is returned unchanged. Only a std::exception escaping it
        // reaches the reporting below.
        return ExecutorComandos(*analise.opcoes, saida, envoltorio).executa();
    } catch (const std::exception &e) {
        mensagem = db::userMessage(e);
    }
    // With --json the failure is still written as an object with resultado "erro", so a script
    // parsing the output gets JSON either way.
    if (analise.opcoes->json)
        saida.escreveJson({{QStringLiteral("resultado"), QStringLiteral("erro")},
                           {QStringLiteral("mensagem"), mensagem}});
    else
        saida.escreveErro(textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n'));
    return SaidaRecusado;
}

} // namespace vorna::cli
