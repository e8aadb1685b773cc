#include "THTTPRIO.h"

#include "ErroSoap.h"
#include "Escritor.h"
#include "Leitor.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace vorna::integration::soap {

namespace {

struct LiberaCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

size_t acumula(char *dados, size_t tamanho, size_t n, void *destino)
{
    static_cast<QByteArray *>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 500 Internal Server Error").
size_t cabecalho(char *dados, size_t tamanho, size_t n, void *destino)
{
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho * n)).trimmed();
    if (linha.startsWith("HTTP/"))
        *static_cast<QString *>(destino) = QString::fromLatin1(linha).section(u' ', 2);
    return tamanho * n;
}

void avisa(const QStringList &avisos)
{
    for (const QString &aviso : avisos)
        qCWarning(avisosSoap).noquote() << aviso;
}

// The address as a user may read it: no user name or password.
QString enderecoVisivel(const QString &url)
{
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

THTTPRIO::THTTPRIO(QString url, ConfiguracaoHttp configuracao)
    : mUrl(std::move(url)), mConfiguracao(std::move(configuracao))
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!iniciado)
        throw ErroSoap(ErroSoap::Tipo::Transporte, QStringLiteral("libcurl não iniciou."));
}

void THTTPRIO::invoca(std::type_index tipo, const Chamada &chamada)
{
    const InfoPorta *porta = InvRegistry().busca(tipo);
    if (!porta)
        throw ErroSoap(
            ErroSoap::Tipo::Uso,
            QStringLiteral("Interface %1 não registrada.").arg(QString::fromLatin1(tipo.name())));
    invoca(*porta, chamada);
}

void THTTPRIO::invoca(const InfoPorta &porta, const Chamada &chamada)
{
    const InfoOperacao *operacao = porta.operacao(chamada.operacao());
    if (!operacao)
        throw ErroSoap(
            ErroSoap::Tipo::Uso,
            QStringLiteral("Operação %1 não existe em %2.").arg(chamada.operacao(), porta.nome));
    if (operacao->retorno && chamada.retorno().tipo != operacao->retorno)
        throw ErroSoap(ErroSoap::Tipo::Uso,
                       QStringLiteral("Resultado de %1 com tipo diferente do registrado.")
                           .arg(operacao->nome));
    mTroca = Troca();
    if (porta.estilo == Estilo::HttpGet || porta.estilo == Estilo::HttpPost) {
        // ASMX plain bindings: the operation is the last segment of the address.
        mTroca.requisicao = montaFormulario(*operacao, chamada.argumentos());
        QByteArray url = mUrl.toUtf8();
        if (!url.endsWith('/'))
            url += '/';
        url += QUrl::toPercentEncoding(operacao->nome);
        if (porta.estilo == Estilo::HttpGet) {
            confereStatus(transfere(url + '?' + mTroca.requisicao, nullptr, {}));
        } else {
            confereStatus(transfere(url, &mTroca.requisicao,
                                    {"Content-Type: application/x-www-form-urlencoded"}));
        }
        avisa(leDocumento(*operacao, mTroca.resposta, chamada));
        return;
    }
    mTroca.requisicao = montaRequisicao(porta, *operacao, chamada.argumentos());
    const QString motivo =
        transfere(mUrl.toUtf8(), &mTroca.requisicao,
                  {"Content-Type: " + tipoConteudo(porta),
                   "SOAPAction: \"" + porta.acaoSoapDe(operacao->nome).toUtf8() + '"'});
    if (mTroca.statusHttp < 200 || mTroca.statusHttp >= 300) {
        if (auto falha = falhaDe(mTroca.resposta, mTroca.statusHttp))
            throw *falha;
    }
    confereStatus(motivo);
    avisa(leResposta(porta, *operacao, mTroca.resposta, chamada));
}

void THTTPRIO::confereStatus(const QString &motivo) const
{
    if (mTroca.statusHttp >= 200 && mTroca.statusHttp < 300)
        return;
    throw ErroSoap(ErroSoap::Tipo::Http,
                   QStringLiteral("Erro HTTP %1 (%2) de %3.")
                       .arg(mTroca.statusHttp)
                       .arg(motivo.isEmpty() ? QStringLiteral("sem descrição") : motivo,
                            enderecoVisivel(mUrl)),
                   mTroca.statusHttp);
}

QString THTTPRIO::transfere(const QByteArray &url, const QByteArray *corpo,
                            const QList<QByteArray> &cabecalhos)
{
    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl)
        throw ErroSoap(ErroSoap::Tipo::Transporte, QStringLiteral("libcurl não iniciou."));
    std::unique_ptr<curl_slist, LiberaCurl> lista;
    for (const QByteArray &linha : cabecalhos + QList<QByteArray>{"Expect:"})
        lista.reset(curl_slist_append(lista.release(), linha.constData()));

    QString motivo;
    char erro[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (corpo) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo->size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista.get());
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, ""); // gzip and deflate, decoded by libcurl
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(mConfiguracao.tempoLimiteSegundos));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(mConfiguracao.tempoConexaoSegundos));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = mConfiguracao.arquivoCa.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &acumula);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &mTroca.resposta);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &cabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &motivo);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode resultado = curl_easy_perform(c);
    if (resultado != CURLE_OK)
        throw ErroSoap(ErroSoap::Tipo::Transporte,
                       QStringLiteral("Falha na comunicação com %1: %2")
                           .arg(enderecoVisivel(mUrl),
                                QString::fromUtf8(*erro ? erro : curl_easy_strerror(resultado))));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    mTroca.statusHttp = int(status);
    return motivo;
}

} // namespace vorna::integration::soap
