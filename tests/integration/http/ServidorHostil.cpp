#include "ServidorHostil.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <stdexcept>

namespace vorna::integration::http::teste {

void ServidorHostil::openssl(const QStringList &argumentos) const
{
    QProcess p;
    p.setWorkingDirectory(mPasta.path());
    p.start(QStringLiteral("openssl"), argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        throw std::runtime_error("openssl " + argumentos.join(' ').toStdString() + ": "
                                 + p.readAllStandardError().toStdString());
    }
}

ServidorHostil::ServidorHostil()
{
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"};
    openssl(QStringList{"req", "-x509"} + ec
            + QStringList{"-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                          "/CN=Autoridade hostil de teste"});
    const QList<QPair<QString, QString>> servidores{
        {QStringLiteral("servidor"), QStringLiteral("DNS:localhost,IP:127.0.0.1")},
        {QStringLiteral("nome-errado"), QStringLiteral("DNS:outro.exemplo")}};
    for (const auto &[nome, nomes] : servidores) {
        QFile extensao(arquivo(nome + QStringLiteral(".ext")));
        extensao.open(QIODevice::WriteOnly);
        extensao.write("subjectAltName=" + nomes.toLatin1() + "\n");
        extensao.close();
        openssl(QStringList{"req"} + ec
                + QStringList{"-nodes", "-keyout", nome + ".key", "-out", nome + ".csr", "-subj",
                              "/CN=" + nome});
        openssl({"x509", "-req", "-in", nome + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                 "-CAcreateserial", "-days", "2", "-extfile", nome + ".ext", "-out",
                 nome + ".pem"});
    }
    const QString senha = QStringLiteral("pass:") + QString::fromLatin1(SenhaChave);
    openssl(QStringList{"req"} + ec
            + QStringList{"-keyout", "cliente.key", "-passout", senha, "-out", "cliente.csr",
                          "-subj", "/CN=cliente-hostil"});
    openssl({"x509", "-req", "-in", "cliente.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-days", "2", "-out", "cliente.pem"});
    QFile senhaArquivo(arquivo(QStringLiteral("senha-chave")));
    senhaArquivo.open(QIODevice::WriteOnly);
    senhaArquivo.write(SenhaChave + "\n");
    senhaArquivo.close();
    QDir(mPasta.path()).mkdir(QStringLiteral("corpos"));

    mProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcesso.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/http/servidor_hostil.py"),
                     mPasta.path(), arquivo(QStringLiteral("registro.jsonl"))});
    while (mProcesso.state() != QProcess::NotRunning && !mProcesso.canReadLine()) {
        mProcesso.waitForReadyRead(30000);
    }
    const QList<QByteArray> linha = mProcesso.readLine().trimmed().split(' ');
    for (const QByteArray &porta : linha.mid(1)) {
        mPortas << porta.toInt();
    }
    if (mPortas.size() != 4) {
        throw std::runtime_error("o servidor hostil não iniciou");
    }
}

ServidorHostil::~ServidorHostil()
{
    mProcesso.closeWriteChannel();
    if (!mProcesso.waitForFinished(5000)) {
        mProcesso.kill();
        mProcesso.waitForFinished();
    }
}

QString ServidorHostil::url(const QString &caso, const QString &porta) const
{
    const int indice = QStringLiteral("ABCH").indexOf(porta);
    return QStringLiteral("%1://localhost:%2/%3")
        .arg(porta == QLatin1String("H") ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(mPortas.at(indice))
        .arg(caso);
}

void ServidorHostil::defineCorpo(const QString &nome, const QByteArray &corpo) const
{
    QFile arquivoCorpo(arquivo(QStringLiteral("corpos/") + nome));
    if (!arquivoCorpo.open(QIODevice::WriteOnly) || arquivoCorpo.write(corpo) != corpo.size()) {
        throw std::runtime_error("não gravou o corpo " + nome.toStdString());
    }
}

QList<QJsonObject> ServidorHostil::requisicoes()
{
    QList<QJsonObject> lista;
    QFile registro(arquivo(QStringLiteral("registro.jsonl")));
    if (!registro.open(QIODevice::ReadOnly)) {
        return lista;
    }
    registro.seek(mLidos);
    while (!registro.atEnd()) {
        lista << QJsonDocument::fromJson(registro.readLine()).object();
    }
    mLidos = registro.pos();
    return lista;
}

bool ServidorHostil::recebeu(const QString &prefixo)
{
    const QList<QJsonObject> lista = requisicoes();
    return std::any_of(lista.begin(), lista.end(), [&prefixo](const QJsonObject &r) {
        return r.value(QStringLiteral("caminho")).toString().startsWith(prefixo);
    });
}

} // namespace vorna::integration::http::teste
