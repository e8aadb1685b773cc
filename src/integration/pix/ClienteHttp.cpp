/*
 * Performs one blocking HTTP exchange with libcurl and fills the answer fields of ClienteHttp.
 * enviar builds a fresh easy handle from the request and connection fields. Two callbacks then
 * stream the body into resposta and parse each header line into textoStatus and
 * cabecalhosResposta, and codigo is read back only after a successful perform. descomprimir stands
 * apart, decoding a body the caller has already received.
 */
#include "ClienteHttp.h"

#include <curl/curl.h>
#include <zlib.h>

#include <memory>

namespace vorna::integration::pix {

namespace {

// Let unique_ptr free the handle and header list on every return path of enviar.
struct LiberaCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct LiberaLista
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// Returning the full count tells libcurl the chunk was taken; any other value aborts the transfer
// with a write error.
size_t recebeCorpo(char *dados, size_t tamanho, size_t n, void *destino)
{
    static_cast<QByteArray *>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

size_t recebeCabecalho(char *dados, size_t tamanho, size_t n, void *destino)
{
    auto *cliente = static_cast<ClienteHttp *>(destino);
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho * n)).trimmed();
    if (linha.startsWith("HTTP/")) {
        // A new status line starts the headers of a new answer (100 Continue, proxies).
        cliente->cabecalhosResposta.clear();
        // "HTTP/1.1 404 Not Found" rejoins from the third part on into "Not Found"; with no reason
        // phrase the text stays empty.
        const QList<QByteArray> partes = linha.split(' ');
        cliente->textoStatus = QString::fromLatin1(partes.mid(2).join(' '));
    } else if (const qsizetype dp = linha.indexOf(':'); dp > 0) {
        cliente->cabecalhosResposta.append({linha.left(dp).trimmed(), linha.mid(dp + 1).trimmed()});
    }
    return tamanho * n;
}

// PEM material goes as text, anything else as DER.
const char *tipoMaterial(const QByteArray &dados)
{
    return dados.contains("-----BEGIN") ? "PEM" : "DER";
}

void blob(CURL *c, CURLoption opcao, const QByteArray &dados)
{
    // CURL_BLOB_COPY makes libcurl keep its own copy, so neither the local struct nor the array
    // need outlive the call.
    curl_blob b{const_cast<char *>(dados.constData()), size_t(dados.size()), CURL_BLOB_COPY};
    curl_easy_setopt(c, opcao, &b);
}

// Data is tested before the file in each pair. The PFX is set first, so a certificate given as
// data afterwards replaces its type and blob.
void configuraTls(CURL *c, const MaterialTls &tls)
{
    if (!tls.pfx.isEmpty() || !tls.arquivoPfx.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        if (!tls.pfx.isEmpty()) {
            blob(c, CURLOPT_SSLCERT_BLOB, tls.pfx);
        } else {
            curl_easy_setopt(c, CURLOPT_SSLCERT, tls.arquivoPfx.toLocal8Bit().constData());
        }
    }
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
    if (!tls.senha.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_KEYPASSWD, tls.senha.constData());
    }
}

} // namespace

