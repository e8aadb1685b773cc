/*
 * Sends one HTTP request through libcurl per call to enviar, using a new easy handle each time.
 * The request is taken from the ClienteHttp members: headers, body, content type, credentials,
 * proxy, CA file, TLS material and limits. The answer is written back into members:
 * recebeCabecalho fills the status text and headers, recebeCorpo fills the body up to the byte
 * limit, and enviar sets the status code or a transport error. limparResposta runs at the start of
 * every call, while limparRequisicao is left to the caller.
 */
#include "integration/http/ClienteHttp.h"

#include <curl/curl.h>

#include <memory>

namespace vorna::integration::http {

namespace {

// Deleter for the unique_ptrs, with one overload for the easy handle and one for the header list.
struct LiberaCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// The body as libcurl hands it over, already decompressed: counted against the limit here,
// so that a small compressed answer cannot grow past it in memory.
struct Recepcao
{
    // Points at the client's resposta; excedeu records that this callback, and not libcurl,
    // stopped the transfer.
    QByteArray *destino;
    qint64 limite;
    bool excedeu = false;
};

size_t recebeCorpo(char *dados, size_t tamanho, size_t n, void *contexto)
{
    auto *recepcao = static_cast<Recepcao *>(contexto);
    const qint64 bytes = qint64(tamanho * n);
    // Example: with a limit of 1000 and 900 bytes stored, a 200-byte chunk gives 1100 > 1000.
    // Returning 0 makes libcurl abort, and enviar then reports the limit instead of the write
    // error. A body of exactly the limit is accepted.
    if (recepcao->destino->size() + bytes > recepcao->limite) {
        recepcao->excedeu = true;
        return 0;
    }
    recepcao->destino->append(dados, qsizetype(bytes));
    return tamanho * n;
}

size_t recebeCabecalho(char *dados, size_t tamanho, size_t n, void *destino)
{
    auto *cliente = static_cast<ClienteHttp *>(destino);
    // trimmed drops the CR LF that ends each header line.
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho * n)).trimmed();
    if (linha.startsWith("HTTP/")) {
        // A new status line starts the headers of a new answer (100 Continue, proxies).
        cliente->cabecalhosResposta.clear();
        const QList<QByteArray> partes = linha.split(' ');
        // The status text is every word after the protocol and the code: "HTTP/1.1 404 Not Found"
        // gives "Not Found", and a status line with no reason gives an empty text.
        cliente->textoStatus = QString::fromLatin1(partes.mid(2).join(' '));
    } else if (const qsizetype dp = linha.indexOf(':'); dp > 0) {
        // Repeated headers are all kept, in the order they arrive.
        cliente->cabecalhosResposta.append({linha.left(dp).trimmed(), linha.mid(dp + 1).trimmed()});
    }
    // Returning the full size tells libcurl to go on.
    return tamanho * n;
}

// PEM material goes as text, anything else as DER.
const char *tipoMaterial(const QByteArray &dados)
{
    return dados.contains("-----BEGIN") ? "PEM" : "DER";
}

void blob(CURL *c, CURLoption opcao, const QByteArray &dados)
{
    // CURL_BLOB_COPY makes libcurl copy the bytes, so neither the QByteArray nor the local
    // curl_blob needs to outlive the setopt call.
    curl_blob b{const_cast<char *>(dados.constData()), size_t(dados.size()), CURL_BLOB_COPY};
    curl_easy_setopt(c, opcao, &b);
}

