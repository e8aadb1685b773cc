// The PSP road of bank 341 against the loopback stand-in: mutual TLS, tokens, redirects,
// compressed and problem answers, certificate requests, and a log without secrets.
#include "ImpressaoQt.h"
#include "ServidorGlobal.h"
#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixCDPSPBanco.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/brcode/BRCode.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vorna::integration::pix::teste {

ServidorPSP &servidor()
{
    static ServidorPSP s;
    return s;
}

namespace {

// Server records keep headers under lower-case names, as every lookup in this file uses.
QJsonObject cabecalhos(const QJsonObject &registro)
{
    return registro.value(QStringLiteral("cabecalhos")).toObject();
}

QString cabecalho(const QJsonObject &registro, const char *nome)
{
    return cabecalhos(registro).value(QLatin1String(nome)).toString();
}

// Each test gets a production PSP with mutual TLS, a client ID and secret, an encrypted PEM key
// with its password, and receiver and application data. It talks to the single shared ServidorPSP.
class CaminhoPSP : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drains the shared server's record, so each test's comparisons see only its own requests.
        srv.requisicoes();
        pix.Ambiente = TPixCDAmbienteLoc::ambProducao;
        pix.TimeOut = 15000;
        // Name, city, state and application name end up in the certificate request's subject, as
        // RequisicaoDeCertificadoAssinadaComSha512 checks.
        pix.Recebedor().setNome(QStringLiteral("Frigorífico Boa Carne"));
        pix.Recebedor().setCidade(QStringLiteral("São Paulo"));
        pix.Recebedor().setUF(QStringLiteral("SP"));
        pix.DadosAutomacao.NomeAplicacao = QStringLiteral("VORNA ERP");
        pix.setPSP(&psp);
        srv.configurar(psp);
        psp.setChavePIX(QStringLiteral("financeiro@boacarne.com.br"));
        psp.setClientID(QStringLiteral("cliente-vorna"));
        psp.setClientSecret(ServidorPSP::Segredo);
        psp.setArquivoCertificado(srv.arquivo(QStringLiteral("cliente.pem")));
        psp.setArquivoChavePrivada(srv.arquivo(QStringLiteral("cliente.key")));
        // SenhaPFX also unlocks the encrypted PEM key, not only a PFX file.
        psp.setSenhaPFX(ServidorPSP::SenhaChave);
    }

    // Sends a raw POST with body {"a":1} through the lower-level calls. PrepararHTTP comes first,
    // then the body and type are filled in, then AcessarEndPoint sends them. The endpoint echoes
    // what finally arrived, so callers see how a redirect changed the method, body and type.
    QJsonObject respostaEco(const QString &endpoint)
    {
        psp.PrepararHTTP();
        psp.Http().corpo = "{\"a\":1}";
        psp.Http().tipoConteudo = QStringLiteral("application/json");
        QByteArray resposta;
        int codigo = 0;
        EXPECT_TRUE(psp.AcessarEndPoint(QStringLiteral("POST"), endpoint, resposta, codigo));
        EXPECT_EQ(codigo, 200);
        return QJsonDocument::fromJson(resposta).object();
    }

    ServidorPSP &srv = servidor();
    TPixCDPSPBanco psp;
    TPixCDLoc pix;
};

