#pragma once

#include "integration/soap/Chamada.h"
#include "integration/soap/Registro.h"

#include "integration/http/ClienteHttp.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <typeindex>

namespace vorna::integration::soap {

// HTTP settings of a proxy. TLS peers are always verified; a private CA is trusted by naming
// its PEM file. Redirects are never followed.
struct ConfiguracaoHttp
{
    QString arquivoCa; // extra trusted CA certificates (PEM); empty: the system's store
    int tempoLimiteSegundos = 60; // whole request
    int tempoConexaoSegundos = 15;
    qint64 bytesResposta = http::Limites().bytesResposta; // after decompression
};

// What went over the wire in one call, for tools that show it.
struct Troca
{
    QByteArray requisicao;
    QByteArray resposta;
    int statusHttp = 0;
};

// The SOAP 1.1 proxy of a registered port type over HTTP(S): builds the request envelope from
// the registries, POSTs it with the SOAPAction header from the template, and reads the answer
// into the call's result and output parameters. Failures raise ErroSoap: transport and HTTP
// errors and SOAP faults, each with its text. One thread at a time.
class THTTPRIO
{
public:
    explicit THTTPRIO(QString url, ConfiguracaoHttp configuracao = {});

    const QString &url() const { return mUrl; }
    ConfiguracaoHttp &configuracao() { return mConfiguracao; }

    template <class I>
    void invoca(const Chamada &chamada)
    {
        invoca(typeid(I), chamada);
    }
    void invoca(std::type_index porta, const Chamada &chamada);
    void invoca(const InfoPorta &porta, const Chamada &chamada);

    // The exchange of the last call (also after a failure that got an answer).
    const Troca &ultimaTroca() const { return mTroca; }

private:
    // One HTTP exchange into mTroca (GET when `corpo` is null); the reason phrase of the
    // status comes back. Transport failures raise.
    QString transfere(const QByteArray &url, const QByteArray *corpo,
                      const QList<QByteArray> &cabecalhos);
    void confereStatus(const QString &motivo) const;

    QString mUrl;
    ConfiguracaoHttp mConfiguracao;
    Troca mTroca;
};

} // namespace vorna::integration::soap
