// The HTTP client under SOAP and Pix against a peer that answers as a hostile server would.
#include "ServidorHostil.h"

#include "integration/http/ClienteHttp.h"
#include "integration/http/Redirecionamento.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace vorna::integration::http::teste {
namespace {

// One row of the redirect table: the URL being fetched, the raw Location value, the URL it must
// resolve to, and whether that URL keeps the same origin. nome becomes the generated test's name.
struct CasoDestino
{
    const char *nome;
    const char *atual;
    const char *location;
    const char *destino;
    bool mesmaOrigem;
};

class DestinoDoRedirecionamento : public testing::TestWithParam<CasoDestino>
{};

// Each row checks two things: how the Location is resolved, and the origin comparison between the
// current URL and the result.
TEST_P(DestinoDoRedirecionamento, ResolvidoPelasRegrasDaUrl)
{
    const CasoDestino &caso = GetParam();
    const QUrl atual(QString::fromUtf8(caso.atual));
    const QUrl destino = destinoDoRedirecionamento(atual, QString::fromUtf8(caso.location));
    EXPECT_EQ(destino.toString(), QString::fromUtf8(caso.destino));
    EXPECT_EQ(mesmaOrigem(atual, destino), caso.mesmaOrigem);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DestinoDoRedirecionamento,
    testing::Values(
        CasoDestino{"NomeRelativo", "https://banco:8443/v2/loc/antigo", "7",
                    "https://banco:8443/v2/loc/7", true},
        CasoDestino{"CaminhoAbsoluto", "https://banco/v2/loc/1", "/v3/loc/1",
                    "https://banco/v3/loc/1", true},
        CasoDestino{"AcimaDaPasta", "https://banco/v2/loc/1", "../cob/2", "https://banco/v2/cob/2",
                    true},
        // A bare host name is a relative path by the URL rules: it stays on the same server.
        CasoDestino{"HostNu", "https://banco/v2/loc/1", "www.outro.exemplo/x",
                    "https://banco/v2/loc/www.outro.exemplo/x", true},
        CasoDestino{"BarraDupla", "https://banco/v2/loc/1", "//outro.exemplo/x",
                    "https://outro.exemplo/x", false},
        CasoDestino{"OutroHost", "https://banco/v2", "https://outro.exemplo/v2",
                    "https://outro.exemplo/v2", false},
        CasoDestino{"OutraPorta", "https://banco/v2", "https://banco:8443/v2",
                    "https://banco:8443/v2", false},
        CasoDestino{"ParaHttp", "https://banco/v2", "http://banco/v2", "http://banco/v2", false},
        CasoDestino{"MaiusculasEPortaPadrao", "https://banco/v2", "HTTPS://BANCO:443/v3",
                    "https://banco:443/v3", true}),
    [](const auto &info) { return std::string(info.param.nome); });

// One server serves the whole suite through SetUpTestSuite/TearDownTestSuite, and each test gets a
// fresh ClienteHttp.
class ClienteHostil : public testing::Test
{
protected:
    static void SetUpTestSuite() { servidor = new ServidorHostil; }
    static void TearDownTestSuite() { delete servidor; }

    void SetUp() override
    {
        // The result is discarded on purpose: draining the log keeps requests from earlier tests
        // out of this test's checks.
        servidor->requisicoes();
        // The client trusts the authority that the server's constructor created, so certificates
        // signed by it validate unless their host name is wrong.
        cliente.arquivoCA = servidor->arquivo(QStringLiteral("ca.pem"));
    }