// Creating and then querying a location costs one token request. The same Authorization value is
// sent on both API calls, so the token is reused.
TEST_F(CaminhoPSP, AutenticaComCertificadoEReusaOToken)
{
    ASSERT_TRUE(psp.epLoc().CriarLocation(QStringLiteral("ignorado")));
    const TPixLocPayload primeira = psp.epLoc().LocCompleta();
    EXPECT_GT(primeira.id, 0);
    EXPECT_EQ(primeira.tipoCob, QStringLiteral("cob"));
    EXPECT_TRUE(primeira.criacao.isValid());
    // The copy-and-paste text points to the answered location.
    EXPECT_EQ(leBRCode(psp.epLoc().CopiaECola()).dados.url, primeira.location);

    ASSERT_TRUE(psp.epLoc().ConsultarLocation(primeira.id));
    EXPECT_EQ(psp.epLoc().LocCompleta().id, primeira.id);
    // The text is not kept from the creation: after a query it is empty.
    EXPECT_TRUE(psp.epLoc().CopiaECola().isEmpty());

    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("POST /pix_recebimentos/v2/loc"),
                           QStringLiteral("GET /pix_recebimentos/v2/loc/%1").arg(primeira.id)}));
    const QJsonObject token = srv.registros.at(0);
    EXPECT_TRUE(token.value(QStringLiteral("certificado")).toBool());
    EXPECT_EQ(cabecalho(token, "content-type"),
              QStringLiteral("application/x-www-form-urlencoded"));
    // The token request carries the client credentials form-encoded in the body, alongside the
    // client certificate.
    EXPECT_EQ(token.value(QStringLiteral("corpo")).toString(),
              QStringLiteral("grant_type=client_credentials&client_id=cliente-vorna&client_secret=")
                  + ServidorPSP::Segredo);
    const QJsonObject loc = srv.registros.at(1);
    EXPECT_EQ(loc.value(QStringLiteral("corpo")).toString(),
              QStringLiteral("{\"tipoCob\" : \"cob\"}"));
    EXPECT_EQ(cabecalho(loc, "accept-encoding"), QStringLiteral("gzip, deflate"));
    // With no xCorrelationID set, each call gets a generated value in braces.
    EXPECT_TRUE(cabecalho(loc, "x-correlationid").startsWith(QLatin1Char('{')));
    EXPECT_TRUE(cabecalho(loc, "x-sandbox-token").isEmpty());
    EXPECT_FALSE(cabecalho(loc, "authorization").isEmpty());
    EXPECT_EQ(cabecalho(loc, "authorization"), cabecalho(srv.registros.at(2), "authorization"));
}

// Tokens issued to client "expirado" are already out of date. The first call requests a token,
// finds it expired and requests another before its GET. The second call needs a third token.
TEST_F(CaminhoPSP, TokenVencidoERenovadoAntesDaChamada)
{
    psp.setClientID(QStringLiteral("expirado"));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("3")));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("4")));
    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("GET /pix_recebimentos/v2/loc/3"),
                           QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("GET /pix_recebimentos/v2/loc/4")}));
}

// A 401 from the API fills Problema and drops authentication. The next call therefore requests a
// new token before its GET.
TEST_F(CaminhoPSP, Resposta401ExigeNovaAutenticacao)
{
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QStringLiteral("revogar")));
    EXPECT_FALSE(psp.Autenticado());
    EXPECT_EQ(psp.epLoc().Problema().status, 401);
    EXPECT_EQ(psp.epLoc().Problema().detail, QStringLiteral("token revogado"));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("8")));
    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("GET /pix_recebimentos/v2/loc/revogar"),
                           QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("GET /pix_recebimentos/v2/loc/8")}));
}

TEST_F(CaminhoPSP, TrocaDeClientIDExigeNovaAutenticacao)
{
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("1")));
    // Setting the same ID keeps the token. Only a different ID clears it, which gives two token
    // requests in all.
    psp.setClientID(QStringLiteral("cliente-vorna"));
    EXPECT_TRUE(psp.Autenticado());
    psp.setClientID(QStringLiteral("outro-cliente"));
    EXPECT_FALSE(psp.Autenticado());
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("1")));
    EXPECT_EQ(srv.requisicoes().count(QStringLiteral("POST /as/token.oauth2")), 2);
}