void configuraTls(CURL *c, const MaterialTls &tls)
{
    // A PFX sets the P12 type; the in-memory pfx takes precedence over the file.
    if (!tls.pfx.isEmpty() || !tls.arquivoPfx.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        if (!tls.pfx.isEmpty()) {
            blob(c, CURLOPT_SSLCERT_BLOB, tls.pfx);
        } else {
            // libcurl copies string options, so the temporary from toLocal8Bit may die after the
            // call.
            curl_easy_setopt(c, CURLOPT_SSLCERT, tls.arquivoPfx.toLocal8Bit().constData());
        }
    }
    // This runs after the PFX settings, and a later setopt replaces an earlier one. A separate
    // certificate therefore overrides the P12 type and certificate.
    if (!tls.certificado.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, tipoMaterial(tls.certificado));
        blob(c, CURLOPT_SSLCERT_BLOB, tls.certificado);
    } else if (!tls.arquivoCertificado.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERT, tls.arquivoCertificado.toLocal8Bit().constData());
    }
    if (!tls.chavePrivada.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, tipoMaterial(tls.chavePrivada));
        blob(c, CURLOPT_SSLKEY_BLOB, tls.chavePrivada);
    } else if (!tls.arquivoChavePrivada.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLKEY, tls.arquivoChavePrivada.toLocal8Bit().constData());
    }
    // Always a pass phrase, empty when none was given: without one, OpenSSL's default callback
    // would ask for it on the terminal of whatever process runs us.
    if (!tls.vazio()) {
        curl_easy_setopt(c, CURLOPT_KEYPASSWD, tls.senha.constData());
    }
}

QString mensagemDeErro(CURLcode rc, const char *detalhe, const ClienteHttp &cliente)
{
    // Uses libcurl's detail text when the error buffer holds any, and otherwise libcurl's generic
    // text for the code.
    const QString texto = QString::fromUtf8(*detalhe ? detalhe : curl_easy_strerror(rc));
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return cliente.somenteHttps
            ? QStringLiteral("Endereço recusado: só https é permitido (%1)").arg(texto)
            : QStringLiteral("Endereço recusado: só http e https são permitidos (%1)").arg(texto);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Tempo esgotado: o servidor não respondeu a tempo (%1)").arg(texto);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Certificado do servidor recusado (%1)").arg(texto);
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("Certificado ou chave privada do cliente inutilizável; uma chave "
                              "cifrada exige a senha certa (%1)")
            .arg(texto);
    case CURLE_BAD_CONTENT_ENCODING:
        return QStringLiteral("Resposta com codificação não suportada (%1)").arg(texto);
    // Both libcurl's own size limit and a stop from recebeCorpo arrive here, and both get the
    // limit message after the switch.
    case CURLE_FILESIZE_EXCEEDED:
        break;
    default:
        return texto;
    }
    return QStringLiteral("A resposta passou do limite de %1 bytes")
        .arg(cliente.limites.bytesResposta);
}

} // namespace

bool MaterialTls::vazio() const
{
    // The password is not part of this test; any one of the six certificate or key sources makes
    // the material non-empty.
    return pfx.isEmpty() && arquivoPfx.isEmpty() && certificado.isEmpty()
        && arquivoCertificado.isEmpty() && chavePrivada.isEmpty() && arquivoChavePrivada.isEmpty();
}

