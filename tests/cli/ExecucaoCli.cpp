/*
 * Runs the built vorna-importa for the CLI tests and reads the resulting batch rows back.
 * executaCli starts the process and collects its exit code and output. executaJson puts the global
 * options in front, and criaLoteCsv uses it to create a batch and read its id from the JSON
 * answer. The counting helpers query through the connection the test passes in.
 */
#include "ExecucaoCli.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace vorna::test {

// These paths are fixed by the build through compile definitions.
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
    // Anything but one JSON object gives an empty object: empty output, an error text or an array.
    // Lookups on that object then return undefined values.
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
    // If the binary cannot start, codigo stays -1 and erro holds Qt's reason.
    if (!processo.waitForStarted(-1)) {
        r.erro = processo.errorString();
        return r;
    }
    // No time limit: the call returns only when the tool ends.
    processo.waitForFinished(-1);
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromUtf8(processo.readAllStandardOutput());
    r.erro = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

ExecucaoCli executaJson(const QString &db, const QStringList &argumentos)
{
    // The global options go before the command words; pt_BR fixes the language of the tool's
    // messages.
    return executaCli(QStringList{QStringLiteral("--db"), db, QStringLiteral("--json"),
                                  QStringLiteral("--locale"), QStringLiteral("pt_BR")}
                      + argumentos);
}

qint64 criaLoteCsv(const QString &db)
{
    const ExecucaoCli r =
        executaJson(db,
                    {QStringLiteral("lote"), QStringLiteral("criar"), QStringLiteral("--empresa"),
                     QStringLiteral("1"), QStringLiteral("--fornecedor"), QStringLiteral("101"),
                     QStringLiteral("--layout"), QStringLiteral("CSV")});
    // This uses EXPECT, not ASSERT, since googletest's ASSERT macros work only in functions
    // returning void. On failure, the id read from the empty object is 0.
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    return r.json().value(QStringLiteral("id")).toInteger();
}

qint64 conta(const QSqlDatabase &banco, const QString &sql, qint64 id)
{
    QSqlQuery q(banco);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    // The id is bound only when the query names :ID, so fixed queries run unchanged.
    if (sql.contains(QLatin1String(":ID")))
        q.bindValue(QStringLiteral(":ID"), id);
    // A failed query or an empty result is reported, and the function returns 0.
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    return q.value(0).toLongLong();
}

qint64 arquivosDoLote(const QSqlDatabase &banco, qint64 id)
{
    return conta(banco,
                 QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                                " WHERE ID_IMPORTACAO_PRODUTO = :ID"),
                 id);
}

qint64 itensDoLote(const QSqlDatabase &banco, qint64 id, bool soVinculados)
{
    return conta(banco,
                 QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"
                                " INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"
                                " ON IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO ="
                                " IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                " WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID")
                     + (soVinculados
                            ? QStringLiteral(" AND IPI.ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL")
                            : QString()),
                 id);
}

QString statusDoLote(const QSqlDatabase &banco, qint64 id)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT STATUS FROM VORNA_VEN.IMPORTACAO_PRODUTO"
                             " WHERE ID_IMPORTACAO_PRODUTO = :ID"));
    q.bindValue(QStringLiteral(":ID"), id);
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    // Trimmed, so trailing blanks in the stored value do not affect a comparison with a status
    // letter.
    return q.value(0).toString().trimmed();
}

} // namespace vorna::test