// The server answers "antigo" with a relative redirect to 7. The follow-up GET keeps the same
// Authorization header, and the parsed location has id 7.
TEST_F(CaminhoPSP, RedirecionamentoRelativoTrocaOId)
{
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("antigo")));
    EXPECT_EQ(psp.epLoc().LocCompleta().id, 7);
    const QStringList caminhos = srv.requisicoes();
    EXPECT_EQ(caminhos.mid(1),
              (QStringList{QStringLiteral("GET /pix_recebimentos/v2/loc/antigo"),
                           QStringLiteral("GET /pix_recebimentos/v2/loc/7")}));
    EXPECT_EQ(cabecalho(srv.registros.at(1), "authorization"),
              cabecalho(srv.registros.at(2), "authorization"));
}

// 303 and 301 turn the POST into a GET with no body. 307 resends the method, body and content type
// unchanged.
TEST_F(CaminhoPSP, Redirecionamento303ViraGetE307MantemPost)
{
    const QJsonObject depois303 = respostaEco(QStringLiteral("/desvio303"));
    EXPECT_EQ(depois303.value(QStringLiteral("metodo")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(depois303.value(QStringLiteral("corpo")).toString(), QString());
    const QJsonObject depois301 = respostaEco(QStringLiteral("/desvio301"));
    EXPECT_EQ(depois301.value(QStringLiteral("metodo")).toString(), QStringLiteral("GET"));
    const QJsonObject depois307 = respostaEco(QStringLiteral("/desvio307"));
    EXPECT_EQ(depois307.value(QStringLiteral("metodo")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(depois307.value(QStringLiteral("corpo")).toString(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(depois307.value(QStringLiteral("tipo")).toString(),
              QStringLiteral("application/json"));
}

// A problem-JSON error is copied field by field. A 500 with a plain-text body takes its title from
// the HTTP reason and its detail from the body. Neither error drops authentication.
TEST_F(CaminhoPSP, RespostasDeErroViramRegistroDeProblema)
{
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QStringLiteral("404")));
    const TPixProblema &p = psp.epLoc().Problema();
    EXPECT_EQ(p.status, 404);
    EXPECT_EQ(p.title, QStringLiteral("Nao Encontrado"));
    EXPECT_EQ(p.detail, QStringLiteral("Location nao encontrada"));
    EXPECT_EQ(p.type, QStringLiteral("https://pix.bcb.gov.br/api/v2/error/NaoEncontrado"));

    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QStringLiteral("texto")));
    EXPECT_EQ(psp.epLoc().Problema().status, 500);
    EXPECT_EQ(psp.epLoc().Problema().title, QStringLiteral("Internal Server Error"));
    EXPECT_EQ(psp.epLoc().Problema().detail, QStringLiteral("falha interna sem JSON"));
    EXPECT_TRUE(psp.Autenticado());
}

// An empty id fails locally without a single request, not even for a token.
TEST_F(CaminhoPSP, IdVazioNaoConsulta)
{
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QString()));
    EXPECT_TRUE(srv.requisicoes().isEmpty());
}

TEST_F(CaminhoPSP, TempoEsgotadoLevantaErroHttp)
{
    // Gets the token first, so that under the 300 ms limit only the slow GET can time out.
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("1")));
    pix.TimeOut = 300;
    try {
        psp.epLoc().ConsultarLocation(QStringLiteral("lento"));
        FAIL() << "a chamada lenta terminou";
    } catch (const EPixHttpException &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro de comunicação: ")))
            << e.mensagem().toStdString();
    }
}

// A trust store from another authority makes the TLS check fail, so not even the token request is
// recorded.
TEST_F(CaminhoPSP, CertificadoDoServidorDeOutraAutoridadeRecusado)
{
    psp.ArquivoCertificadosConfiaveis = srv.arquivo(QStringLiteral("outra-ca.pem"));
    EXPECT_THROW(psp.epLoc().CriarLocation(QString()), EPixHttpException);
    EXPECT_TRUE(srv.requisicoes().isEmpty());
}