bool ClienteHttp::enviar(const QString &metodo, const QString &url)
{
    // A function-local static, so the global init runs once. If it fails, every later call fails
    // with the "não iniciou" message.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // Runs before anything else, so a failed call never leaves the answer of an earlier request
    // behind.
    limparResposta();
    std::unique_ptr<CURL, LiberaCurl> curl(iniciado ? curl_easy_init() : nullptr);
    if (!curl) {
        erroTransporte = QStringLiteral("libcurl não iniciou.");
        return false;
    }
    CURL *c = curl.get();
    std::unique_ptr<curl_slist, LiberaCurl> lista;
    // curl_slist_append returns the new head of the list; release and then reset keep the whole
    // list owned by the unique_ptr.
    auto acrescenta = [&lista](const QByteArray &linha) {
        lista.reset(curl_slist_append(lista.release(), linha.constData()));
    };
    for (const QByteArray &linha : std::as_const(cabecalhos)) {
        acrescenta(linha);
    }
    if (!tipoConteudo.isEmpty()) {
        acrescenta("Content-Type: " + tipoConteudo.toUtf8());
    }
    // libcurl would add "Expect: 100-continue" to larger bodies; no server here needs it.
    acrescenta("Expect:");

    const QByteArray urlBytes = url.toUtf8();
    // The method is upper-cased, so "get" is sent as "GET".
    const QByteArray metodoBytes = metodo.toUpper().toLatin1();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodoBytes.constData());
    // HEAD uses NOBODY so that libcurl does not wait for a body. GET sends a body only when corpo
    // has one. Any other method always sends corpo, even when it is empty, which gives a zero
    // length. libcurl does not copy POSTFIELDS, so corpo must not change until perform returns.
    if (metodoBytes == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (!corpo.isEmpty() || metodoBytes != "GET") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    }
    // Both the request and any redirect are limited to these schemes. Redirects are not followed,
    // so a 3xx answer comes back as it is, with its Location header.
    const char *protocolos = somenteHttps ? "https" : "http,https";
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista.get());
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, CodificacoesAceitas);
    Recepcao recepcao{&resposta, limites.bytesResposta};
    // This lets libcurl refuse early when the server announces a larger size; recebeCorpo catches
    // answers that exceed the limit without announcing it.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limites.bytesResposta));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recebeCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcao);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, recebeCabecalho);
    // The header callback receives this object, so it writes straight into textoStatus and
    // cabecalhosResposta.
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    // Stops libcurl from using signals for its timeouts, which matters when requests run on worker
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Peer and host verification are always on; arquivoCA only replaces the bundle of trusted
    // authorities.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = arquivoCA.toLocal8Bit();
    if (!ca.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    }
    // A limit of zero or less leaves libcurl's default in place, which is no total timeout.
    if (limites.tempoTotalMs > 0) {
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limites.tempoTotalMs));
    }
    if (limites.tempoConexaoMs > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limites.tempoConexaoMs));
    }
    // Both values are needed: the transfer is aborted after segundosAbaixoDoMinimo seconds below
    // bytesPorSegundoMinimo.
    if (limites.bytesPorSegundoMinimo > 0 && limites.segundosAbaixoDoMinimo > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(limites.bytesPorSegundoMinimo));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(limites.segundosAbaixoDoMinimo));
    }
    const QByteArray usuarioBytes = usuario.toUtf8(), senhaBytes = senha.toUtf8();
    // The password is sent only together with a user name; a password with an empty user is
    // ignored.
    if (!usuarioBytes.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuarioBytes.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senhaBytes.constData());
    }
    const QByteArray proxy = proxyHost.toUtf8();
    const QByteArray proxyUsr = proxyUsuario.toUtf8(), proxyPwd = proxySenha.toUtf8();
    if (!proxy.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        curl_easy_setopt(c, CURLOPT_PROXYPORT, proxyPorta.toLong());
        if (!proxyUsr.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUsr.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPwd.constData());
        }
    }
    configuraTls(c, tls);

    // libcurl writes its detail text into this buffer during perform; it stays empty when there is
    // no detail, and mensagemDeErro then falls back to the generic text.
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // Nothing of a broken answer is kept: a caller could take a part for the whole.
        resposta.clear();
        // excedeu takes precedence over rc, because libcurl reports the stop by recebeCorpo as a
        // write error.
        erroTransporte =
            mensagemDeErro(recepcao.excedeu ? CURLE_FILESIZE_EXCEEDED : rc, erro, *this);
        return false;
    }
    long status = 0;
    // Any completed exchange returns true, including 4xx and 5xx answers, so callers must check
    // codigo themselves.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    codigo = int(status);
    return true;
}

QByteArray ClienteHttp::cabecalhoResposta(const QByteArray &nome) const
{
    // Names are compared case-insensitively and the first match wins. An empty result does not
    // tell an absent header from one with an empty value.
    for (const auto &[chave, valor] : cabecalhosResposta) {
        if (chave.compare(nome, Qt::CaseInsensitive) == 0) {
            return valor;
        }
    }
    return {};
}

// Proxy, TLS material, CA file, limits and somenteHttps are not cleared, so they carry over to the
// next request.
void ClienteHttp::limparRequisicao()
{
    cabecalhos.clear();
    corpo.clear();
    tipoConteudo.clear();
    usuario.clear();
    senha.clear();
}

void ClienteHttp::limparResposta()
{
    codigo = 0;
    textoStatus.clear();
    cabecalhosResposta.clear();
    resposta.clear();
    erroTransporte.clear();
}

} // namespace vorna::integration::http
