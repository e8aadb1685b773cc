#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vorna::integration::http::teste {

// servidor_hostil.py on four loopback ports, with a test authority, server certificates for
// the right and for another host name, and a client certificate whose key is encrypted (made
// with the openssl command). Stopped when destroyed.
class ServidorHostil
{
public:
    static inline const QByteArray SenhaChave = "senha-da-chave-do-cliente";

    ServidorHostil();
    ~ServidorHostil();

    // "https://localhost:A/CASO", the valid TLS port; others by name: "B", "C" (certificate of
    // another name), "H" (plain http).
    QString url(const QString &caso, const QString &porta = QStringLiteral("A")) const;
    QString arquivo(const QString &nome) const { return mPasta.filePath(nome); }
    // Serves `corpo` at url("corpo/" + nome).
    void defineCorpo(const QString &nome, const QByteArray &corpo) const;
    // The requests received since the last call.
    QList<QJsonObject> requisicoes();
    // Whether any request since the last call reached a path that begins with `prefixo`.
    bool recebeu(const QString &prefixo);

private:
    QTemporaryDir mPasta;
    QProcess mProcesso;
    QList<int> mPortas; // A, B, C, H
    qint64 mLidos = 0;
};

} // namespace vorna::integration::http::teste