// Without a client certificate the token endpoint answers 401. The exception text names the code,
// method and full token URL.
TEST_F(CaminhoPSP, ClienteSemCertificadoRecusado)
{
    psp.setArquivoCertificado(QString());
    psp.setArquivoChavePrivada(QString());
    try {
        psp.epLoc().CriarLocation(QString());
        FAIL();
    } catch (const EPixHttpException &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro HTTP: 401, Metodo: POST, URL: ")
                                            + srv.urlOpcional()
                                            + QStringLiteral("/as/token.oauth2")));
    }
    // With a token from elsewhere, the API's TLS handshake itself refuses the client.
    psp.OnAntesAutenticar = [](QString &token, QDateTime &validade) {
        token = QStringLiteral("token-manual");
        validade = QDateTime::currentDateTime().addSecs(600);
    };
    // Only the token request from the first attempt is recorded, since the API call fails in the
    // handshake.
    EXPECT_THROW(psp.epLoc().CriarLocation(QString()), EPixHttpException);
    EXPECT_EQ(srv.requisicoes(), QStringList{QStringLiteral("POST /as/token.oauth2")});
}

TEST_F(CaminhoPSP, CertificadoEmPFX)
{
    psp.setArquivoCertificado(QString());
    psp.setArquivoChavePrivada(QString());
    psp.setArquivoPFX(srv.arquivo(QStringLiteral("cliente.pfx")));
    ASSERT_TRUE(psp.epLoc().CriarLocation(QString()));
    // registros is read only after requisicoes(), as elsewhere in this file. Each record of the
    // PFX run must show a client certificate.
    srv.requisicoes();
    for (const QJsonObject &r : std::as_const(srv.registros)) {
        EXPECT_TRUE(r.value(QStringLiteral("certificado")).toBool());
    }
}

// Certificate and key can be given as in-memory PEM data instead of file paths.
TEST_F(CaminhoPSP, CertificadoEChaveComoDados)
{
    QFile cert(srv.arquivo(QStringLiteral("cliente.pem"))),
        chave(srv.arquivo(QStringLiteral("cliente.key")));
    ASSERT_TRUE(cert.open(QIODevice::ReadOnly) && chave.open(QIODevice::ReadOnly));
    psp.setCertificado(cert.readAll());
    psp.setChavePrivada(chave.readAll());
    ASSERT_TRUE(psp.epLoc().CriarLocation(QString()));
}

// In the test environment the token comes from /api/jwt and the API path has the sandbox prefix.
// No client certificate is presented. SandboxStatusCode becomes the status_code query parameter,
// and the sandbox token header repeats the bearer token.
TEST_F(CaminhoPSP, SandboxSemCertificadoComTokenDeSandbox)
{
    pix.Ambiente = TPixCDAmbienteLoc::ambTeste;
    psp.SandboxStatusCode = QStringLiteral("201");
    psp.xCorrelationID = QStringLiteral("correlacao-fixa");
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("5")));
    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /api/jwt"),
                           QStringLiteral("GET /sandboxapi/pix_recebimentos_ext_v2/v2/loc/5")}));
    const QJsonObject consulta = srv.registros.at(1);
    EXPECT_FALSE(consulta.value(QStringLiteral("certificado")).toBool());
    EXPECT_EQ(consulta.value(QStringLiteral("consulta")).toString(),
              QStringLiteral("status_code=201"));
    EXPECT_EQ(cabecalho(consulta, "x-correlationid"), QStringLiteral("correlacao-fixa"));
    EXPECT_EQ(QStringLiteral("Bearer ") + cabecalho(consulta, "x-sandbox-token"),
              cabecalho(consulta, "authorization"));
}

