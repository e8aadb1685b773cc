#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vorna::integration::soap::teste {

// An answer a hostile or broken server may send to a call of the test port types, and a
// piece of the message that refuses it.
struct RespostaHostil
{
    const char *nome;
    QString porta;
    QString operacao;
    QByteArray resposta;
    QString mensagem;
};

const std::vector<RespostaHostil> &respostasHostis();

// A well-formed answer to IPedidos.EnviaPedido whose order has the situation given.
QByteArray respostaComSituacao(const QByteArray &situacao);

} // namespace vorna::integration::soap::teste
