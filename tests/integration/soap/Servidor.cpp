#include "Servidor.h"

#include "ContratosTeste.h"

#include "integration/soap/Wsdl.h"

#include <QFile>

#include <stdexcept>

namespace vorna::integration::soap::teste {

Servidor::Servidor(const QStringList &opcoes)
{
    registraTeste();
    for (const QString &nome : {u"IPedidos"_qs, u"ITransacao"_qs}) {
        QFile arquivo(mPasta.filePath(nome + u".wsdl"_qs));
        if (!arquivo.open(QIODevice::WriteOnly))
            throw std::runtime_error("não gravou o WSDL");
        arquivo.write(escreveWsdl(*InvRegistry().busca(nome)));
    }
    // Only standard error is forwarded, so standard output stays readable for the port line.
    mProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcesso.start(
        u"/usr/bin/python3"_qs,
        QStringList{QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/soap/servidor_soap.py"),
                    mPasta.path()}
            + opcoes);
    // The loop waits until a whole line is ready or the process has stopped. Each wait lasts at
    // most 30 seconds.
    while (mProcesso.state() != QProcess::NotRunning && !mProcesso.canReadLine())
        mProcesso.waitForReadyRead(30000);
    // If the process died or printed no number, toInt gives 0, which leads to the throw below.
    mPorta = mProcesso.readLine().trimmed().toInt();
    if (!mPorta)
        throw std::runtime_error("o servidor de teste não iniciou");
}

Servidor::~Servidor()
{
    // mPasta is declared before mProcesso, so it is destroyed after this body runs. The wait
    // therefore ends the server before its WSDL folder is removed.
    mProcesso.kill();
    mProcesso.waitForFinished();
}

QString Servidor::url(const QString &caminho, const QString &esquema) const
{
    return QStringLiteral("%1://127.0.0.1:%2/%3").arg(esquema).arg(mPorta).arg(caminho);
}

} // namespace vorna::integration::soap::teste
