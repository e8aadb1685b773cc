#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vorna::test {

// One run of the built vorna-importa.
struct ExecucaoCli
{
    int codigo = -1;
    QString saida; // stdout
    QString erro;  // stderr

    // stdout parsed as one JSON object; empty when it is not one.
    QJsonObject json() const;
    // For assertion messages.
    std::string descreve() const;
};

// Runs the tool with `argumentos` and waits for it.
ExecucaoCli executaCli(const QStringList &argumentos,
                       const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());

// The same with --db and --json in front.
ExecucaoCli executaJson(const QString &db, const QStringList &argumentos);

QString caminhoCli();
QString pastaAmostras();
QString amostra(const QString &nome);

} // namespace vorna::test
