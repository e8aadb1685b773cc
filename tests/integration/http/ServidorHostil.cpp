/*
 * Runs a Python test server inside a temporary folder, lets tests address it by port letter and
 * reads back what it received. The constructor writes into the folder everything the script is
 * given: a test authority, a server certificate for localhost, one for another host name, a client
 * certificate with an encrypted key and a file holding that key's password. Only then does it
 * launch the script with the folder and the path of a registro.jsonl log, and it keeps the ports
 * the launch returns. requisicoes() and recebeu() share one byte offset into that log, so together
 * they consume each logged request once.
 */
#include "ServidorHostil.h"

#include "CertificadosTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <stdexcept>

namespace vorna::integration::http::teste {

ServidorHostil::ServidorHostil()
{
    // Every file named below is created under mPasta, which the Python script receives as its
    // folder.
    const vorna::teste::CertificadosTeste certificados(mPasta.path());
    certificados.autoridade(QStringLiteral("ca"), QStringLiteral("Autoridade hostil de teste"));
    certificados.servidor(QStringLiteral("servidor"), QStringLiteral("servidor"),
                          QStringLiteral("DNS:localhost,IP:127.0.0.1"));
    // This certificate's only name is outro.exemplo, so a client that checks host names must
    // reject it when it connects as localhost.
    certificados.servidor(QStringLiteral("nome-errado"), QStringLiteral("nome-errado"),
                          QStringLiteral("DNS:outro.exemplo"));
    certificados.cliente(QStringLiteral("cliente"), QStringLiteral("cliente-hostil"),
                         QString::fromLatin1(SenhaChave));
    // The key password goes into its own file, followed by a newline, next to the certificates.
    QFile senhaArquivo(arquivo(QStringLiteral("senha-chave")));
    senhaArquivo.open(QIODevice::WriteOnly);
    senhaArquivo.write(SenhaChave + "\n");
    senhaArquivo.close();
    // defineCorpo() writes into corpos/ and QFile does not create missing directories, so this
    // folder must exist before any body is defined.
    QDir(mPasta.path()).mkdir(QStringLiteral("corpos"));

    // mPortas keeps the returned ports in the order A, B, C, H, which url() relies on when it
    // turns a letter into an index.
    mPortas = vorna::teste::iniciaServidorPython(
        mProcesso,
        {QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/http/servidor_hostil.py"),
         mPasta.path(), arquivo(QStringLiteral("registro.jsonl"))},
        4);
}

ServidorHostil::~ServidorHostil()
{
    // Members are destroyed in reverse order of declaration, so mPasta and its files are removed
    // only after this call has stopped the process.
    vorna::teste::paraServidorPython(mProcesso);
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
    // The name is relative to corpos/, which the server exposes as url("corpo/" + nome).
    QFile arquivoCorpo(arquivo(QStringLiteral("corpos/") + nome));
    if (!arquivoCorpo.open(QIODevice::WriteOnly) || arquivoCorpo.write(corpo) != corpo.size()) {
        throw std::runtime_error("não gravou o corpo " + nome.toStdString());
    }
}

// Each line of the log is one JSON object. A line that does not parse yields an empty object but
// still occupies a place in the list.
QList<QJsonObject> ServidorHostil::requisicoes()
{
    QList<QJsonObject> lista;
    QFile registro(arquivo(QStringLiteral("registro.jsonl")));
    // Until the server has logged anything the file may not exist; the offset then stays at its
    // old value.
    if (!registro.open(QIODevice::ReadOnly)) {
        return lista;
    }
    registro.seek(mLidos);
    while (!registro.atEnd()) {
        lista << QJsonDocument::fromJson(registro.readLine()).object();
    }
    // Saving the end position makes the next call return only lines appended after this one.
    mLidos = registro.pos();
    return lista;
}

bool ServidorHostil::recebeu(const QString &prefixo)
{
    // This goes through requisicoes(), so it also consumes the pending requests, and a later
    // requisicoes() will not return them again.
    const QList<QJsonObject> lista = requisicoes();
    return std::any_of(lista.begin(), lista.end(), [&prefixo](const QJsonObject &r) {
        return r.value(QStringLiteral("caminho")).toString().startsWith(prefixo);
    });
}

} // namespace vorna::integration::http::teste
