/*
 * Runs vorna-pix from start to end. executaPix parses the arguments, dispatches the chosen command
 * and turns every outcome into an exit code plus stdout and stderr texts. executaProgramaPix only
 * converts argv and writes those texts. Parse errors and ErroUsoPix from a command give code 2,
 * and any other std::exception gives code 1.
 */
#include "cli/pix/ProgramaPix.h"

#include "cli/comum/AjudaCli.h"
#include "cli/comum/SaidaCli.h"
#include "cli/pix/ComandosBRCode.h"
#include "cli/pix/ComandosPsp.h"
#include "cli/pix/ErroPix.h"
#include "cli/pix/OpcoesPix.h"
#include "integration/pix/brcode/BRCode.h"

namespace vorna::cli::pix {

namespace {

// Maps each command to the function that returns its whole stdout text. Both brcode generators
// share one function, and the four PSP commands share another.
QString executa(const OpcoesPix &opcoes)
{
    switch (opcoes.comando) {
    case ComandoPix::Ajuda:
        return ajudaPix(opcoes.argumentos);
    case ComandoPix::Versao:
        return textoVersao(QStringLiteral("vorna-pix"));
    case ComandoPix::BRCodeEstatico:
    case ComandoPix::BRCodeDinamico:
        return executaBRCodeGerar(opcoes);
    case ComandoPix::BRCodeLer:
        return executaBRCodeLer(opcoes);
    case ComandoPix::Csr:
        return executaCsr(opcoes);
    case ComandoPix::LocCriar:
    case ComandoPix::LocConsultar:
    case ComandoPix::CobCriar:
    case ComandoPix::CobConsultar:
        return executaPsp(opcoes);
    }
    return {};
}

// On a failure stdout is empty, and the stderr text starts with the program name, is trimmed and
// ends in exactly one newline.
ResultadoPix falha(int codigo, const QString &mensagem)
{
    // Payloads and options come from outside: nothing of them may drive the terminal.
    return {codigo,
            {},
            QStringLiteral("vorna-pix: ") + textoLegivel(mensagem.trimmed(), Quebras::Mantidas)
                + QLatin1Char('\n')};
}

} // namespace

ResultadoPix executaPix(const QStringList &argumentos)
{
    const AnaliseOpcoesPix analise = leOpcoesPix(argumentos);
    if (!analise.erro.isEmpty()) {
        ResultadoPix resultado = falha(SaidaPixUso, analise.erro);
        resultado.erro += QStringLiteral("Use \"vorna-pix --help\" para ver os comandos.\n");
        return resultado;
    }
    try {
        return {SaidaPixOk, executa(analise.opcoes), {}};
    } catch (const ErroUsoPix &erro) {
        return falha(SaidaPixUso, QString::fromStdString(erro.what()));
    } catch (const std::exception &erro) {
        return falha(SaidaPixFalha, QString::fromStdString(erro.what()));
    }
}

int executaProgramaPix(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) {
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    }
    const ResultadoPix resultado = executaPix(argumentos);
    const SaidaCli saida;
    saida.escreve(resultado.saida);
    saida.escreveErro(resultado.erro);
    return resultado.codigo;
}

} // namespace vorna::cli::pix
