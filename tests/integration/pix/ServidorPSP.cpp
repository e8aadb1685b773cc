/*
 * Sets up a local HTTPS bank server for the Pix tests. The constructor writes two certificate
 * authorities, a localhost server certificate and a password-protected client key into a temporary
 * folder. It also exports that key without the password and as a PKCS#12 file, then starts a
 * Python script listening on two ports. configurar points the API host of a TPixCDPSPBanco at the
 * first port and its security and portal hosts at the second. The script appends one JSON object
 * per line to registro.jsonl. requisicoes reads only the lines added since its previous call,
 * while tokensEmitidos rereads the whole file.
 */
#include "ServidorPSP.h"

#include "CertificadosTeste.h"

#include "integration/pix/PixCDPSPBanco.h"

#include <QFile>
#include <QJsonDocument>

namespace vorna::integration::pix::teste {

// Writes entrada to the program's standard input and closes it, so that programs reading to end of
// input can finish. It gives up after 30 seconds. A timeout or a non-zero exit gives an empty
// string, the same as a successful run with no output.
QString saidaDe(const QString &programa, const QStringList &argumentos, const QByteArray &entrada)
{
    QProcess p;
    p.start(programa, argumentos);
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

ServidorPSP::ServidorPSP()
{
    const vorna::teste::CertificadosTeste certificados(mPasta.path());
    certificados.autoridade(QStringLiteral("ca"), QStringLiteral("Autoridade de teste Pix"));
    certificados.autoridade(QStringLiteral("outra-ca"), QStringLiteral("Outra autoridade"));
    certificados.servidor(QStringLiteral("servidor"), QStringLiteral("localhost"),
                          QStringLiteral("DNS:localhost,IP:127.0.0.1"));
    certificados.cliente(QStringLiteral("cliente"), QStringLiteral("cliente-pix"), SenhaChave);
    // openssl's "pass:" prefix gives the password itself on the command line; the same text
    // protects the key and the .pfx.
    const QString senha = QStringLiteral("pass:") + SenhaChave;
    certificados.openssl(
        {"pkey", "-in", "cliente.key", "-passin", senha, "-out", "cliente-aberta.key"});
    certificados.openssl({"pkcs12", "-export", "-inkey", "cliente.key", "-passin", senha, "-in",
                          "cliente.pem", "-out", "cliente.pfx", "-passout", senha});

    // Two ports are asked for. The first becomes mPortaExigente and the second mPortaOpcional;
    // at() requires that both were returned.
    const QList<int> portas = vorna::teste::iniciaServidorPython(
        mProcesso,
        {QStringLiteral(VORNA_PIX_TESTES_DIR "/servidor_psp.py"), mPasta.path(),
         arquivo(QStringLiteral("registro.jsonl"))},
        2);
    mPortaExigente = portas.at(0);
    mPortaOpcional = portas.at(1);
}

ServidorPSP::~ServidorPSP()
{
    vorna::teste::paraServidorPython(mProcesso);
}

QString ServidorPSP::urlExigente() const
{
    return QStringLiteral("https://localhost:%1").arg(mPortaExigente);
}

QString ServidorPSP::urlOpcional() const
{
    return QStringLiteral("https://localhost:%1").arg(mPortaOpcional);
}

void ServidorPSP::configurar(TPixCDPSPBanco &psp) const
{
    psp.Enderecos.HostAPI = urlExigente();
    psp.Enderecos.HostSeguranca = urlOpcional();
    psp.Enderecos.HostPortal = urlOpcional();
    psp.ArquivoCertificadosConfiaveis = arquivo(QStringLiteral("ca.pem"));
}

QStringList ServidorPSP::requisicoes()
{
    // Cleared on every call, so registros holds only this call's records, one for each entry of
    // the returned list.
    registros.clear();
    QStringList lista;
    QFile registro(arquivo(QStringLiteral("registro.jsonl")));
    if (!registro.open(QIODevice::ReadOnly)) {
        return lista;
    }
    // Starts at the offset where the previous call stopped. mLidos is moved to the end afterwards,
    // so each request line is returned once.
    registro.seek(mLidos);
    while (!registro.atEnd()) {
        const QJsonObject r = QJsonDocument::fromJson(registro.readLine()).object();
        // Lines without "metodo" are skipped here, and so are lines that fail to parse, since they
        // give an empty object. Token records are read by tokensEmitidos.
        if (r.contains(QStringLiteral("metodo"))) {
            registros << r;
            lista << r.value(QStringLiteral("metodo")).toString() + QLatin1Char(' ')
                    + r.value(QStringLiteral("caminho")).toString();
        }
    }
    mLidos = registro.pos();
    return lista;
}

QStringList ServidorPSP::tokensEmitidos() const
{
    QStringList tokens;
    QFile registro(arquivo(QStringLiteral("registro.jsonl")));
    registro.open(QIODevice::ReadOnly);
    // Reads from the start every time, unlike requisicoes. Each record with "emitido" adds two
    // entries, the access token and then its refresh token.
    while (!registro.atEnd()) {
        const QJsonObject r = QJsonDocument::fromJson(registro.readLine()).object();
        if (r.contains(QStringLiteral("emitido"))) {
            tokens << r.value(QStringLiteral("emitido")).toString()
                   << r.value(QStringLiteral("refresh")).toString();
        }
    }
    return tokens;
}

} // namespace vorna::integration::pix::teste
