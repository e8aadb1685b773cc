/*
 * Exceptions of the Pix client: a base that keeps the user's message as a QString beside the
 * std::runtime_error text, and two subclasses that differ only in the name nomeClasse reports, so
 * one handler for EPixException or std::exception catches all three.
 */
#pragma once

#include <QString>

#include <stdexcept>

namespace vorna::integration::pix {

// Every failure of the Pix client carries the Portuguese text a user reads.
class EPixException : public std::runtime_error
{
public:
    // what() gives the same message converted to UTF-8, so its accents survive.
    explicit EPixException(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mMensagem(mensagem)
    {
    }
    QString mensagem() const { return mMensagem; }
    virtual QString nomeClasse() const { return QStringLiteral("EPixException"); }

private:
    QString mMensagem;
};

class EPixHttpException : public EPixException
{
public:
    using EPixException::EPixException;
    QString nomeClasse() const override { return QStringLiteral("EPixHttpException"); }
};

class EPSPException : public EPixException
{
public:
    using EPixException::EPixException;
    QString nomeClasse() const override { return QStringLiteral("EPSPException"); }
};

inline QString msgComponenteNaoAtribuido()
{
    return QStringLiteral("Componente PSP não atribuido");
}

} // namespace vorna::integration::pix
