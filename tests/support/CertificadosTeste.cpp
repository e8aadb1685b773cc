/*
 * Builds test certificates by running the openssl command in a folder, and starts and stops Python
 * helper servers. autoridade makes a self-signed certificate and key. servidor and cliente each
 * make a key and a request, then sign it with ca.pem and ca.key, so autoridade must first be
 * called with the name "ca". Every step goes through openssl, which throws on timeout or failure.
 * The server helpers read the ports a Python process prints on its first line, and end the process
 * by closing its input.
 */
#include "CertificadosTeste.h"

#include <QFile>

#include <stdexcept>

namespace vorna::teste {

namespace {

// Key options for every request: a new elliptic-curve key on the P-256 curve.
const QStringList ChaveEc{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"};

} // namespace

void CertificadosTeste::openssl(const QStringList &argumentos) const
{
    QProcess p;
    p.setWorkingDirectory(mPasta);
    p.start(QStringLiteral("openssl"), argumentos);
    // A run over 30 seconds or any nonzero exit throws, with the command line and openssl's error
    // output.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        throw std::runtime_error("openssl " + argumentos.join(' ').toStdString() + ": "
                                 + p.readAllStandardError().toStdString());
    }
}

void CertificadosTeste::autoridade(const QString &nome, const QString &titular) const
{
    openssl(QStringList{"req", "-x509"} + ChaveEc
            + QStringList{"-nodes", "-keyout", nome + ".key", "-out", nome + ".pem", "-days", "2",
                          "-subj", "/CN=" + titular});
}

void CertificadosTeste::servidor(const QString &nome, const QString &titular,
                                 const QString &nomes) const
{
    // The extension file sits in the folder because openssl runs there and reads it by relative
    // name.
    QFile extensao(mPasta + '/' + nome + ".ext");
    if (!extensao.open(QIODevice::WriteOnly)
        || extensao.write("subjectAltName=" + nomes.toLatin1() + "\n") < 0) {
        throw std::runtime_error("não gravou " + extensao.fileName().toStdString());
    }
    extensao.close();
    openssl(QStringList{"req"} + ChaveEc
            + QStringList{"-nodes", "-keyout", nome + ".key", "-out", nome + ".csr", "-subj",
                          "/CN=" + titular});
    // -CAcreateserial makes the serial file next to the authority when it is missing.
    openssl({"x509", "-req", "-in", nome + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-days", "2", "-extfile", nome + ".ext", "-out", nome + ".pem"});
}

void CertificadosTeste::cliente(const QString &nome, const QString &titular,
                                const QString &senha) const
{
    // No -nodes here, so the key is encrypted with the password; with no extension file the
    // certificate carries no alternative names.
    openssl(QStringList{"req"} + ChaveEc
            + QStringList{"-keyout", nome + ".key", "-passout", "pass:" + senha, "-out",
                          nome + ".csr", "-subj", "/CN=" + titular});
    openssl({"x509", "-req", "-in", nome + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-days", "2", "-out", nome + ".pem"});
}

QList<int> iniciaServidorPython(QProcess &processo, const QStringList &argumentos, int portas)
{
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QStringLiteral("/usr/bin/python3"), argumentos);
    // Waits until a whole line is ready or the process has exited.
    while (processo.state() != QProcess::NotRunning && !processo.canReadLine()) {
        processo.waitForReadyRead(30000);
    }
    QList<int> lidas;
    // "PORTAS 4100 4101" gives {4100, 4101}; the first word is skipped, and a word that is not a
    // number reads as 0.
    const QList<QByteArray> linha = processo.readLine().trimmed().split(' ');
    for (const QByteArray &porta : linha.mid(1)) {
        lidas << porta.toInt();
    }
    // A process that exited without a line yields no ports and throws here, unless portas is 0.
    if (lidas.size() < portas) {
        throw std::runtime_error("o servidor de teste não iniciou: "
                                 + argumentos.value(0).toStdString());
    }
    return lidas;
}

void paraServidorPython(QProcess &processo)
{
    processo.closeWriteChannel();
    // Five seconds to exit on its own, then killed and waited for.
    if (!processo.waitForFinished(5000)) {
        processo.kill();
        processo.waitForFinished();
    }
}

} // namespace vorna::teste
