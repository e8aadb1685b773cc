#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

namespace vorna::test {

// One run of a built command-line tool.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erro;
    std::string descreve() const;
};

// The built binary of "vorna-importa", "vorna-pix" or "vorna-soap".
QString binario(const QString &ferramenta);

Execucao executa(const QString &programa, const QStringList &argumentos,
                 const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment());

} // namespace vorna::test
