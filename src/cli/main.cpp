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
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNA_VERSAO));

    using namespace vorna::cli;
    const SaidaCli saida;
    const AnaliseLinhaComando analise = AnalisadorLinhaComando().analisa(app.arguments());
    if (!analise.opcoes) {
        // The error and where to look, not the whole usage: the error must stay visible.
        saida.escreveErro(textoLegivel(analise.erro) + QLatin1Char('\n') + analise.dica
                          + QLatin1Char('\n'));
        return SaidaUso;
    }
    QString mensagem;
    try {
        return ExecutorComandos(*analise.opcoes, saida).executa();
    } catch (const vorna::db::Error &e) {
        mensagem = e.message();
    } catch (const std::exception &e) {
        mensagem = QString::fromLocal8Bit(e.what());
    }
    if (analise.opcoes->json)
        saida.escreveJson({{QStringLiteral("resultado"), QStringLiteral("erro")},
                           {QStringLiteral("mensagem"), mensagem}});
    else
        saida.escreveErro(textoLegivel(mensagem, Quebras::Mantidas) + QLatin1Char('\n'));
    return SaidaRecusado;
}
