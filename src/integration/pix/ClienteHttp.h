#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vorna::integration::pix {

// Client certificate material for one exchange: data wins over a file.
struct MaterialTls
{
    QByteArray pfx;
    QString arquivoPfx;
    QByteArray certificado; // PEM or DER
    QString arquivoCertificado;
    QByteArray chavePrivada; // PEM or DER
    QString arquivoChavePrivada;
    QByteArray senha; // of the PFX or of the private key
};

// One HTTP exchange over libcurl. Redirects and decompression are left to the caller, which
// decides them as the Pix client must; server certificates are always verified.
class ClienteHttp
{
public:
    // Request
    QList<QByteArray> cabecalhos; // "Name: value"
    QByteArray corpo;
    QString tipoConteudo;
    QString usuario;
    QString senha;
    // Connection
    QString proxyHost;
    QString proxyPorta;
    QString proxyUsuario;
    QString proxySenha;
    int timeOut = 0; // milliseconds; 0 keeps libcurl's own
    MaterialTls tls;
    QString arquivoCA; // trusted authorities; empty uses the system's
    // Answer of the last exchange
    int codigo = 0;
    QString textoStatus;
    QList<QPair<QByteArray, QByteArray>> cabecalhosResposta;
    QByteArray resposta;
    QString erroTransporte;

    // Sends; true when the exchange succeeded at transport level.
    bool enviar(const QString &metodo, const QString &url);
    QByteArray cabecalhoResposta(const QByteArray &nome) const;
    // Clears the request, keeping the connection settings.
    void limparRequisicao();
    // Clears the answer of the last exchange.
    void limparResposta();
};

// Body of a gzip, zlib ("deflate" as most servers send it) or raw deflate answer.
QByteArray descomprimir(const QByteArray &dados);

} // namespace vorna::integration::pix
