/*
 * Routes the module's messages either to Qt message boxes or to single lines on the standard
 * error, and chooses between them on every call. servicoMensagens returns an installed service
 * first. Otherwise it returns the console service when VORNA_MENSAGENS is "console" or the
 * application object is not a QApplication, and the message boxes in every other case. Both
 * default services are function-local statics, created on the first call made without an installed
 * service. The installed pointer is only stored, never owned.
 */
#include "frame/ServicoMensagens.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace vorna::frame {

namespace {

ServicoMensagens *gInstalado = nullptr;

void escreve(const char *rotulo, const QString &texto)
{
    std::fprintf(stderr, "[%s] %s\n", rotulo, texto.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The context of the captions in the translation files.
constexpr const char *Contexto = "vorna::frame::ServicoMensagens";

} // namespace

QString tituloAviso()
{
    return QCoreApplication::translate(Contexto, "Aviso");
}

QString tituloInformacao()
{
    return QCoreApplication::translate(Contexto, "Informação");
}

QString tituloConfirmacao()
{
    return QCoreApplication::translate(Contexto, "Confirmação");
}

QString tituloErro()
{
    return QCoreApplication::translate(Contexto, "Erro");
}

void ServicoMensagensQt::aviso(const QString &texto)
{
    // The active window parents the box so that it stays over the form that raised it; with no
    // active window the box has no parent.
    QMessageBox::warning(QApplication::activeWindow(), tituloAviso(), texto, QMessageBox::Ok);
}

void ServicoMensagensQt::informacao(const QString &texto)
{
    QMessageBox::information(QApplication::activeWindow(), tituloInformacao(), texto,
                             QMessageBox::Ok);
}

bool ServicoMensagensQt::pergunta(const QString &texto)
{
    return QMessageBox::question(QApplication::activeWindow(), tituloConfirmacao(), texto,
                                 QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void ServicoMensagensQt::erro(const QString &texto)
{
    QMessageBox::critical(QApplication::activeWindow(), tituloErro(), texto, QMessageBox::Ok);
}

void ServicoMensagensConsole::aviso(const QString &texto)
{
    escreve("Aviso", texto);
}

bool ServicoMensagensConsole::pergunta(const QString &texto)
{
    // The appended "(Não)" records in the log the answer that was returned.
    escreve("Pergunta", texto + QStringLiteral(" (Não)"));
    return false;
}

void ServicoMensagensConsole::erro(const QString &texto)
{
    escreve("Erro", texto);
}

ServicoMensagens &servicoMensagens()
{
    if (gInstalado)
        return *gInstalado;
    static ServicoMensagensConsole console;
    static ServicoMensagensQt caixas;
    // Without an application object with widgets no box can be shown.
    if (qEnvironmentVariable("VORNA_MENSAGENS") == QLatin1String("console")
        || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return console;
    return caixas;
}

void instalaServicoMensagens(ServicoMensagens *servico)
{
    // Takes effect on the next servicoMensagens call; nullptr brings the environment and
    // application checks back.
    gInstalado = servico;
}

} // namespace vorna::frame