TEST_F(CaminhoPSP, AutenticacaoManual)
{
    int chamadas = 0;
    // The hook runs once. It sets a token but no validity, and the token request is still made.
    psp.OnAntesAutenticar = [&chamadas](QString &token, QDateTime &) {
        ++chamadas;
        token = QStringLiteral("sem-validade");
    };
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("2")));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(srv.requisicoes().first(), QStringLiteral("POST /as/token.oauth2"));

    QStringList log; // outlives the PSP, whose destruction is logged
    TPixCDPSPBanco outro;
    srv.configurar(outro);
    pix.setPSP(&outro);
    // Here the hook gives a validity 60 seconds ahead. VerificarAutenticacao then accepts the
    // token without any request, and logs the manual authentication once.
    outro.OnAntesAutenticar = [](QString &token, QDateTime &validade) {
        token = QStringLiteral("token-de-outro-sistema");
        validade = QDateTime::currentDateTime().addSecs(60);
    };
    pix.QuandoGravarLog = [&log](const QString &linha, bool &) { log << linha; };
    pix.NivelLog = 2;
    outro.VerificarAutenticacao();
    EXPECT_TRUE(outro.Autenticado());
    EXPECT_TRUE(srv.requisicoes().isEmpty());
    EXPECT_EQ(log.filter(QStringLiteral("Efetuada autenticação manual")).size(), 1)
        << log.join('\n').toStdString();
}

// openssl must verify the request and find a SHA512 signature. The subject shows the accents
// folded: "Frigorífico" becomes "Frigorifico" and "São Paulo" becomes "Sao Paulo".
TEST_F(CaminhoPSP, RequisicaoDeCertificadoAssinadaComSha512)
{
    const QString csr = psp.GerarCertificadoCSR();
    const QString texto = saidaDe(
        QStringLiteral("openssl"),
        {"req", "-verify", "-noout", "-text", "-nameopt", "sep_comma_plus"}, csr.toLatin1());
    EXPECT_TRUE(texto.contains(QStringLiteral("Subject: CN=cliente-vorna,O=Frigorifico Boa Carne,"
                                              "OU=VORNA ERP,L=Sao Paulo,ST=SP,C=BR")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("SHA512"), Qt::CaseInsensitive));

    // Requesting a certificate uses the given temporary token as bearer, sends the CSR as
    // text/plain without a client certificate, and needs no token request.
    const QString certificado = psp.SolicitarCertificado(QStringLiteral("temporario-123"));
    EXPECT_EQ(srv.requisicoes(),
              QStringList{QStringLiteral("POST /seguranca/v1/certificado/solicitacao")});
    const QJsonObject pedido = srv.registros.at(0);
    EXPECT_FALSE(pedido.value(QStringLiteral("certificado")).toBool());
    EXPECT_EQ(cabecalho(pedido, "authorization"), QStringLiteral("Bearer temporario-123"));
    EXPECT_EQ(cabecalho(pedido, "content-type"), QStringLiteral("text/plain"));
    const QString emitido = saidaDe(QStringLiteral("openssl"),
                                    {"x509", "-noout", "-subject", "-nameopt", "sep_comma_plus"},
                                    certificado.toLatin1());
    EXPECT_TRUE(emitido.contains(QStringLiteral("CN=cliente-vorna"))) << emitido.toStdString();

    // Renewal first obtains a normal token, then calls with the client certificate.
    const QString renovado = psp.RenovarCertificado();
    EXPECT_TRUE(renovado.contains(QStringLiteral("BEGIN CERTIFICATE")));
    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("POST /seguranca/v1/certificado/renovacao")}));
    EXPECT_TRUE(srv.registros.at(1).value(QStringLiteral("certificado")).toBool());
}

