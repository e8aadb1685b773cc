// The Pix client and vorna-pix against a bank that answers as a hostile server would:
// redirects elsewhere, bombs, huge, slow, deep and ill-typed answers, and tokens that try to
// slip through the log.
#include "ImpressaoQt.h"
#include "ServidorHostil.h"
#include "cli/pix/ProgramaPix.h"
#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixCDPSPBanco.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/TituloBoletoPix.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace vorna::integration::pix::teste {
namespace {

using http::teste::ServidorHostil;

// Kept in one constant so the tests can check that the client secret never reaches the log or
// vorna-pix's error text.
const QString Segredo = QStringLiteral("segredo-do-cliente-hostil");

// One ServidorHostil is shared by the whole suite, created before the first test and deleted after
// the last. Each test gets a fresh PSP and location object, with both hosts on the server's sound
// "ok" path and the mutual TLS files the server hands out.
class BancoHostil : public testing::Test
{
protected:
    static void SetUpTestSuite() { servidor = new ServidorHostil; }
    static void TearDownTestSuite() { delete servidor; }

    void SetUp() override
    {
        // The returned record is dropped on purpose. Later checks such as requisicoes().isEmpty()
        // or requisicoes().last() rely on this call starting each test with nothing recorded.
        servidor->requisicoes();
        pix.Ambiente = TPixCDAmbienteLoc::ambProducao;
        pix.TimeOut = 15000;
        // The PSP takes its timeout and log settings from pix. Tests change pix.TimeOut and
        // pix.NivelLog and expect the PSP to follow them.
        pix.setPSP(&psp);
        // Both hosts start on "ok", so a case that makes one host hostile leaves the other sound.
        psp.Enderecos.HostSeguranca = servidor->url(u"ok"_qs);
        psp.Enderecos.HostAPI = servidor->url(u"ok"_qs);
        psp.ArquivoCertificadosConfiaveis = servidor->arquivo(u"ca.pem"_qs);
        psp.setClientID(u"cliente-hostil"_qs);
        psp.setClientSecret(Segredo);
        psp.setArquivoCertificado(servidor->arquivo(u"cliente.pem"_qs));
        psp.setArquivoChavePrivada(servidor->arquivo(u"cliente.key"_qs));
        // The client key is encrypted, and this password opens it.
        // ChaveCifradaSemSenhaRecusadaSemPerguntar clears it to reach the refusal.
        psp.setSenhaPFX(QString::fromLatin1(ServidorHostil::SenhaChave));
    }

    // The message of the EPixHttpException a location query raises; empty when none.
    QString erroDaConsulta()
    {
        // Only EPixHttpException is caught, so any other exception escapes and fails the test. A
        // query that succeeds returns the empty string, and the callers' contains and startsWith
        // checks then fail.
        try {
            psp.epLoc().ConsultarLocation(u"1"_qs);
        } catch (const EPixHttpException &e) {
            return e.mensagem();
        }
        return {};
    }

