#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorna::test {

// One run of the built vorna-importa.
struct ExecucaoCli
{
    int codigo = -1;
    QString saida; // stdout
    QString erro; // stderr

    // stdout parsed as one JSON object; empty when it is not one.
    QJsonObject json() const;
    // For assertion messages.
    std::string descreve() const;
};

// Runs the tool with `argumentos` and waits for it.
ExecucaoCli
executaCli(const QStringList &argumentos,
           const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());

// The same with --db and --json in front.
ExecucaoCli executaJson(const QString &db, const QStringList &argumentos);

// A new CSV batch of company 1 and supplier 101, created by the tool; its id.
qint64 criaLoteCsv(const QString &db);

// What a test reads back through a connection of its own. `sql` may name the batch as :ID.
qint64 conta(const QSqlDatabase &banco, const QString &sql, qint64 id = 0);
qint64 arquivosDoLote(const QSqlDatabase &banco, qint64 id);
// Items of the batch; with `soVinculados`, only those linked to a reception row.
qint64 itensDoLote(const QSqlDatabase &banco, qint64 id, bool soVinculados = false);
QString statusDoLote(const QSqlDatabase &banco, qint64 id);

QString caminhoCli();
QString pastaAmostras();
QString amostra(const QString &nome);

} // namespace vorna::test
