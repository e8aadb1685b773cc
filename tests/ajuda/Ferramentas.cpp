/*
 * Runs the built command-line tools for the help and completion tests. binario maps a tool name to
 * its binary path. executa runs the tool with a 60-second limit and collects the exit code, stdout
 * and stderr. descreve formats a run for assertion messages.
 */
#include "Ferramentas.h"

#include <QProcess>

namespace vorna::test {

std::string Execucao::descreve() const
{
    return QStringLiteral("código %1\nsaída:\n%2\nerro:\n%3")
        .arg(codigo)
        .arg(saida, erro)
        .toStdString();
}

QString binario(const QString &ferramenta)
{
    if (ferramenta == QLatin1String("vorna-importa"))
        return QStringLiteral(VORNA_IMPORTA_BIN);
    if (ferramenta == QLatin1String("vorna-pix"))
        return QStringLiteral(VORNA_PIX_BIN);
    return QStringLiteral(VORNA_SOAP_BIN);
}

Execucao executa(const QString &programa, const QStringList &argumentos,
                 const QProcessEnvironment &ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    Execucao e;
    // On timeout the process is killed and reaped; codigo stays -1 and erro holds the reason.
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        processo.waitForFinished();
        e.erro = QStringLiteral("não terminou: ") + processo.errorString();
        return e;
    }
    e.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    e.saida = QString::fromUtf8(processo.readAllStandardOutput());
    e.erro = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

} // namespace vorna::test
