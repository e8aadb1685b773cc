#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vorna::integration::soap::teste {

// servidor_soap.py on a loopback port, serving from the WSDL files our writer makes of the
// test port types; stopped when destroyed.
class Servidor
{
public:
    explicit Servidor(const QStringList &opcoes = {});
    ~Servidor();

    QString url(const QString &caminho, const QString &esquema = QStringLiteral("http")) const;
    const QTemporaryDir &pasta() const { return mPasta; }

private:
    QTemporaryDir mPasta;
    QProcess mProcesso;
    int mPorta = 0;
};

} // namespace vorna::integration::soap::teste
