/*
 * Turns the command line into OpcoesHospedeiro and runs Hospedeiro, whose result becomes the exit
 * code. Usage errors exit with 2 and --help with 0. The --db value goes through
 * ErpLocation::parse, and --idioma and --empresa must be integers. On the offscreen platform the
 * screen always closes by itself, and the module's messages go to the console unless
 * VORNA_MENSAGENS already says otherwise.
 */
#include "db/Error.h"
#include "host/Hospedeiro.h"
#include "instalacao/PastasInstaladas.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The reason and then the full help go to the standard error. Code 2 keeps usage errors apart from
// the host's failure code 1.
int usoIncorreto(const QCommandLineParser &parser, const QString &motivo)
{
    std::fprintf(stderr, "vorna-host: %s\n\n%s", motivo.toLocal8Bit().constData(),
                 parser.helpText().toLocal8Bit().constData());
    return 2;
}

// This only validates the option; the value itself is passed on as text.
bool inteiro(const QString &texto)
{
    bool ok = false;
    texto.toInt(&ok);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // QApplication comes first because the module shows widgets and the arguments are read back
    // from QCoreApplication::arguments.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorna-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Hospedeiro de demonstração do ERP VORNA: abre a base do ERP, deixa os parâmetros da "
        "sessão em VORNA.VORNA_SESSION e chama DBSync, Ex_F_ImportacaoProduto e LibExit do "
        "módulo de importação de produtos.\n"
        "A tela fica aberta até ser fechada. Com a plataforma offscreen as mensagens do módulo "
        "vão para a saída de erros (VORNA_MENSAGENS=console) e a tela é fechada assim que "
        "aparece."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Base do ERP: sqlite:PASTA ou "
                                               "postgresql://USUARIO@HOST:PORTA/BASE."),
                                QStringLiteral("local"), QStringLiteral("sqlite:data/demo"));
    const QCommandLineOption criarDemo(
        QStringLiteral("criar-demo"),
        QStringLiteral("Cria a base de demonstração quando não existe."));
    const QCommandLineOption usuario(QStringLiteral("usuario"),
                                     QStringLiteral("Usuário da sessão."), QStringLiteral("nome"));
    const QCommandLineOption idioma(QStringLiteral("idioma"),
                                    QStringLiteral("Idioma (LANGUAGE): 1 português, 2 espanhol, "
                                                   "3 inglês."),
                                    QStringLiteral("N"));
    const QCommandLineOption empresa(QStringLiteral("empresa"),
                                     QStringLiteral("Empresa padrão (DEFAULT COMPANY)."),
                                     QStringLiteral("N"));
    const QCommandLineOption biblioteca(
        QStringLiteral("biblioteca"),
        QStringLiteral("Caminho do módulo (padrão: libvorna_importacao.so ao lado deste "
                       "programa ou, instalado, em %1).")
            .arg(vorna::instalacao::pastaInstalada(vorna::instalacao::Pasta::Modulos)),
        QStringLiteral("caminho"));
    const QCommandLineOption naoModal(QStringLiteral("nao-modal"),
                                      QStringLiteral("Abre a tela sem esperar que seja fechada "
                                                     "(sem conferir o relógio do servidor)."));
    const QCommandLineOption semTela(
        QStringLiteral("sem-tela"),
        QStringLiteral("Fecha a tela assim que ela aparece, sem esperar o usuário (sempre assim "
                       "na plataforma offscreen)."));
    const QCommandLineOption captura(QStringLiteral("captura"),
                                     QStringLiteral("Grava uma imagem PNG da tela em ARQUIVO "
                                                    "assim que ela aparece, e a fecha."),
                                     QStringLiteral("ARQUIVO"));
    parser.addOptions(
        {db, criarDemo, usuario, idioma, empresa, biblioteca, naoModal, semTela, captura});

    // Using parse rather than process keeps errors and --help here, with this program's own
    // messages and exit codes.
    if (!parser.parse(QCoreApplication::arguments()))
        return usoIncorreto(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Every option takes a name, so any positional argument is rejected and the first one is named
    // in the message.
    if (!parser.positionalArguments().isEmpty())
        return usoIncorreto(parser,
                            QStringLiteral("argumento inesperado: %1")
                                .arg(parser.positionalArguments().constFirst()));

    vorna::host::OpcoesHospedeiro opcoes;
    try {
        // A malformed --db throws db::Error, and its message is reported as a usage error.
        opcoes.local = vorna::erp::ErpLocation::parse(parser.value(db));
    } catch (const vorna::db::Error &e) {
        return usoIncorreto(parser, e.message());
    }
    // Both options are checked the same way, so the message names the one at fault. For example,
    // --idioma=pt gives "--idioma espera um número inteiro.". A given but empty value fails too.
    for (const auto *opcao : {&idioma, &empresa}) {
        if (parser.isSet(*opcao) && !inteiro(parser.value(*opcao)))
            return usoIncorreto(
                parser,
                QStringLiteral("--%1 espera um número inteiro.").arg(opcao->names().constFirst()));
    }
    opcoes.criarDemo = parser.isSet(criarDemo);
    opcoes.usuario = parser.value(usuario);
    // Left null unless given, so gravaParametrosSessao writes no LANGUAGE or DEFAULT COMPANY row.
    if (parser.isSet(idioma))
        opcoes.idioma = parser.value(idioma);
    if (parser.isSet(empresa))
        opcoes.empresa = parser.value(empresa);
    opcoes.biblioteca = parser.value(biblioteca);
    // Modal unless --nao-modal is set; a non-modal screen is later run in the host's own event
    // loop.
    opcoes.modal = !parser.isSet(naoModal);
    // A non-empty capture file alone is enough for rodaModulo to build the watcher that closes the
    // screen.
    opcoes.captura = parser.value(captura);

    // Nobody can close a message box or a screen on the offscreen platform.
    const bool semDisplay = QGuiApplication::platformName() == QLatin1String("offscreen");
    // An existing VORNA_MENSAGENS value, even one chosen for offscreen runs, is left as it is.
    if (semDisplay && qEnvironmentVariableIsEmpty("VORNA_MENSAGENS"))
        qputenv("VORNA_MENSAGENS", "console");
    // On offscreen the screen closes by itself whether or not --sem-tela is given.
    opcoes.semTela = semDisplay || parser.isSet(semTela);

    return vorna::host::Hospedeiro(std::move(opcoes)).executa();
}
