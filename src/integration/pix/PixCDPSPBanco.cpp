/*
 * Adapts the certificate-based PSP to one bank. It picks production or sandbox hosts from the
 * linked PixCD's environment, gets an OAuth token with client credentials, and adds correlation
 * and sandbox headers to each request. It also builds certificate signing requests and posts them.
 * Certificate request and renewal differ only in URL and authentication. Both end in enviarCSR,
 * which raises on any answer other than 200 and returns the body as text.
 */
#include "integration/pix/PixCDPSPBanco.h"

#include "integration/pix/GeradorCSR.h"
#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/RespostaJson.h"

#include <QFile>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace vorna::integration::pix {

namespace {

// Appended to the security host in production, or to the portal host plus "/sandboxapi" otherwise.
// UsaCertificado and UsaChavePrivada recognise the request by its "/solicitacao" part.
const QString CaminhoSolicitacao = QStringLiteral("/seguranca/v1/certificado/solicitacao");
const QString CaminhoRenovacao = QStringLiteral("/seguranca/v1/certificado/renovacao");

} // namespace

bool TPixCDPSPBanco::producao() const
{
    // Without a linked PixCD this is false, so URLs, certificate use and the token URL take the
    // non-production branch. ambPreProducao also counts as not production.
    return PixCD() && PixCD()->Ambiente == TPixCDAmbienteLoc::ambProducao;
}

QString TPixCDPSPBanco::ObterURLAmbiente(TPixCDAmbienteLoc ambiente)
{
    // Every environment other than ambProducao, including ambPreProducao, uses the portal's
    // sandbox path.
    if (ambiente == TPixCDAmbienteLoc::ambProducao) {
        return semBarrasFinais(Enderecos.HostAPI) + QStringLiteral("/pix_recebimentos/v2");
    }
    return semBarrasFinais(Enderecos.HostPortal)
        + QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2");
}

QString TPixCDPSPBanco::urlToken() const
{
    // Production asks the security host's OAuth endpoint; every other case asks the portal's JWT
    // route.
    return producao()
        ? semBarrasFinais(Enderecos.HostSeguranca) + QStringLiteral("/as/token.oauth2")
        : semBarrasFinais(Enderecos.HostPortal) + QStringLiteral("/api/jwt");
}

bool TPixCDPSPBanco::UsaCertificado(const QString &metodo, const QString &url) const
{
    // The client certificate is used only in production, only where the base class would use it,
    // and never for a URL containing "/solicitacao", the certificate request.
    return producao() && TPSPCertificate::UsaCertificado(metodo, url)
        && !url.contains(QLatin1String("/solicitacao"));
}

// Same rule as UsaCertificado, so no private key is presented outside production or for a
// certificate request.
bool TPixCDPSPBanco::UsaChavePrivada(const QString &metodo, const QString &url) const
{
    return producao() && TPSPCertificate::UsaChavePrivada(metodo, url)
        && !url.contains(QLatin1String("/solicitacao"));
}

void TPixCDPSPBanco::ConfigurarHeaders(const QString &metodo, const QString &url)
{
    TPSPCertificate::ConfigurarHeaders(metodo, url);
    // A non-empty xCorrelationID is sent on every request. When it is empty, each request gets a
    // fresh upper-case UUID written in braces.
    const QString correlacao = xCorrelationID.isEmpty()
        ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
        : xCorrelationID;
    Http().cabecalhos.append("x-correlationID: " + correlacao.toUtf8());
    // Only ambTeste sends the held token as x-sandbox-token, and only once mToken is non-empty;
    // pre-production and production never send it.
    if (PixCD() && PixCD()->Ambiente == TPixCDAmbienteLoc::ambTeste && !mToken.isEmpty()) {
        Http().cabecalhos.append("x-sandbox-token: " + mToken.toUtf8());
    }
}

void TPixCDPSPBanco::PrepararParametrosConsulta(const QString &, const QString &)
{
    if (!SandboxStatusCode.isEmpty()) {
        URLQueryParams().Values(QStringLiteral("status_code"), SandboxStatusCode);
    }
}