    static inline ServidorHostil *servidor = nullptr;
    ClienteHttp cliente;
};

// One refusal case: the path on the server, the port letter and a fragment that erroTransporte
// must contain.
struct CasoRecusa
{
    const char *nome;
    const char *caso;
    const char *porta;
    const char *mensagem;
};

class RespostasHostis : public ClienteHostil, public testing::WithParamInterface<CasoRecusa>
{};

TEST_P(RespostasHostis, TerminamComErroClaroENadaGuardado)
{
    const CasoRecusa &caso = GetParam();
    // The plain-http port H is used by most rows, so the https-only rule is switched off here.
    cliente.somenteHttps = false;
    cliente.limites.segundosAbaixoDoMinimo = 1;
    EXPECT_FALSE(
        cliente.enviar(QStringLiteral("GET"),
                       servidor->url(QString::fromUtf8(caso.caso), QString::fromUtf8(caso.porta))));
    EXPECT_TRUE(cliente.erroTransporte.contains(QString::fromUtf8(caso.mensagem)))
        << cliente.erroTransporte.toStdString();
    // Besides failing, the client must keep no part of the hostile body.
    EXPECT_TRUE(cliente.resposta.isEmpty());
}

// The three size rows share one limit of 33554432 bytes (32 × 1024 × 1024). No row changes
// limites.bytesResposta, so this is the value the client starts with. The last row uses port C,
// whose certificate names another host.
INSTANTIATE_TEST_SUITE_P(
    Casos, RespostasHostis,
    testing::Values(
        CasoRecusa{"BombaGzip", "bomba", "H", "A resposta passou do limite de 33554432 bytes"},
        CasoRecusa{"Enorme", "enorme", "H", "A resposta passou do limite de 33554432 bytes"},
        CasoRecusa{"EnormeSemTamanho", "enorme-sem-tamanho", "H",
                   "A resposta passou do limite de 33554432 bytes"},
        CasoRecusa{"Lenta", "lento", "H", "Tempo esgotado"},
        CasoRecusa{"CertificadoDeOutroNome", "ok", "C", "Certificado do servidor recusado"}),
    [](const auto &info) { return std::string(info.param.nome); });

// The client starts in https-only mode. An empty log proves the refusal happened before any
// connection, so the secret body never left the client.
TEST_F(ClienteHostil, SoHttpsRecusaHttpSemEnviarNada)
{
    cliente.corpo = "client_secret=nao-pode-sair";
    EXPECT_FALSE(cliente.enviar(QStringLiteral("POST"), servidor->url(u"ok"_qs, u"H"_qs)));
    EXPECT_TRUE(cliente.erroTransporte.startsWith(u"Endereço recusado: só https"_qs))
        << cliente.erroTransporte.toStdString();
    EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

TEST_F(ClienteHostil, HttpsEmMaiusculasEhHttps)
{
    // Only the scheme and host change case. The request must still go out as https and succeed.
    const QString url =
        servidor->url(u"ok"_qs).replace(u"https://localhost"_qs, u"HTTPS://LOCALHOST"_qs);
    ASSERT_TRUE(cliente.enviar(QStringLiteral("GET"), url)) << cliente.erroTransporte.toStdString();
    EXPECT_EQ(cliente.codigo, 200);
}

// A 302 comes back to the caller as it is. recebeu("/alvo") being false shows the client made no
// second request to the Location.
TEST_F(ClienteHostil, RedirecionamentoNuncaSeguidoAqui)
{
    ASSERT_TRUE(
        cliente.enviar(QStringLiteral("GET"), servidor->url(u"redireciona/302/relativo"_qs)));
    EXPECT_EQ(cliente.codigo, 302);
    EXPECT_EQ(cliente.cabecalhoResposta("location"), QByteArray("/alvo/relativo"));
    EXPECT_FALSE(servidor->recebeu(u"/alvo"_qs));
}

TEST_F(ClienteHostil, AnunciaSoAsCodificacoesQueDecodifica)
{
    ASSERT_TRUE(cliente.enviar(QStringLiteral("GET"), servidor->url(u"ok"_qs)));
    const QList<QJsonObject> r = servidor->requisicoes();
    ASSERT_EQ(r.size(), 1);
    // The log stores header names in lowercase. The request must offer exactly the two encodings
    // the client can decode.
    EXPECT_EQ(r[0][u"cabecalhos"_qs][u"accept-encoding"_qs].toString(), u"gzip, deflate"_qs);
}

// Without the password the handshake fails before any request is logged. With it, the same request
// succeeds and the server reports that a client certificate was presented.
TEST_F(ClienteHostil, ChaveCifradaSemSenhaFalhaSemPerguntar)
{
    cliente.tls.arquivoCertificado = servidor->arquivo(u"cliente.pem"_qs);
    cliente.tls.arquivoChavePrivada = servidor->arquivo(u"cliente.key"_qs);
    EXPECT_FALSE(cliente.enviar(QStringLiteral("GET"), servidor->url(u"ok"_qs)));
    EXPECT_TRUE(cliente.erroTransporte.contains(u"uma chave cifrada exige a senha certa"_qs))
        << cliente.erroTransporte.toStdString();
    EXPECT_TRUE(servidor->requisicoes().isEmpty());

    cliente.tls.senha = ServidorHostil::SenhaChave;
    ASSERT_TRUE(cliente.enviar(QStringLiteral("GET"), servidor->url(u"ok"_qs)))
        << cliente.erroTransporte.toStdString();
    const QList<QJsonObject> r = servidor->requisicoes();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0][u"certificado"_qs].toBool());
}

// These checks pin down the boundary. A 1000-byte body fails with a limit of 999 and passes with a
// limit of 1000, so a body exactly at the limit is accepted whole.
TEST_F(ClienteHostil, LimiteDeTamanhoConfiguravel)
{
    servidor->defineCorpo(u"mil"_qs, QByteArray(1000, 'x'));
    cliente.somenteHttps = false;
    cliente.limites.bytesResposta = 999;
    EXPECT_FALSE(cliente.enviar(QStringLiteral("GET"), servidor->url(u"corpo/mil"_qs, u"H"_qs)));
    EXPECT_TRUE(cliente.erroTransporte.contains(u"limite de 999 bytes"_qs));
    cliente.limites.bytesResposta = 1000;
    ASSERT_TRUE(cliente.enviar(QStringLiteral("GET"), servidor->url(u"corpo/mil"_qs, u"H"_qs)));
    EXPECT_EQ(cliente.resposta, QByteArray(1000, 'x'));
}

} // namespace
} // namespace vorna::integration::http::teste