// In pre-production a blank temporary token is not used. The PSP gets a token from /api/jwt and
// sends the second-to-last issued token as bearer on the sandbox path.
TEST_F(CaminhoPSP, SolicitacaoNaSandboxUsaOTokenObtido)
{
    pix.Ambiente = TPixCDAmbienteLoc::ambPreProducao;
    const QString certificado = psp.SolicitarCertificado(QStringLiteral("  "));
    EXPECT_TRUE(certificado.contains(QStringLiteral("BEGIN CERTIFICATE")));
    EXPECT_EQ(
        srv.requisicoes(),
        (QStringList{QStringLiteral("POST /api/jwt"),
                     QStringLiteral("POST /sandboxapi/seguranca/v1/certificado/solicitacao")}));
    const QString token = srv.tokensEmitidos().at(srv.tokensEmitidos().size() - 2);
    EXPECT_EQ(cabecalho(srv.registros.at(1), "authorization"), QStringLiteral("Bearer ") + token);
    EXPECT_FALSE(srv.registros.at(1).value(QStringLiteral("certificado")).toBool());
}

// With no key file or password, the key for the request is asked of QuandoNecessitarCredenciais as
// crePrivKey, exactly once, and the unencrypted PEM it returns signs the request.
TEST_F(CaminhoPSP, ChaveDaRequisicaoPedidaAoEvento)
{
    QFile aberta(srv.arquivo(QStringLiteral("cliente-aberta.key")));
    ASSERT_TRUE(aberta.open(QIODevice::ReadOnly));
    const QString pem = QString::fromLatin1(aberta.readAll());
    psp.setArquivoChavePrivada(QString());
    psp.setSenhaPFX(QString());
    int pedidos = 0;
    psp.QuandoNecessitarCredenciais = [&](TPixCDPSPBancoCredencial tipo, QString &valor) {
        EXPECT_EQ(tipo, TPixCDPSPBancoCredencial::crePrivKey);
        ++pedidos;
        valor = pem;
    };
    EXPECT_TRUE(
        psp.GerarCertificadoCSR().startsWith(QStringLiteral("-----BEGIN CERTIFICATE REQUEST")));
    EXPECT_EQ(pedidos, 1);
}

// Each case empties one required property and expects EPSPException naming it. NomeAplicacao made
// of spaces counts as empty.
TEST_F(CaminhoPSP, RequisicaoDeCertificadoExigePropriedades)
{
    const QList<QPair<std::function<void()>, QString>> casos{
        {[this] { psp.setClientID(QString()); }, QStringLiteral("ClientID")},
        {[this] { pix.Recebedor().setNome(QString()); }, QStringLiteral("PixCD.Recebedor.Nome")},
        {[this] { pix.Recebedor().setCidade(QString()); },
         QStringLiteral("PixCD.Recebedor.Cidade")},
        {[this] { pix.Recebedor().setUF(QString()); }, QStringLiteral("PixCD.Recebedor.UF")},
        {[this] { pix.DadosAutomacao.NomeAplicacao = QStringLiteral("  "); },
         QStringLiteral("PixCD.DadosAutomacao.NomeAplicacao")},
    };
    for (const auto &[apagar, nome] : casos) {
        // SetUp() runs again so each case starts from the full configuration and only one property
        // is missing.
        SetUp();
        apagar();
        try {
            psp.GerarCertificadoCSR();
            ADD_FAILURE() << nome.toStdString();
        } catch (const EPSPException &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Propriedade %1 não atribuida").arg(nome));
        }
    }
}

