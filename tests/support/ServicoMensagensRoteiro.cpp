/*
 * Records every message with its kind, in call order, in mMensagens; pergunta also takes its
 * answer from the front of the scripted mRespostas list.
 */
#include "ServicoMensagensRoteiro.h"

#include "db/Error.h"

namespace vorna::frame {

void ServicoMensagensRoteiro::aviso(const QString &texto)
{
    mMensagens.append({Tipo::Aviso, texto});
}

void ServicoMensagensRoteiro::informacao(const QString &texto)
{
    mMensagens.append({Tipo::Informacao, texto});
}

bool ServicoMensagensRoteiro::pergunta(const QString &texto)
{
    mMensagens.append({Tipo::Pergunta, texto});
    // The question is appended before this check, so a failing test still shows the unforeseen
    // question among the messages.
    if (mRespostas.isEmpty())
        throw db::Error(QStringLiteral("Pergunta fora do roteiro: ") + texto);
    return mRespostas.takeFirst();
}

void ServicoMensagensRoteiro::erro(const QString &texto)
{
    mMensagens.append({Tipo::Erro, texto});
}

} // namespace vorna::frame
