#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace vorna::integration::pix {
class TPixCDPSPBanco;
}

namespace vorna::integration::pix::teste {

// The test authority, the server's and the client's certificates (made with the openssl
// command) and the Python stand-in of the bank on two loopback HTTPS ports.
class ServidorPSP
{
public:
    static inline const QString SenhaChave = QStringLiteral("senha-da-chave-pfx");
    static inline const QString Segredo = QStringLiteral("segredo-correto");

    ServidorPSP();
    ~ServidorPSP();

    QString arquivo(const QString &nome) const { return mPasta.filePath(nome); }
    QString urlExigente() const;
    QString urlOpcional() const;
    // Points the bank client at this server and trusts its authority.
    void configurar(TPixCDPSPBanco &psp) const;
    // Requests received since the last call, in order, as "METHOD path"; the records
    // themselves (and the tokens issued) in `registros`.
    QStringList requisicoes();
    QList<QJsonObject> registros;
    // Every access and refresh token the server has issued.
    QStringList tokensEmitidos() const;

private:
    QTemporaryDir mPasta;
    QProcess mProcesso;
    int mPortaExigente = 0;
    int mPortaOpcional = 0;
    qint64 mLidos = 0;
};

// Output of a command; empty when it fails.
QString saidaDe(const QString &programa, const QStringList &argumentos,
                const QByteArray &entrada = {});

} // namespace vorna::integration::pix::teste
