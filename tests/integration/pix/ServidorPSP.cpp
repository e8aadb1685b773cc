#include "ServidorPSP.h"

#include "integration/pix/PixCDPSPBanco.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace vorna::integration::pix::teste {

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

void ServidorPSP::openssl(const QStringList &argumentos) const
{
    QProcess p;
    p.setWorkingDirectory(mPasta.path());
    p.start(QStringLiteral("openssl"), argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        throw std::runtime_error("openssl " + argumentos.join(' ').toStdString() + ": "
                                 + p.readAllStandardError().toStdString());
    }
}

ServidorPSP::ServidorPSP()
{
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"};
    openssl(QStringList{"req", "-x509"} + ec
            + QStringList{"-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                          "/CN=Autoridade de teste Pix"});
    openssl(QStringList{"req", "-x509"} + ec
            + QStringList{"-nodes", "-keyout", "outra-ca.key", "-out", "outra-ca.pem", "-days", "2",
                          "-subj", "/CN=Outra autoridade"});
    QFile san(mPasta.filePath(QStringLiteral("san.cnf")));
    san.open(QIODevice::WriteOnly);
    san.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    san.close();
    openssl(QStringList{"req"} + ec
            + QStringList{"-nodes", "-keyout", "servidor.key", "-out", "servidor.csr", "-subj",
                          "/CN=localhost"});
    openssl({"x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-days", "2", "-extfile", "san.cnf", "-out", "servidor.pem"});
    const QString senha = QStringLiteral("pass:") + SenhaChave;
    openssl(QStringList{"req"} + ec
            + QStringList{"-keyout", "cliente.key", "-passout", senha, "-out", "cliente.csr",
                          "-subj", "/CN=cliente-pix"});
    openssl({"x509", "-req", "-in", "cliente.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-days", "2", "-out", "cliente.pem"});
    openssl({"pkey", "-in", "cliente.key", "-passin", senha, "-out", "cliente-aberta.key"});
    openssl({"pkcs12", "-export", "-inkey", "cliente.key", "-passin", senha, "-in", "cliente.pem",
             "-out", "cliente.pfx", "-passout", senha});

    mProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcesso.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(VORNA_PIX_TESTES_DIR "/servidor_psp.py"), mPasta.path(),
                     arquivo(QStringLiteral("registro.jsonl"))});
    if (!mProcesso.waitForReadyRead(30000)) {
        throw std::runtime_error("o servidor de teste não respondeu");
    }
    const QList<QByteArray> portas = mProcesso.readLine().trimmed().split(' ');
    mPortaExigente = portas.value(1).toInt();
    mPortaOpcional = portas.value(2).toInt();
}

ServidorPSP::~ServidorPSP()
{
    mProcesso.closeWriteChannel();
    if (!mProcesso.waitForFinished(5000)) {
        mProcesso.kill();
        mProcesso.waitForFinished();
    }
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
    registros.clear();
    QStringList lista;
    QFile registro(arquivo(QStringLiteral("registro.jsonl")));
    if (!registro.open(QIODevice::ReadOnly)) {
        return lista;
    }
    registro.seek(mLidos);
    while (!registro.atEnd()) {
        const QJsonObject r = QJsonDocument::fromJson(registro.readLine()).object();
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
