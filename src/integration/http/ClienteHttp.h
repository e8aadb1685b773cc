#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vorna::integration::http {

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

    bool vazio() const;
};

// What a server may make one exchange cost.
struct Limites
{
    qint64 bytesResposta = 32 * 1024 * 1024; // of the body after decompression
    int tempoTotalMs = 300000; // 0: no limit
    int tempoConexaoMs = 30000; // 0: libcurl's own
    // An answer slower than this for that long is given up.
    int bytesPorSegundoMinimo = 16;
    int segundosAbaixoDoMinimo = 30;
};

// The encodings the client decodes, and so the only ones it advertises.
inline constexpr char CodificacoesAceitas[] = "gzip, deflate";

// One HTTP exchange over libcurl. Server certificates and host names are always verified; an
// encrypted key without its pass phrase fails instead of prompting on a terminal. Redirects are
// never followed here: the caller decides them (see Redirecionamento.h).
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
    bool somenteHttps = true; // false lets plain http through too
    QString proxyHost;
    QString proxyPorta;
    QString proxyUsuario;
    QString proxySenha;
    Limites limites;
    MaterialTls tls;
    QString arquivoCA; // trusted authorities; empty uses the system's
    // Answer of the last exchange
    int codigo = 0;
    QString textoStatus;
    QList<QPair<QByteArray, QByteArray>> cabecalhosResposta;
    QByteArray resposta; // decompressed
    QString erroTransporte;

    // Sends; true when the exchange succeeded at transport level. An answer past the size
    // limit, a slow one, a refused address or certificate fail with erroTransporte set.
    bool enviar(const QString &metodo, const QString &url);
    QByteArray cabecalhoResposta(const QByteArray &nome) const;
    // Clears the request, keeping the connection settings.
    void limparRequisicao();
    // Clears the answer of the last exchange.
    void limparResposta();
};

} // namespace vorna::integration::http