void TPixCDPSPBanco::Autenticar()
{
    exigirPixCD();
    LimparHTTP();
    TPixQueryParams corpo;
    // The credentials go form-encoded in the body, e.g.
    // grant_type=client_credentials&client_id=..., with AsURL percent-encoding each name and
    // value.
    corpo.Values(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
    corpo.Values(QStringLiteral("client_id"), ClientID());
    corpo.Values(QStringLiteral("client_secret"), ClientSecret());
    Http().corpo = corpo.AsURL().toUtf8();
    Http().tipoConteudo = QStringLiteral("application/x-www-form-urlencoded");
    const QString url = urlToken();
    QByteArray resposta;
    int codigo = 0;
    exigirTransporte(TransmitirHttp(QStringLiteral("POST"), url, resposta, codigo),
                     QStringLiteral("POST"), url);
    // Only 200 is accepted; any other code raises through lancar, which logs it at level 1 first.
    if (codigo != 200) {
        lancar<EPixHttpException>(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3")
                                      .arg(codigo)
                                      .arg(QStringLiteral("POST"), url));
    }
    const nlohmann::json j = lerRespostaJson(resposta);
    // A token made only of whitespace counts as missing and raises before any state changes.
    const QString token = textoJson(j, "access_token").trimmed();
    if (token.isEmpty()) {
        lancar<EPixHttpException>(QStringLiteral("Erro de Autenticação"));
    }
    mToken = token;
    mRefreshToken = textoJson(j, "refresh_token");
    // expires_in is read as text and converted to seconds. A value that is not a whole number
    // converts to 0, leaving the validity at the current time.
    mValidadeToken = QDateTime::currentDateTime().addSecs(textoJson(j, "expires_in").toLongLong());
    mAutenticado = true;
}

QString TPixCDPSPBanco::chavePrivadaPEM()
{
    // Key sources are tried in order: the configured file, then the in-memory key, then the
    // callback. A file that exists but cannot be opened falls through to the next source.
    if (!ArquivoChavePrivada().isEmpty() && QFile::exists(ArquivoChavePrivada())) {
        QFile arquivo(ArquivoChavePrivada());
        if (arquivo.open(QIODevice::ReadOnly)) {
            return QString::fromLatin1(arquivo.readAll());
        }
    }
    if (!ChavePrivada().isEmpty()) {
        return QString::fromLatin1(ChavePrivada());
    }
    QString resposta;
    if (QuandoNecessitarCredenciais) {
        QuandoNecessitarCredenciais(TPixCDPSPBancoCredencial::crePrivKey, resposta);
    }
    // With no callback, or an answer of only whitespace, the result is an empty string.
    return resposta.trimmed().isEmpty() ? QString() : resposta;
}

QString TPixCDPSPBanco::GerarCertificadoCSR()
{
    exigirPixCD();
    const TPixRecebedor &recebedor = PixCD()->Recebedor();
    // Each subject field is checked before the key is read, so the error names the first missing
    // property in this order.
    const QList<QPair<QString, QString>> exigidas{
        {QStringLiteral("ClientID"), ClientID()},
        {QStringLiteral("PixCD.Recebedor.Nome"), recebedor.Nome()},
        {QStringLiteral("PixCD.Recebedor.Cidade"), recebedor.Cidade()},
        {QStringLiteral("PixCD.Recebedor.UF"), recebedor.UF()},
        {QStringLiteral("PixCD.DadosAutomacao.NomeAplicacao"),
         PixCD()->DadosAutomacao.NomeAplicacao},
    };
    for (const auto &[nome, valor] : exigidas) {
        if (valor.trimmed().isEmpty()) {
            // Raised directly rather than through lancar, so these failures are not written to the
            // log.
            throw EPSPException(QStringLiteral("Propriedade %1 não atribuida").arg(nome));
        }
    }
    DadosCSR dados;
    dados.commonName = ClientID();
    dados.organizacao = recebedor.Nome();
    dados.unidade = PixCD()->DadosAutomacao.NomeAplicacao;
    dados.localidade = recebedor.Cidade();
    dados.estado = recebedor.UF();
    dados.pais = QStringLiteral("BR");
    // gerarCSR failures caught as std::runtime_error are raised again as EPSPException with the
    // same text.
    try {
        return gerarCSR(chavePrivadaPEM().toLatin1(), SenhaPFX().toUtf8(), dados);
    } catch (const std::runtime_error &e) {
        throw EPSPException(QString::fromUtf8(e.what()));
    }
}

// Shared by request and renewal; the caller has already set headers, body and content type. A
// transport failure raises EPixHttpException, and so does any code other than 200.
QString TPixCDPSPBanco::enviarCSR(const QString &url)
{
    QByteArray resposta;
    int codigo = 0;
    exigirTransporte(TransmitirHttp(QStringLiteral("POST"), url, resposta, codigo),
                     QStringLiteral("POST"), url);
    if (codigo != 200) {
        lancar<EPixHttpException>(QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3")
                                      .arg(codigo)
                                      .arg(QStringLiteral("POST"), url));
    }
    return QString::fromUtf8(resposta);
}

QString TPixCDPSPBanco::SolicitarCertificado(const QString &tokenTemporario)
{
    exigirPixCD();
    QString url;
    // Production posts straight to the security host. Sandbox runs VerificarAutenticacao first,
    // since mToken is the default bearer below.
    if (producao()) {
        url = semBarrasFinais(Enderecos.HostSeguranca) + CaminhoSolicitacao;
    } else {
        VerificarAutenticacao();
        url = semBarrasFinais(Enderecos.HostPortal) + QStringLiteral("/sandboxapi")
            + CaminhoSolicitacao;
    }
    const QString csr = GerarCertificadoCSR();
    LimparHTTP();
    // A blank temporary token falls back to the held mToken. The header is prepended, and no
    // PrepararHTTP runs here, unlike in RenovarCertificado.
    const QString portador = tokenTemporario.trimmed().isEmpty() ? mToken : tokenTemporario;
    Http().cabecalhos.prepend("Authorization:Bearer " + portador.toUtf8());
    Http().corpo = csr.toUtf8();
    Http().tipoConteudo = QStringLiteral("text/plain");
    return enviarCSR(url);
}

QString TPixCDPSPBanco::RenovarCertificado()
{
    exigirPixCD();
    QString url;
    if (producao()) {
        url = semBarrasFinais(Enderecos.HostSeguranca) + CaminhoRenovacao;
    } else {
        VerificarAutenticacao();
        url = semBarrasFinais(Enderecos.HostPortal) + QStringLiteral("/sandboxapi")
            + CaminhoRenovacao;
    }
    const QString csr = GerarCertificadoCSR();
    LimparHTTP();
    PrepararHTTP();
    // Renewal authenticates through ConfigurarAutenticacao, as an endpoint call does, instead of
    // taking a bearer token from the caller.
    ConfigurarAutenticacao(QStringLiteral("POST"), QStringLiteral("/renovacao"));
    Http().corpo = csr.toUtf8();
    Http().tipoConteudo = QStringLiteral("text/plain");
    return enviarCSR(url);
}

} // namespace vorna::integration::pix