// Returns false only when perform fails; any HTTP status, 4xx and 5xx included, counts as success
// and lands in codigo.
bool ClienteHttp::enviar(const QString &metodo, const QString &url)
{
    // A failure then reports codigo 0 and no stale headers, though resposta may keep a partial
    // body.
    limparResposta();
    std::unique_ptr<CURL, LiberaCurl> c(curl_easy_init());
    std::unique_ptr<curl_slist, LiberaLista> lista;
    // curl_slist_append takes the old head and returns the new one, so ownership passes through
    // the call.
    auto acrescenta = [&lista](const QByteArray &linha) {
        lista.reset(curl_slist_append(lista.release(), linha.constData()));
    };
    for (const QByteArray &linha : cabecalhos) {
        acrescenta(linha);
    }
    if (!tipoConteudo.isEmpty()) {
        acrescenta("Content-Type: " + tipoConteudo.toUtf8());
    }
    // libcurl would add "Expect: 100-continue" to larger bodies; the PSPs do not need it.
    acrescenta("Expect:");

    const QByteArray urlBytes = url.toUtf8();
    const QByteArray metodoBytes = metodo.toUpper().toLatin1();
    curl_easy_setopt(c.get(), CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, metodoBytes.constData());
    // NOBODY stops libcurl after the headers, since a HEAD answer has no body to wait for.
    if (metodoBytes == "HEAD") {
        curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
    } else if (!corpo.isEmpty() || metodoBytes != "GET") {
        curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, corpo.constData());
        curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    }
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, lista.get());
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, recebeCorpo);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(c.get(), CURLOPT_HEADERFUNCTION, recebeCabecalho);
    curl_easy_setopt(c.get(), CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    // VERIFYHOST 2 requires the certificate to name the URL's host.
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = arquivoCA.toLocal8Bit();
    if (!ca.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    }
    // One value caps both the whole exchange and the connection: 15000 gives each 15 s.
    if (timeOut > 0) {
        curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, long(timeOut));
        curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, long(timeOut));
    }
    const QByteArray usuarioBytes = usuario.toUtf8(), senhaBytes = senha.toUtf8();
    // The password goes only with a user name, even when it is empty.
    if (!usuarioBytes.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, usuarioBytes.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, senhaBytes.constData());
    }
    const QByteArray proxy = proxyHost.toUtf8();
    const QByteArray proxyUsr = proxyUsuario.toUtf8(), proxyPwd = proxySenha.toUtf8();
    if (!proxy.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_PROXY, proxy.constData());
        // An empty or non-numeric port gives 0, leaving the port to libcurl.
        curl_easy_setopt(c.get(), CURLOPT_PROXYPORT, proxyPorta.toLong());
        if (!proxyUsr.isEmpty()) {
            curl_easy_setopt(c.get(), CURLOPT_PROXYUSERNAME, proxyUsr.constData());
            curl_easy_setopt(c.get(), CURLOPT_PROXYPASSWORD, proxyPwd.constData());
        }
    }
    configuraTls(c.get(), tls);

    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        // The buffer's detailed message is preferred over the generic text of the code.
        erroTransporte = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
        return false;
    }
    // With a 100 Continue first, this is the final answer's code.
    long status = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
    codigo = int(status);
    return true;
}

QByteArray ClienteHttp::cabecalhoResposta(const QByteArray &nome) const
{
    // Case-insensitive and first match; only the last answer's headers are there, as each status
    // line clears the list.
    for (const auto &[chave, valor] : cabecalhosResposta) {
        if (chave.compare(nome, Qt::CaseInsensitive) == 0) {
            return valor;
        }
    }
    return {};
}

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

QByteArray descomprimir(const QByteArray &dados)
{
    // 15 + 32 detects a gzip or zlib header; -15 reads a bare deflate stream.
    for (int janela : {15 + 32, -15}) {
        z_stream z{};
        if (inflateInit2(&z, janela) != Z_OK) {
            continue;
        }
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
        z.avail_in = uInt(dados.size());
        QByteArray saida;
        char bloco[16384];
        int rc = Z_OK;
        // Inflates in 16 KB blocks until zlib reports the end or an error.
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef *>(bloco);
            z.avail_out = sizeof bloco;
            rc = inflate(&z, Z_NO_FLUSH);
            saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
            // Input used up before the end is a truncated stream, and this pass fails.
            if (rc == Z_BUF_ERROR && z.avail_in == 0) {
                break;
            }
        }
        inflateEnd(&z);
        // gzip or zlib ends on the first pass; raw deflate fails its header check there and ends
        // on the second.
        if (rc == Z_STREAM_END) {
            return saida;
        }
    }
    // An uncompressed or empty body comes back unchanged.
    return dados;
}

} // namespace vorna::integration::pix
