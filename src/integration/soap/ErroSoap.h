#pragma once

#include <QString>

#include <stdexcept>

namespace vorna::integration::soap {

// Every failure of the SOAP run-time: transport (connection, TLS, timeout), an HTTP status
// other than success, a SOAP fault, an answer that cannot be read, or a misuse of the
// registries. what() is the text a user reads.
class ErroSoap : public std::runtime_error
{
public:
    enum class Tipo { Transporte, Http, Falha, Resposta, Uso };

    ErroSoap(Tipo tipo, const QString &mensagem, int statusHttp = 0,
             const QString &codigoFalha = {});

    Tipo tipo() const { return mTipo; }
    QString mensagem() const { return QString::fromUtf8(what()); }
    int statusHttp() const { return mStatusHttp; } // 0 when no HTTP answer arrived
    const QString &codigoFalha() const { return mCodigoFalha; } // faultcode of a SOAP fault

private:
    Tipo mTipo;
    int mStatusHttp;
    QString mCodigoFalha;
};

} // namespace vorna::integration::soap
