/*
 * Carries every Pix request of a PSP from preparation to answer, and keeps secrets out of its log.
 * A call runs PrepararHTTP for the link check, authentication and clearing, then AcessarEndPoint.
 * AcessarEndPoint adds the bearer token and builds the URL from the environment base and the path
 * and query lists, then hands off to TransmitirHttp. That loop redoes the proxy, timeout and
 * header setup on every pass, follows same-origin redirects and runs the caller's hooks.
 * RegistrarLog drops lines when no TPixCDLoc is linked or its level is lower, and masks every form
 * of each secret from segredos(). TratarRetornoComErro turns PSP errors into a TPixProblema, and a
 * 401 there forces a new authentication.
 */
#include "integration/pix/PixCDPSP.h"

#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/RespostaJson.h"

#include "integration/http/Redirecionamento.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace vorna::integration::pix {

namespace {

const QString Mascara = QStringLiteral("********");

// A secret as a log line may carry it: as it is, form- or URL-encoded, escaped inside a JSON
// string (quotes, backslashes, non-ASCII characters).
QStringList formasDoSegredo(const QString &segredo)
{
    const nlohmann::json texto = segredo.toStdString();
    const std::string comoJson = texto.dump();
    const std::string comoJsonAscii = texto.dump(-1, ' ', true);
    return {segredo, QString::fromLatin1(QUrl::toPercentEncoding(segredo)),
            QString::fromStdString(comoJson.substr(1, comoJson.size() - 2)),
            QString::fromStdString(comoJsonAscii.substr(1, comoJsonAscii.size() - 2))};
}

QString mascararSegredos(QString linha, const QStringList &segredos)
{
    // Empty secrets, such as a token not yet received, are skipped. An ASCII secret with nothing
    // to escape yields the same text four times, which removeDuplicates collapses.
    QStringList formas;
    for (const QString &segredo : segredos) {
        if (!segredo.isEmpty()) {
            formas << formasDoSegredo(segredo);
        }
    }
    formas.removeDuplicates();
    // Longer forms first, so that no part of one is left beside the mask of another.
    std::sort(formas.begin(), formas.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &forma : std::as_const(formas)) {
        linha.replace(forma, Mascara);
    }
    // Bearer values the client does not hold (a temporary token of a certificate request).
    static const QRegularExpression portador(
        QStringLiteral("(Authorization:\\s*Bearer)\\s*[^\\s\"]*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tokenSandbox(QStringLiteral("(x-sandbox-token:)\\s*[^\\s\"]*"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // The captured header name is kept and only its value is replaced, giving
    // "Authorization:Bearer ********".
    linha.replace(portador, QStringLiteral("\\1 ") + Mascara);
    linha.replace(tokenSandbox, QStringLiteral("\\1 ") + Mascara);
    return linha;
}

bool ehRedirecionamento(int codigo)
{
    // Only these codes are followed by TransmitirHttp; any other code ends its loop.
    return codigo == 301 || codigo == 302 || codigo == 303 || codigo == 307;
}

bool comprimido(const QByteArray &codificacao)
{
    // Substring test, case-insensitive; used only to log that the body was compressed.
    const QByteArray c = codificacao.toLower();
    return c.contains("gzip") || c.contains("compress") || c.contains("deflate");
}

} // namespace

QString semBarrasFinais(QString texto)
{
    while (texto.endsWith(QLatin1Char('/'))) {
        texto.chop(1);
    }
    return texto;
}

// ("AcessarEndPoint", {"GET", "/cob"}) gives "AcessarEndPoint( GET, /cob )".
QString textoChamada(const QString &nome, const QStringList &argumentos)
{
    return nome + QStringLiteral("( ") + argumentos.join(QStringLiteral(", "))
        + QStringLiteral(" )");
}

// The three endpoint objects are created once per PSP and keep this pointer for their requests.
TPixCDPSP::TPixCDPSP(const QString &nomeClasse)
    : mNomeClasse(nomeClasse),
      mEpLoc(std::make_unique<TPixEndPointLoc>(this)),
      mEpCob(std::make_unique<TPixEndPointCob>(this)),
      mEpCobV(std::make_unique<TPixEndPointCobV>(this))
{
}

TPixCDPSP::~TPixCDPSP()
{
    // Lets the loc log the removal and drop its pointer before this object is gone.
    if (mPixCD) {
        mPixCD->aoDestruirPSP();
    }
}

// The link is always changed through TPixCDLoc::setPSP, so both sides are updated in one place; a
// null pointer unlinks the current loc.
void TPixCDPSP::setPixCD(TPixCDLoc *pixCD)
{
    if (pixCD) {
        pixCD->setPSP(this);
    } else if (mPixCD) {
        mPixCD->setPSP(nullptr);
    }
}

void TPixCDPSP::setChavePIX(const QString &chave)
{
    if (chave == mChavePIX) {
        return;
    }
    // The key is stored normalized with its type. An empty key is accepted and clears it, while an
    // invalid one raises with the text as given and keeps the previous key.
    const QString limpa = normalizaChavePix(chave);
    const TPixTipoChave tipo = tipoDaChave(limpa);
    if (!limpa.isEmpty() && tipo == TPixTipoChave::tchNenhuma) {
        throw EPixException(QStringLiteral("Chave Inválida: %1").arg(chave));
    }
    mChavePIX = limpa;
    mTipoChave = tipo;
}

QStringList TPixCDPSP::segredos() const
{
    // Proxy password is included only while linked, since it lives in the loc.
    QStringList lista{mToken, mRefreshToken};
    lista << mSegredosDasRespostas;
    if (mPixCD) {
        lista << mPixCD->Proxy.Pass;
    }
    return lista;
}

// Tokens seen in any response are kept without duplicates and are never removed here, so they stay
// masked even after mToken is replaced.
void TPixCDPSP::guardarSegredosDaResposta(const QByteArray &resposta)
{
    try {
        const nlohmann::json j = lerRespostaJson(resposta);
        for (const char *campo : {"access_token", "refresh_token"}) {
            const QString valor = textoJson(j, campo);
            if (!valor.isEmpty() && !mSegredosDasRespostas.contains(valor)) {
                mSegredosDasRespostas << valor;
            }
        }
    } catch (const EPixException &) {
        // Too deep or of the wrong kind: no token can be read from it either.
    }
}

bool TPixCDPSP::nivelAtivo(quint8 nivel) const
{
    // With no loc linked nothing is logged at any level.
    return mPixCD && mPixCD->NivelLog >= nivel;
}

void TPixCDPSP::RegistrarLog(const QString &linha, quint8 nivel)
{
    if (nivelAtivo(nivel)) {
        // Masking runs only for lines that will be forwarded, and uses segredos() at that moment,
        // so overrides add their secrets.
        mPixCD->RegistrarLog(mascararSegredos(linha, segredos()), nivel);
    }
}

void TPixCDPSP::exigirPixCD() const
{
    if (!mPixCD) {
        throw EPixException(msgComponenteNaoAtribuido());
    }
}

void TPixCDPSP::exigirTransporte(bool ok, const QString &metodo, const QString &url)
{
    if (!ok) {
        lancar<EPixHttpException>(QStringLiteral("Erro de comunicação: %1, Metodo: %2, URL: %3")
                                      .arg(mHttp.erroTransporte, metodo, url));
    }
}

QString TPixCDPSP::ObterURLAmbiente(TPixCDAmbienteLoc)
{
    // Raises for every environment, naming the class so the message shows which PSP gives no base
    // address; CalcularURLEndPoint needs a real one.
    throw EPixHttpException(QStringLiteral("Método %1 não implementado na Classe %2")
                                .arg(QStringLiteral("ObterURLAmbiente"), nomeClasse()));
}

void TPixCDPSP::ConfigurarHTTP()
{
    RegistrarLog(QStringLiteral("ConfigurarHTTP"), 3);
    // Runs on each pass of the TransmitirHttp loop, so proxy and timeout are read again from the
    // loc for every redirect.
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy()
{
    RegistrarLog(QStringLiteral("ConfigurarProxy"), 4);
    // mPixCD is not checked here; TransmitirHttp calls exigirPixCD before this runs.
    mHttp.proxyHost = mPixCD->Proxy.Host;
    mHttp.proxyPorta = mPixCD->Proxy.Port;
    mHttp.proxyUsuario = mPixCD->Proxy.User;
    mHttp.proxySenha = mPixCD->Proxy.Pass;
}

void TPixCDPSP::ConfigurarTimeOut()
{
    if (mPixCD->TimeOut == 0) {
        return;
    }
    RegistrarLog(QStringLiteral("ConfigurarTimeOut( %1 )").arg(mPixCD->TimeOut), 4);
    // One value bounds both the whole transfer and the connection phase: a TimeOut of 90000 gives
    // 90 seconds each.
    mHttp.limites.tempoTotalMs = mPixCD->TimeOut;
    mHttp.limites.tempoConexaoMs = mPixCD->TimeOut;
}

void TPixCDPSP::ConfigurarHeaders(const QString &metodo, const QString &url)
{
    RegistrarLog(textoChamada(QStringLiteral("ConfigurarHeaders"), {metodo, url}), 3);
    // TransmitirHttp restores the saved header list before each redirect pass, so this header is
    // present once per request, not once per pass.
    mHttp.cabecalhos.append(QByteArray("Accept-Encoding: ") + http::CodificacoesAceitas);
    // TLS material is reset so nothing from the previous request carries over; overrides fill it
    // after this call.
    mHttp.tls = {};
    mHttp.arquivoCA = ArquivoCertificadosConfiaveis;
}

void TPixCDPSP::ConfigurarAutenticacao(const QString &metodo, const QString &endpoint)
{
    RegistrarLog(textoChamada(QStringLiteral("ConfigurarAutenticacao"), {metodo, endpoint}), 3);
    if (!mToken.isEmpty()) {
        // Prepended, and added before TransmitirHttp saves the header list, so the token also goes
        // to every followed redirect.
        mHttp.cabecalhos.prepend("Authorization:Bearer " + mToken.toUtf8());
    }
}

void TPixCDPSP::LimparHTTP()
{
    RegistrarLog(QStringLiteral("LimparHTTP"), 3);
    mHttp.limparRequisicao();
    mHttp.limparResposta();
    // Path parameters are cleared too, so the previous call's values never reach the next URL.
    mURLPathParams.clear();
    mURLQueryParams.clear();
}

void TPixCDPSP::PrepararHTTP()
{
    RegistrarLog(QStringLiteral("PrepararHTTP"), 3);
    exigirPixCD();
    // Authentication comes before clearing, so whatever it leaves in the HTTP client is gone
    // before the caller builds its request.
    VerificarAutenticacao();
    LimparHTTP();
}

void TPixCDPSP::PrepararCorpo(const QString &, const QString &, QString &) {}

void TPixCDPSP::Clear()
{
    mHttp.limparRequisicao();
    mHttp.limparResposta();
    mURLQueryParams.clear();
    mEpLoc->Clear();
    mEpCob->Clear();
    mEpCobV->Clear();
}

void TPixCDPSP::Autenticar()
{
    // The base class needs no request; it only marks the session as authenticated.
    mAutenticado = true;
}

bool TPixCDPSP::autenticacaoManual()
{
    // The handler may supply a token itself. Both a non-empty token and a valid expiry are needed,
    // or the normal Autenticar path runs. OnDepoisAutenticar is not called on this path.
    if (!OnAntesAutenticar) {
        return false;
    }
    QString token;
    QDateTime validade;
    OnAntesAutenticar(token, validade);
    if (token.isEmpty() || !validade.isValid()) {
        return false;
    }
    mToken = token;
    mValidadeToken = validade;
    mAutenticado = true;
    RegistrarLog(QStringLiteral("Efetuada autenticação manual: ")
                     + validade.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 2);
    return true;
}

void TPixCDPSP::VerificarAutenticacao()
{
    // Authentication runs at most once until mAutenticado is cleared by a credential change or a
    // 401, and the expiry is still checked after a fresh login.
    if (!mAutenticado && !autenticacaoManual()) {
        RegistrarLog(QStringLiteral("Autenticar"), 3);
        Autenticar();
        if (OnDepoisAutenticar) {
            OnDepoisAutenticar(mToken, mValidadeToken);
        }
    }
    VerificarValidadeToken();
}

void TPixCDPSP::VerificarValidadeToken()
{
    // An invalid expiry means none was given, so the token is never renewed on time.
    if (mValidadeToken.isValid() && QDateTime::currentDateTime() > mValidadeToken) {
        RegistrarLog(QStringLiteral("RenovarToken"), 3);
        RenovarToken();
    }
}

void TPixCDPSP::RenovarToken()
{
    Autenticar();
    if (OnDepoisAutenticar) {
        OnDepoisAutenticar(mToken, mValidadeToken);
    }
}

QString TPixCDPSP::CalcularCaminhoEndPoint(const QString &, const QString &endpoint)
{
    return endpoint.trimmed();
}

QString TPixCDPSP::CalcularURLEndPoint(const QString &metodo, const QString &endpoint)
{
    const QString caminho = CalcularCaminhoEndPoint(metodo, endpoint);
    QString url = semBarrasFinais(ObterURLAmbiente(mPixCD->Ambiente)) + caminho;
    // These let the PSP class fill the path and query lists for this call; they must run before
    // the lists are read below.
    PrepararParametrosCaminho(metodo, endpoint);
    PrepararParametrosConsulta(metodo, endpoint);
    for (const QString &parametro : std::as_const(mURLPathParams)) {
        const QString p = semBarrasFinais(QString::fromLatin1(QUrl::toPercentEncoding(parametro)));
        if (!url.endsWith(QLatin1Char('/'))) {
            url += QLatin1Char('/');
        }
        url += p;
    }
    if (!mURLQueryParams.isEmpty()) {
        url += QLatin1Char('?') + mURLQueryParams.AsURL();
    }
    RegistrarLog(QStringLiteral("  URL: ") + url, 4);
    return url;
}

bool TPixCDPSP::AcessarEndPoint(const QString &metodo, const QString &endpoint,
                                QByteArray &resposta, int &codigo)
{
    resposta.clear();
    RegistrarLog(textoChamada(QStringLiteral("AcessarEndPoint"), {metodo, endpoint}), 2);
    ConfigurarAutenticacao(metodo, endpoint);
    QString url = CalcularURLEndPoint(metodo, endpoint);
    QString metodoAtual = metodo;
    // The hook may change the URL and the method; changes are logged, and the altered values are
    // what get sent.
    if (QuandoAcessarEndPoint) {
        const QString urlAntes = url, metodoAntes = metodoAtual;
        QuandoAcessarEndPoint(endpoint, url, metodoAtual);
        if (url != urlAntes) {
            RegistrarLog(QStringLiteral("  URL alterada para: ") + url, 3);
        }
        if (metodoAtual != metodoAntes) {
            RegistrarLog(QStringLiteral("  Método alterado para: ") + metodoAtual, 3);
        }
    }
    const bool ok = TransmitirHttp(metodoAtual, url, resposta, codigo);
    // A transport failure is reported before the response hook runs.
    exigirTransporte(ok, metodoAtual, url);
    if (QuandoReceberRespostaEndPoint) {
        const int codigoAntes = codigo;
        const QByteArray respostaAntes = resposta;
        // The hook may replace the status and body the caller sees; the original body is logged at
        // level 4.
        QuandoReceberRespostaEndPoint(endpoint, url, metodoAtual, codigo, resposta);
        if (codigo != codigoAntes || resposta != respostaAntes) {
            RegistrarLog(QStringLiteral("  ResultCode alterado para: %1").arg(codigo), 3);
            RegistrarLog(
                QStringLiteral("  RespostaHttp anterior: ") + QString::fromUtf8(respostaAntes), 4);
        }
    }
    RegistrarLog(QStringLiteral("  ResultCode:%1").arg(codigo), 2);
    RegistrarLog(QStringLiteral("  RespostaHttp: ") + QString::fromUtf8(resposta), 3);
    return ok;
}

void TPixCDPSP::registrarCabecalhos(quint8 nivel)
{
    // Skips building the header text when the line would be dropped anyway.
    if (!nivelAtivo(nivel)) {
        return;
    }
    QStringList linhas;
    for (const QByteArray &c : std::as_const(mHttp.cabecalhos)) {
        linhas << QString::fromUtf8(c);
    }
    RegistrarLog(QStringLiteral("  Req.Headers:\n") + linhas.join(QLatin1Char('\n')), nivel);
}

bool TPixCDPSP::TransmitirHttp(const QString &metodo, const QString &url, QByteArray &resposta,
                               int &codigo)
{
    exigirPixCD();
    RegistrarLog(textoChamada(QStringLiteral("TransmitirHttp"), {metodo, url}), 2);
    // The client secret, the tokens and the client certificate go nowhere in clear text.
    if (QUrl(url).scheme() != QLatin1String("https")) {
        lancar<EPixHttpException>(
            QStringLiteral("Endereço recusado: o PSP só é acessado por https (%1)")
                .arg(http::enderecoVisivel(url)));
    }
    // The request as built by the caller is saved here, so each redirect pass starts again from
    // these values.
    const QList<QByteArray> cabecalhosSalvos = mHttp.cabecalhos;
    const QByteArray corpoSalvo = mHttp.corpo;
    const QString tipoSalvo = mHttp.tipoConteudo;
    QString urlAtual = url, metodoAtual = metodo;
    int redirecionamentos = 0;
    bool ok = false;
    for (;;) {
        ConfigurarHTTP();
        ConfigurarHeaders(metodoAtual, urlAtual);
        // The hook may rewrite the body just before sending; only the body can be changed here.
        if (QuandoTransmitirHttp) {
            QByteArray corpo = mHttp.corpo;
            QuandoTransmitirHttp(urlAtual, metodoAtual, corpo);
            if (corpo != mHttp.corpo) {
                mHttp.corpo = corpo;
            }
        }
        registrarCabecalhos(3);
        RegistrarLog(QStringLiteral("  Req.Body: ") + QString::fromUtf8(mHttp.corpo), 3);
        const MaterialTls &tls = mHttp.tls;
        RegistrarLog(QStringLiteral("  Certificado: %1, Chave: %2, PFX: %3")
                         .arg(tls.arquivoCertificado, tls.arquivoChavePrivada, tls.arquivoPfx),
                     4);
        ok = mHttp.enviar(metodoAtual, urlAtual);
        codigo = mHttp.codigo;
        RegistrarLog(QStringLiteral("  ResultCode: %1 - %2").arg(codigo).arg(mHttp.textoStatus), 2);
        RegistrarLog(QStringLiteral("  Erro socket: ") + mHttp.erroTransporte, 4);
        if (nivelAtivo(4)) {
            QStringList linhas;
            for (const auto &[nome, valor] : std::as_const(mHttp.cabecalhosResposta)) {
                linhas << QString::fromUtf8(nome + ": " + valor);
            }
            RegistrarLog(QStringLiteral("  Resp.Headers:\n") + linhas.join(QLatin1Char('\n')), 4);
        }
        // The count is checked before it is raised, so up to 11 redirects are followed and a
        // twelfth redirect response is returned as is.
        if (!ok || redirecionamentos > 10 || !ehRedirecionamento(codigo)) {
            break;
        }
        ++redirecionamentos;
        RegistrarLog(QStringLiteral("  Redirect: %1").arg(redirecionamentos), 3);
        QString location = QString::fromUtf8(mHttp.cabecalhoResposta("Location"));
        // Parameters after ';' are cut off; with no ';' indexOf gives -1 and left keeps the whole
        // value.
        location = location.left(location.indexOf(QLatin1Char(';'))).trimmed();
        urlAtual = destinoPermitido(urlAtual, location);
        mHttp.limparRequisicao();
        mHttp.cabecalhos = cabecalhosSalvos;
        mHttp.corpo = corpoSalvo;
        mHttp.tipoConteudo = tipoSalvo;
        // 303 always becomes GET, and so does POST on 301 or 302, dropping body and content type;
        // 307 keeps both method and body.
        if (codigo == 303
            || ((codigo == 301 || codigo == 302)
                && metodoAtual.toUpper() == QLatin1String("POST"))) {
            metodoAtual = QStringLiteral("GET");
            mHttp.corpo.clear();
            mHttp.tipoConteudo.clear();
        }
    }
    // The HTTP client decompresses while it reads, within its size limit.
    if (comprimido(mHttp.cabecalhoResposta("Content-Encoding"))) {
        RegistrarLog(QStringLiteral("    Decompress Content"), 3);
    }
    resposta = mHttp.resposta;
    // Tokens are stored before the body is logged, so a token in this response is already masked
    // in its own log line.
    guardarSegredosDaResposta(resposta);
    RegistrarLog(QStringLiteral("Resp.Body:") + QString::fromUtf8(resposta), 3);
    if (QuandoReceberRespostaHttp) {
        const int codigoAntes = codigo;
        const QByteArray respostaAntes = resposta;
        QuandoReceberRespostaHttp(urlAtual, metodoAtual, codigo, resposta);
        if (codigo != codigoAntes || resposta != respostaAntes) {
            RegistrarLog(QStringLiteral("  ResultCode alterado para: %1").arg(codigo), 3);
            RegistrarLog(
                QStringLiteral("  Resp.Body anterior: ") + QString::fromUtf8(respostaAntes), 4);
        }
    }
    return ok;
}

QString TPixCDPSP::destinoPermitido(const QString &atual, const QString &location)
{
    const QUrl origem(atual);
    // A relative location is resolved against the current URL before the origin check; a different
    // origin raises, and the message shows the origin without user info or path.
    const QUrl destino = http::destinoDoRedirecionamento(origem, location);
    if (!http::mesmaOrigem(origem, destino)) {
        lancar<EPixHttpException>(
            QStringLiteral("Redirecionamento recusado para %1: o PSP só pode redirecionar para "
                           "o mesmo endereço (%2)")
                .arg(http::enderecoVisivel(destino.toString()),
                     origem
                         .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                   | QUrl::RemoveFragment)
                         .toString()));
    }
    return destino.toString(QUrl::FullyEncoded);
}

void TPixCDPSP::TratarRetornoComErro(int codigo, const QByteArray &resposta, TPixProblema &problema)
{
    RegistrarLog(textoChamada(QStringLiteral("TratarRetornoComErro"), {QString::number(codigo)}),
                 3);
    // A 401 clears authentication, so the next PrepararHTTP logs in again.
    if (codigo == 401) {
        mAutenticado = false;
    }
    problema.Clear();
    // A blank body is not parsed; the problem is filled from the HTTP status alone.
    if (!resposta.trimmed().isEmpty()) {
        problema.lerJson(resposta);
    }
    if (problema.detail.isEmpty()) {
        PreencherProblemaHttp(problema);
    }
}

void TPixCDPSP::PreencherProblemaHttp(TPixProblema &problema)
{
    // Only empty fields are filled, so values from the PSP's JSON are kept; a 404 with an empty
    // body gives status 404, the status text as title and an empty detail.
    if (problema.status == 0) {
        problema.status = mHttp.codigo;
    }
    if (problema.title.isEmpty()) {
        problema.title = mHttp.textoStatus;
    }
    if (problema.detail.isEmpty()) {
        problema.detail = QString::fromUtf8(mHttp.resposta);
    }
}

} // namespace vorna::integration::pix
