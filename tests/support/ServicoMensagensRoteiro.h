#pragma once

#include "frame/ServicoMensagens.h"

#include <QList>
#include <QString>

namespace vorna::frame {

// Keeps every message and answers questions from a script, in order. A question the script
// does not foresee throws vorna::db::Error, so an unexpected dialog fails the caller's test.
class ServicoMensagensRoteiro final : public ServicoMensagens
{
public:
    enum class Tipo { Aviso, Informacao, Pergunta, Erro };
    struct Mensagem
    {
        Tipo tipo;
        QString texto;
        bool operator==(const Mensagem &) const = default;
    };

    explicit ServicoMensagensRoteiro(QList<bool> respostas = {}) : mRespostas(std::move(respostas))
    {
    }

    void aviso(const QString &texto) override;
    void informacao(const QString &texto) override;
    bool pergunta(const QString &texto) override;
    void erro(const QString &texto) override;

    const QList<Mensagem> &mensagens() const { return mMensagens; }
    qsizetype respostasRestantes() const { return mRespostas.size(); }

private:
    QList<Mensagem> mMensagens;
    QList<bool> mRespostas;
};

} // namespace vorna::frame
