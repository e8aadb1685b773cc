#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vorna::teste {

// Test certificates made with the openssl command in a folder: an authority "ca" and what it
// signs, on P-256 keys valid for two days.
class CertificadosTeste
{
public:
    explicit CertificadosTeste(QString pasta) : mPasta(std::move(pasta)) {}

    // <nome>.key and the self-signed <nome>.pem.
    void autoridade(const QString &nome, const QString &titular) const;
    // <nome>.key (open) and <nome>.pem signed by "ca", for the alternative names `nomes`
    // ("DNS:localhost,IP:127.0.0.1").
    void servidor(const QString &nome, const QString &titular, const QString &nomes) const;
    // <nome>.key encrypted with `senha` and <nome>.pem signed by "ca".
    void cliente(const QString &nome, const QString &titular, const QString &senha) const;
    // Any other openssl command, run in the folder; throws with its error output.
    void openssl(const QStringList &argumentos) const;

private:
    QString mPasta;
};

// Starts a Python test server and returns the ports its first line announces ("PORTAS P1 P2
// …"); throws when it stops or announces fewer than `portas`. Error output goes to the test's.
QList<int> iniciaServidorPython(QProcess &processo, const QStringList &argumentos, int portas);
// Closes its input, which ends the server, and kills it if it lingers.
void paraServidorPython(QProcess &processo);

} // namespace vorna::teste