// Runs creation, a redirect, a 401, certificate request and renewal, and a bad secret at log level
// 4. The log file must be created with mode 0600, hold the expected trace lines, and contain none
// of the secrets gathered below.
TEST_F(CaminhoPSP, LogEmTodosOsNiveisSemSegredos)
{
    QTemporaryDir pasta;
    pix.ArqLOG = pasta.filePath(QStringLiteral("pix.log"));
    pix.NivelLog = 4;
    ASSERT_TRUE(psp.epLoc().CriarLocation(QStringLiteral("abc")));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("antigo")));
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QStringLiteral("revogar")));
    psp.SolicitarCertificado(QStringLiteral("temporario-secreto-987"));
    psp.RenovarCertificado();
    psp.setClientSecret(QStringLiteral("errado"));
    EXPECT_THROW(psp.epLoc().ConsultarLocation(QStringLiteral("1")), EPixHttpException);

    QFile arquivo(pix.ArqLOG);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(arquivo.readAll());
    struct stat info
    {};
    ASSERT_EQ(::stat(QFile::encodeName(pix.ArqLOG).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    for (const char *linha :
         {"CriarLocation( abc )", "  ResultCode:201", "Req.Headers", "Resp.Headers",
          "    Decompress Content", "  Redirect: 1", "EPixHttpException: Erro HTTP: 401",
          "Authorization:Bearer ********", "x-correlationID: {"}) {
        EXPECT_TRUE(log.contains(QLatin1String(linha))) << linha;
    }
    QStringList segredos = srv.tokensEmitidos();
    // At least four tokens must have been issued by this point, or the secret check would cover
    // less than the run produced.
    ASSERT_GE(segredos.size(), 4);
    segredos << ServidorPSP::Segredo << ServidorPSP::SenhaChave
             << QStringLiteral("temporario-secreto-987");
    QFile chave(srv.arquivo(QStringLiteral("cliente.key")));
    ASSERT_TRUE(chave.open(QIODevice::ReadOnly));
    // Each body line of the private key longer than 16 characters is added as a secret, so no
    // fragment of the key may appear in the log.
    for (const QByteArray &linha : chave.readAll().split('\n')) {
        if (!linha.startsWith("-----") && linha.size() > 16) {
            segredos << QString::fromLatin1(linha);
        }
    }
    for (const QString &segredo : std::as_const(segredos)) {
        EXPECT_FALSE(log.contains(segredo)) << segredo.toStdString();
    }
}

// The request hook rewrites the URL from /loc/10 to /loc/11. The response hook turns the answer
// into a 404 problem. Both changes are logged, and the log also keeps the body as the server sent
// it.
TEST_F(CaminhoPSP, GanchosTrocamChamadaERespostaComRegistro)
{
    QStringList linhas;
    pix.NivelLog = 4;
    pix.QuandoGravarLog = [&linhas](const QString &linha, bool &tratado) {
        linhas << linha;
        tratado = true;
    };
    psp.QuandoAcessarEndPoint = [](const QString &, QString &url, QString &) {
        url.replace(QStringLiteral("/loc/10"), QStringLiteral("/loc/11"));
    };
    psp.QuandoReceberRespostaHttp = [](const QString &, const QString &, int &codigo,
                                       QByteArray &resposta) {
        if (resposta.contains("loc-11")) {
            codigo = 404;
            resposta = R"({"title":"Trocado","status":404,"detail":"pelo gancho"})";
        }
    };
    EXPECT_FALSE(psp.epLoc().ConsultarLocation(QStringLiteral("10")));
    EXPECT_EQ(srv.requisicoes().last(), QStringLiteral("GET /pix_recebimentos/v2/loc/11"));
    EXPECT_EQ(psp.epLoc().Problema().detail, QStringLiteral("pelo gancho"));
    EXPECT_FALSE(linhas.filter(QStringLiteral("URL alterada para: ")).isEmpty());
    EXPECT_FALSE(linhas.filter(QStringLiteral("ResultCode alterado para: 404")).isEmpty());
    EXPECT_FALSE(linhas.filter(QStringLiteral("loc-11")).isEmpty());
}

// Level 1 writes nothing for a successful query. Level 2 adds the method-call line but not
// internal steps such as LimparHTTP.
TEST_F(CaminhoPSP, NivelDoLogFiltraAsLinhas)
{
    QStringList linhas;
    pix.QuandoGravarLog = [&linhas](const QString &linha, bool &) { linhas << linha; };
    pix.NivelLog = 1;
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("1")));
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join('\n').toStdString();
    pix.NivelLog = 2;
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(QStringLiteral("1")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("ConsultarLocation( 1 )")));
    EXPECT_FALSE(linhas.contains(QStringLiteral("LimparHTTP")));
}

} // namespace
} // namespace vorna::integration::pix::teste