    // An inline static can be defined in the class. The raw pointer is owned only by the suite
    // set-up and tear-down hooks above.
    static inline ServidorHostil *servidor = nullptr;
    TPixCDPSPBanco psp;
    TPixCDLoc pix;
};

struct CasoHostil
{
    // Becomes the suffix of the test name through the name lambda of INSTANTIATE_TEST_SUITE_P.
    const char *nome;
    const char *seguranca; // case of the token host
    const char *api; // case of the API host
    const char *mensagem; // what the error says (%A, %B, %H: the server's ports)
    // Short only where the wait is the point: a huge answer on a loaded machine must reach
    // its size limit before any time limit.
    int tempoLimiteMs = 15000;
};

// Joins the shared fixture to a list of CasoHostil values, so each hostile case runs as its own
// test.
class RespostasDoBancoHostil : public BancoHostil, public testing::WithParamInterface<CasoHostil>
{};

TEST_P(RespostasDoBancoHostil, ErroClaroENadaVaiParaOutroLugar)
{
    const CasoHostil &caso = GetParam();
    // Set before the query, because pix.TimeOut governs how long the PSP waits.
    pix.TimeOut = caso.tempoLimiteMs;
    psp.Enderecos.HostSeguranca = servidor->url(QString::fromUtf8(caso.seguranca));
    psp.Enderecos.HostAPI = servidor->url(QString::fromUtf8(caso.api));
    QString esperado = QString::fromUtf8(caso.mensagem);
    for (const QString &porta : {u"A"_qs, u"B"_qs, u"H"_qs}) {
        const QString url = servidor->url({}, porta);
        esperado.replace(u'%' + porta, url.mid(url.lastIndexOf(u':') + 1).chopped(1));
    }
    const QString erro = erroDaConsulta();
    EXPECT_TRUE(erro.contains(esperado))
        << erro.toStdString() << "\nesperado: " << esperado.toStdString();
    // Each redirect case points at /alvo, so a request recorded there would mean a refused
    // redirect was followed anyway.
    EXPECT_FALSE(servidor->recebeu(u"/alvo"_qs));
    // The process goes on: the same objects reach a sound server afterwards.
    psp.Enderecos.HostSeguranca = servidor->url(u"ok"_qs);
    psp.Enderecos.HostAPI = servidor->url(u"ok"_qs);
    // The same psp and pix objects, now pointed back at "ok", must still work after the failure.
    EXPECT_TRUE(psp.epLoc().ConsultarLocation(u"1"_qs));
}

// Each case must fail with its own message and reach nothing outside the allowed server. Redirects
// to another host, another port or plain http are covered, as are gzip bombs, bodies too large or
// too slow, JSON nested too deep, and JSON of the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Casos, RespostasDoBancoHostil,
    testing::Values(CasoHostil{"TokenParaOutroHost", "redireciona/307/outro-host", "ok",
                               "Redirecionamento recusado para https://127.0.0.1:%A/alvo"},
                    CasoHostil{"TokenParaHttp", "redireciona/302/http", "ok",
                               "Redirecionamento recusado para http://localhost:%H/alvo"},
                    CasoHostil{"ApiParaOutraPorta", "ok", "redireciona/307/outra-porta",
                               "Redirecionamento recusado para https://localhost:%B/alvo"},
                    CasoHostil{"ApiParaBarraDupla", "ok", "redireciona/302/barra-dupla",
                               "Redirecionamento recusado para https://127.0.0.1:%A/alvo"},
                    CasoHostil{"ApiParaHttp", "ok", "redireciona/301/http",
                               "Redirecionamento recusado para http://localhost:%H/alvo"},
                    CasoHostil{"BombaGzip", "ok", "bomba", "A resposta passou do limite"},
                    CasoHostil{"TokenBomba", "bomba", "ok", "A resposta passou do limite"},
                    CasoHostil{"Enorme", "ok", "enorme-sem-tamanho", "A resposta passou do limite"},
                    CasoHostil{"Lenta", "ok", "lento", "Tempo esgotado", 1500},
                    CasoHostil{"JsonProfundo", "ok", "profundo", "JSON com mais de 64 níveis"},
                    CasoHostil{"TokenProfundo", "profundo", "ok", "JSON com mais de 64 níveis"},
                    CasoHostil{"TipoErrado", "ok", "tipo-errado",
                               "o campo \"id\" deveria ser texto ou número"},
                    CasoHostil{"NaoObjeto", "ok", "nao-objeto", "esperado um objeto JSON"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(BancoHostil, RedirecionamentoNaMesmaOrigemSeguidoComCredenciais)
{
    for (const QString &caso : {u"relativo"_qs, u"host-nu"_qs}) {
        psp.Enderecos.HostAPI = servidor->url(u"redireciona/302/"_qs + caso);
        ASSERT_TRUE(psp.epLoc().ConsultarLocation(u"1"_qs)) << caso.toStdString();
        const QJsonObject ultima = servidor->requisicoes().last();
        EXPECT_TRUE(ultima[u"caminho"_qs].toString().endsWith(u"alvo/relativo"_qs)
                    || ultima[u"caminho"_qs].toString().endsWith(u"www.outro.exemplo/alvo"_qs))
            << ultima[u"caminho"_qs].toString().toStdString();
        EXPECT_TRUE(ultima[u"certificado"_qs].toBool());
        EXPECT_TRUE(
            ultima[u"cabecalhos"_qs][u"authorization"_qs].toString().startsWith(u"Bearer "_qs));
    }
}

// Port H speaks plain http. The address is refused before any connection, so the server records
// nothing.
TEST_F(BancoHostil, EnderecoHttpRecusadoAntesDeEnviar)
{
    psp.Enderecos.HostSeguranca = servidor->url(u"ok"_qs, u"H"_qs);
    psp.Enderecos.HostAPI = servidor->url(u"ok"_qs, u"H"_qs);
    EXPECT_TRUE(
        erroDaConsulta().startsWith(u"Endereço recusado: o PSP só é acessado por https"_qs));
    EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

TEST_F(BancoHostil, HttpsEmMaiusculas)
{
    const QString url = servidor->url(u"ok"_qs).replace(u"https://"_qs, u"HTTPS://"_qs);
    psp.Enderecos.HostSeguranca = url;
    psp.Enderecos.HostAPI = url;
    EXPECT_TRUE(psp.epLoc().ConsultarLocation(u"1"_qs));
}

// Port C serves a certificate for another name. The TLS check fails before any request is
// recorded.
TEST_F(BancoHostil, CertificadoDoServidorDeOutroNomeRecusado)
{
    psp.Enderecos.HostSeguranca = servidor->url(u"ok"_qs, u"C"_qs);
    EXPECT_TRUE(erroDaConsulta().contains(u"Certificado do servidor recusado"_qs));
    EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

TEST_F(BancoHostil, ChaveCifradaSemSenhaRecusadaSemPerguntar)
{
    // With the password cleared, the encrypted key cannot be loaded. The query fails before
    // anything is sent.
    psp.setSenhaPFX(QString());
    EXPECT_TRUE(erroDaConsulta().contains(u"uma chave cifrada exige a senha certa"_qs));
    EXPECT_TRUE(servidor->requisicoes().isEmpty());
}

struct CasoToken
{
    const char *caso;
    // Also serves as the check text in MascaradoPeloValor: it must be absent from the joined log.
    const char *segredo; // the part of the token that must never reach the log
};

class TokenNoLog : public BancoHostil, public testing::WithParamInterface<CasoToken>
{};

// The token hosts "token-aspas" and "token-numero" hand out tokens with a quote or as a number.
// Masking must hide the token's value wherever it appears, while the log at level 4 still holds
// the response body and the masked Authorization header.
TEST_P(TokenNoLog, MascaradoPeloValor)
{
    QStringList linhas;
    pix.NivelLog = 4;
    pix.QuandoGravarLog = [&linhas](const QString &linha, bool &tratado) {
        linhas << linha;
        // Setting tratado to true marks the line as handled by this callback.
        tratado = true;
    };
    psp.Enderecos.HostSeguranca = servidor->url(QString::fromUtf8(GetParam().caso));
    ASSERT_TRUE(psp.epLoc().ConsultarLocation(u"1"_qs));
    const QString log = linhas.join(u'\n');
    EXPECT_FALSE(log.contains(QString::fromUtf8(GetParam().segredo))) << log.toStdString();
    // Besides the case's own secret, the client secret and the key password must not appear
    // either.
    EXPECT_FALSE(log.contains(Segredo));
    EXPECT_FALSE(log.contains(QString::fromLatin1(ServidorHostil::SenhaChave)));
    EXPECT_TRUE(log.contains(u"Resp.Body:"_qs));
    EXPECT_TRUE(log.contains(u"Authorization:Bearer ********"_qs)) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, TokenNoLog,
                         testing::Values(CasoToken{"token-aspas", "SEGREDO-DEPOIS-DA-ASPA"},
                                         CasoToken{"token-numero", "98765432101234"}),
                         [](const auto &info) {
                             // Any value other than "token-aspas" is named TokenNumerico. A new
                             // case therefore needs its own branch here.
                             return std::string(info.param.caso == std::string("token-aspas")
                                                    ? "TokenComAspas"
                                                    : "TokenNumerico");
                         });

// TgbTitulo's payment query against an API answering with overly deep JSON must not throw. It
// returns the requested txid, status stcNENHUM and an empty raw return.
TEST_F(BancoHostil, ConsultaDePagamentoEngoleJsonProfundoSemCair)
{
    TgbTitulo titulo;
    titulo.fGerar = 1;
    TConfiguracaoPix &c = titulo.EmissaoQrCode.Configuracao;
    c.Ambiente = int(TPixCDAmbienteLoc::ambProducao);
    c.TimeOut = 15000;
    // This is bank 341, the PSP that TPixCDPSPBanco targets in test_pix_psp.
    c.CodigoBanco = 341;
    c.ClientID = u"cliente-titulo"_qs;
    c.ClientSecret = Segredo;
    titulo.EnderecosBanco.HostSeguranca = servidor->url(u"ok"_qs);
    titulo.EnderecosBanco.HostAPI = servidor->url(u"profundo"_qs);
    titulo.ArquivoCertificadosConfiaveis = servidor->arquivo(u"ca.pem"_qs);
    titulo.QrCodePIX.fIdTX = u"HOSTIL0000000000000000000001"_qs;
    const TConsultaImediata consulta = titulo.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(consulta.fConsultaJson, u"HOSTIL0000000000000000000001"_qs);
    EXPECT_EQ(consulta.fDadosPagamento.fStatus, TPixStatusCobranca::stcNENHUM);
    EXPECT_TRUE(consulta.fRetornoJson.isEmpty());
    // Shows the request did reach the deep-JSON path, so the empty result comes from rejecting the
    // answer and not from skipping the call.
    EXPECT_TRUE(servidor->recebeu(u"/profundo"_qs));
}

// vorna-pix: each hostile answer ends with exit 1 and a clear message.
class VornaPixHostil : public BancoHostil
{
protected:
    // Builds a "loc consultar" command line for vorna-pix. The client secret is written to a file
    // and passed by path, so it never appears among the arguments. Index 5 is always the --url
    // value, which CasosHostisSaemComCodigoUm prints in its trace.
    QStringList comando(const QString &url, bool comSenhaDaChave = true) const
    {
        QFile segredo(servidor->arquivo(u"segredo"_qs));
        segredo.open(QIODevice::WriteOnly);
        segredo.write(Segredo.toUtf8());
        segredo.close();
        QStringList args{u"loc"_qs,
                         u"consultar"_qs,
                         u"--id"_qs,
                         u"1"_qs,
                         u"--url"_qs,
                         url,
                         u"--client-id"_qs,
                         u"cliente-hostil"_qs,
                         u"--client-secret-arquivo"_qs,
                         servidor->arquivo(u"segredo"_qs),
                         u"--certificado"_qs,
                         servidor->arquivo(u"cliente.pem"_qs),
                         u"--chave-privada"_qs,
                         servidor->arquivo(u"cliente.key"_qs),
                         u"--confiaveis"_qs,
                         servidor->arquivo(u"ca.pem"_qs),
                         u"--tempo-limite"_qs,
                         u"2"_qs};
        // Without this flag the encrypted key gets its password only from VORNA_PIX_SENHA_CHAVE,
        // or not at all.
        if (comSenhaDaChave) {
            args << u"--senha-chave-arquivo"_qs << servidor->arquivo(u"senha-chave"_qs);
        }
        return args;
    }
};

// Every hostile case must end with exit code 1 and the expected message in erro. Standard output
// must stay empty, and the secret must not leak.
TEST_F(VornaPixHostil, CasosHostisSaemComCodigoUm)
{
    struct Caso
    {
        QStringList args;
        QString mensagem;
    };
    const QString https = servidor->url(u"ok"_qs);
    const QList<Caso> casos{
        {comando(servidor->url(u"ok"_qs, u"H"_qs)),
         u"Endereço recusado: o PSP só é acessado por https"_qs},
        {comando(servidor->url(u"redireciona/307/outro-host"_qs)),
         u"Redirecionamento recusado para https://127.0.0.1:"_qs},
        {comando(servidor->url(u"redireciona/302/http"_qs)),
         u"Redirecionamento recusado para http://localhost:"_qs},
        {comando(servidor->url(u"bomba"_qs)), u"A resposta passou do limite"_qs},
        {comando(servidor->url(u"enorme"_qs)), u"A resposta passou do limite"_qs},
        {comando(servidor->url(u"lento"_qs)), u"Tempo esgotado"_qs},
        {comando(servidor->url(u"profundo"_qs)), u"JSON com mais de 64 níveis"_qs},
        {comando(servidor->url(u"ok"_qs, u"C"_qs)), u"Certificado do servidor recusado"_qs},
        {comando(https, false), u"uma chave cifrada exige a senha certa"_qs},
    };
    for (const Caso &caso : casos) {
        const cli::pix::ResultadoPix r = cli::pix::executaPix(caso.args);
        // Attaches the URL and the error text to any failure, so a failing case in the loop can be
        // identified.
        SCOPED_TRACE(caso.args.at(5).toStdString() + "\n" + r.erro.toStdString());
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains(caso.mensagem));
        EXPECT_TRUE(r.saida.isEmpty());
        EXPECT_FALSE(r.erro.contains(Segredo));
    }
    // Checked once after all cases: none of the redirect cases reached the target outside the
    // allowed origin.
    EXPECT_FALSE(servidor->recebeu(u"/alvo"_qs));
}

TEST_F(VornaPixHostil, ChaveCifradaComSenhaDeArquivoOuDoAmbiente)
{
    // The upper-case scheme checks that the command line accepts it too.
    const QString https = servidor->url(u"ok"_qs).replace(u"https://"_qs, u"HTTPS://"_qs);
    const cli::pix::ResultadoPix comArquivo = cli::pix::executaPix(comando(https));
    EXPECT_EQ(comArquivo.codigo, 0) << comArquivo.erro.toStdString();
    // A successful query prints the location from the server's answer.
    EXPECT_TRUE(comArquivo.saida.contains(u"pix.exemplo.com.br/qr/v2/hostil"_qs));

    // The variable is removed right after the run so the password does not carry over to later
    // tests in the process.
    qputenv("VORNA_PIX_SENHA_CHAVE", ServidorHostil::SenhaChave);
    const cli::pix::ResultadoPix doAmbiente = cli::pix::executaPix(comando(https, false));
    qunsetenv("VORNA_PIX_SENHA_CHAVE");
    EXPECT_EQ(doAmbiente.codigo, 0) << doAmbiente.erro.toStdString();
}

} // namespace
} // namespace vorna::integration::pix::teste
