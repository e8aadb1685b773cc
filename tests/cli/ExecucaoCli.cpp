#include "ExecucaoCli.h"

#include <QDir>
#include <QProcess>

namespace vorna::test {

QString caminhoCli()
{
    return QStringLiteral(VORNA_IMPORTA_BIN);
}

QString pastaAmostras()
{
    return QStringLiteral(VORNA_SAMPLES_DIR);
}

QString amostra(const QString &nome)
{
    return QDir(pastaAmostras()).filePath(nome);
}

QJsonObject ExecucaoCli::json() const
{
    QJsonParseError erroJson;
    const QJsonDocument doc = QJsonDocument::fromJson(saida.toUtf8(), &erroJson);
    return erroJson.error == QJsonParseError::NoError && doc.isObject() ? doc.object()
                                                                       : QJsonObject();
}

std::string ExecucaoCli::descreve() const
{
    return QStringLiteral("exit %1\n--- stdout ---\n%2\n--- stderr ---\n%3")
        .arg(codigo)
        .arg(saida, erro)
        .toStdString();
}

ExecucaoCli executaCli(const QStringList &argumentos, const QProcessEnvironment &ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(caminhoCli(), argumentos);
    ExecucaoCli r;
    if (!processo.waitForStarted(-1)) {
        r.erro = processo.errorString();
        return r;
    }
    processo.waitForFinished(-1);
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromUtf8(processo.readAllStandardOutput());
    r.erro = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

ExecucaoCli executaJson(const QString &db, const QStringList &argumentos)
{
    return executaCli(QStringList{QStringLiteral("--db"), db, QStringLiteral("--json"),
                                  QStringLiteral("--locale"), QStringLiteral("pt_BR")}
                      + argumentos);
}

} // namespace vorna::test
