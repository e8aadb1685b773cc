// The proxy against a loopback server whose answers zeep builds (and a few written by hand).
#include "ContratosTeste.h"
#include "Servidor.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/THTTPRIO.h"
#include "integration/soap/Xml.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

using namespace vorna::integration::soap;
using namespace vorna::integration::soap::teste;

namespace {

// A proxy as the bindings write them.
class ProxyPedidos : public IPedidos
{
public:
    explicit ProxyPedidos(THTTPRIO &rio) : mRio(rio) {}
    Resultado *EnviaPedido(Pedido *pedido) override
    {
        Resultado *r = nullptr;
        mRio.invoca<IPedidos>(Chamada(u"EnviaPedido"_qs).argumento(pedido).retorno(r));
        return r;
    }
    Resultado *Consulta(qint64 numero, const QString &token) override
    {
        Resultado *r = nullptr;
        mRio.invoca<IPedidos>(
            Chamada(u"Consulta"_qs).argumento(numero).argumento(token).retorno(r));
        return r;
    }

private:
    THTTPRIO &mRio;
};

class Proxy : public testing::Test
{
protected:
    static void SetUpTestSuite() { servidor = new Servidor; }
    static void TearDownTestSuite() { delete servidor; }

    static std::unique_ptr<Resultado> enviaPedido(const QString &caminho)
    {
        THTTPRIO rio(servidor->url(caminho));
        Pedido p;
        p.FNumero = 42;
        return std::unique_ptr<Resultado>(ProxyPedidos(rio).EnviaPedido(&p));
    }

    static inline Servidor *servidor = nullptr;
};

TEST_F(Proxy, RespostaLidaEmContratos)
{
    const auto r = enviaPedido(u"pedidos"_qs);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FCodigo, 1);
    // The server saw our SOAPAction, content type and argument.
    EXPECT_EQ(r->FMensagem,
              u"\"http://tempuri.org/IPedidos/EnviaPedido\"|text/xml; charset=\"utf-8\"|42"_qs);
    const Pedido *p = r->FPedido;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->FNumero, 42);
    EXPECT_TRUE(p->FCliente_Specified);
    EXPECT_EQ(p->FCliente, u"Zé Ninguém"_qs);
    ASSERT_TRUE(p->FEmissao);
    EXPECT_EQ(p->FEmissao->texto(), u"2024-05-01T13:45:00.250-03:00"_qs);
    EXPECT_EQ(p->FEmissao->deslocamentoMinutos(), -180);
    ASSERT_EQ(p->FItens.size(), 2u);
    EXPECT_EQ(p->FItens[0]->FCodigo, u"A1"_qs);
    EXPECT_EQ(p->FItens[0]->FQuantidade, 2);
    ASSERT_TRUE(p->FItens[0]->FPreco);
    EXPECT_EQ(p->FItens[0]->FPreco->texto(), u"10.50"_qs);
    EXPECT_FALSE(p->FItens[1]->FCodigo_Specified);
    EXPECT_TRUE(p->FItens[1]->FPreco_Specified);
    EXPECT_EQ(p->FItens[1]->FPreco, nullptr);
    EXPECT_EQ(p->FEtiquetas, (ArrayOfstring{u"x"_qs, u""_qs}));
    EXPECT_EQ(p->FSituacao, Situacao::Fechado);
    EXPECT_EQ(QByteArray(p->FAnexo),
              QByteArray("\x00\x01"
                         "abc",
                         5));
    EXPECT_TRUE(p->FPrincipal_Specified);
    EXPECT_EQ(p->FPrincipal, nullptr);
    EXPECT_TRUE(p->FUrgente);
    EXPECT_EQ(p->FPeso, 1.25);
    // The inline schema comes back whole, as a document of its own.
    ASSERT_TRUE(r->Fschema_Specified);
    const auto esquema = No::le(r->Fschema.toUtf8());
    EXPECT_EQ(esquema->espaco, nsXsd);
    EXPECT_EQ(esquema->nome, u"schema"_qs);
    ASSERT_EQ(esquema->filhos.size(), 1u);
    EXPECT_EQ(esquema->filhos[0]->atributo({}, u"name"_qs), u"Tabela"_qs);
}

TEST_F(Proxy, RespostaGzip)
{
    THTTPRIO rio(servidor->url(u"gzip"_qs));
    Pedido p;
    std::unique_ptr<Resultado> r(ProxyPedidos(rio).EnviaPedido(&p));
    ASSERT_TRUE(r && r->FPedido);
    EXPECT_EQ(r->FPedido->FCliente, u"Zé Ninguém"_qs);
    EXPECT_TRUE(rio.ultimaTroca().resposta.startsWith("<?xml"));
}

TEST_F(Proxy, NuloAnulavelNaResposta)
{
    THTTPRIO rio(servidor->url(u"pedidos"_qs));
    std::unique_ptr<Resultado> r(ProxyPedidos(rio).Consulta(9, u"segredo"_qs));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FCodigo, 9);
    EXPECT_TRUE(r->FMensagem_Specified);
    EXPECT_TRUE(r->FMensagem.isNull());
    EXPECT_FALSE(r->FPedido_Specified);
}

TEST_F(Proxy, NaoQualificadoEIlimitadoIdaEVolta)
{
    THTTPRIO rio(servidor->url(u"transacao"_qs));
    requestTO pedido;
    for (const auto &[chave, valor] : {std::pair(u"a"_qs, u"1"_qs), std::pair(u"b"_qs, u"2"_qs)}) {
        auto *f = new fieldTO;
        f->Fkey = chave;
        f->Fkey_Specified = true;
        f->Fvalue = valor;
        f->Fvalue_Specified = true;
        pedido.Ffields.push_back(f);
    }
    pedido.Ffields_Specified = true;
    responseTO resposta;
    rio.invoca<ITransacao>(Chamada(u"execute"_qs).argumento(&pedido).retorno(resposta));
    ASSERT_EQ(resposta.size(), 2u);
    EXPECT_EQ(resposta[0]->Fkey, u"2"_qs);
    EXPECT_EQ(resposta[0]->Fvalue, u"b"_qs);
    EXPECT_EQ(resposta[1]->Fkey, u"1"_qs);
    for (auto *f : resposta)
        delete f;
}

TEST_F(Proxy, RpcComArrayEMultiRef)
{
    THTTPRIO rio(servidor->url(u"rpc"_qs));
    CepStructArray enderecos;
    rio.invoca<ICep>(Chamada(u"BuscaEnderecos"_qs)
                         .argumento(u"01001-000"_qs)
                         .argumento(ArrayOfint())
                         .retorno(enderecos));
    ASSERT_EQ(enderecos.size(), 2u);
    EXPECT_EQ(enderecos[0]->FLogradouro, u"Praça da Sé"_qs);
    EXPECT_EQ(enderecos[0]->FNumero, 1);
    EXPECT_EQ(enderecos[1]->FCep, u"01002-000"_qs);
    for (auto *e : enderecos)
        delete e;
}

TEST_F(Proxy, RpcParametrosDeSaidaEVariantes)
{
    THTTPRIO rio(servidor->url(u"rpc"_qs));
    QVariant dono = u"antes"_qs;
    qint32 total = 0;
    QVariant resultado;
    rio.invoca<ICep>(Chamada(u"Dados"_qs)
                         .argumento(u"Clientes"_qs)
                         .argumento(dono)
                         .argumento(total)
                         .retorno(resultado));
    EXPECT_EQ(resultado, QVariant(QVariantList{7, u"sete"_qs, true}));
    EXPECT_EQ(dono, QVariant(u"contexto"_qs));
    EXPECT_EQ(total, 3);
    // The request carried the in-out value but not the output-only one.
    const auto pedido = No::le(rio.ultimaTroca().requisicao);
    const No &op = *pedido->filho(u"Body"_qs)->filhos.front();
    EXPECT_EQ(op.filho(u"OwnerData"_qs)->texto, u"antes"_qs);
    EXPECT_EQ(op.filho(u"Total"_qs), nullptr);
}

template <class I>
void consultaHttp(const Servidor &servidor, const char *metodo)
{
    THTTPRIO rio(servidor.url(u"http"_qs));
    Resultado *r = nullptr;
    const QString token = u"a b&c=d/é+"_qs;
    rio.invoca<I>(Chamada(u"Consulta"_qs).argumento(u"17"_qs).argumento(token).retorno(r));
    std::unique_ptr<Resultado> dono(r);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FCodigo, 17);
    EXPECT_EQ(r->FMensagem, QString::fromLatin1(metodo) + u' ' + token);
}

TEST_F(Proxy, LigacoesHttpGetEPost)
{
    consultaHttp<IConsultaGet>(*servidor, "GET");
    consultaHttp<IConsultaPost>(*servidor, "POST");
}

TEST_F(Proxy, HttpGetComErro)
{
    THTTPRIO rio(servidor->url(u"outro"_qs));
    Resultado *r = nullptr;
    EXPECT_THROW(rio.invoca<IConsultaGet>(
                     Chamada(u"Consulta"_qs).argumento(u"1"_qs).argumento(u""_qs).retorno(r)),
                 ErroSoap);
    EXPECT_EQ(rio.ultimaTroca().statusHttp, 404);
}

struct CasoFalha
{
    const char *caminho;
    ErroSoap::Tipo tipo;
    int status;
    const char *mensagem;
};

class FalhasDoProxy : public Proxy, public testing::WithParamInterface<CasoFalha>
{};

TEST_P(FalhasDoProxy, LevantaErroComTexto)
{
    const CasoFalha &caso = GetParam();
    try {
        enviaPedido(QString::fromLatin1(caso.caminho));
        FAIL() << "sem exceção";
    } catch (const ErroSoap &e) {
        EXPECT_EQ(e.tipo(), caso.tipo);
        EXPECT_EQ(e.statusHttp(), caso.status);
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(caso.mensagem))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhasDoProxy,
                         testing::Values(CasoFalha{"falha", ErroSoap::Tipo::Falha, 500,
                                                   "Pedido recusado: cliente bloqueado"},
                                         CasoFalha{"erro500", ErroSoap::Tipo::Http, 500,
                                                   "Erro HTTP 500 (Internal Server Error)"}),
                         [](const auto &info) { return std::string(info.param.caminho); });

TEST(ProxySemServidor, ConexaoRecusadaEhErroDeTransporte)
{
    registraTeste();
    // A port that was free a moment ago: nobody listens on it.
    QProcess porta;
    porta.start(u"/usr/bin/python3"_qs,
                {u"-c"_qs,
                 u"import socket; s=socket.socket(); s.bind(('127.0.0.1',0)); "
                 "print(s.getsockname()[1])"_qs});
    porta.waitForFinished();
    THTTPRIO rio(QStringLiteral("http://usuario:senha@127.0.0.1:%1/")
                     .arg(porta.readAllStandardOutput().trimmed().toInt()));
    Pedido p;
    Resultado *r = nullptr;
    try {
        rio.invoca<IPedidos>(Chamada(u"EnviaPedido"_qs).argumento(&p).retorno(r));
        FAIL() << "sem exceção";
    } catch (const ErroSoap &e) {
        EXPECT_EQ(e.tipo(), ErroSoap::Tipo::Transporte);
        EXPECT_FALSE(e.mensagem().contains(u"senha"_qs)) << e.what();
    }
    EXPECT_EQ(r, nullptr);
}

// HTTPS to a server whose self-signed certificate the test makes.
class ProxyTls : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        certificado = pasta->filePath(u"cert.pem"_qs);
        const QString chave = pasta->filePath(u"chave.pem"_qs);
        QProcess openssl;
        openssl.start(u"openssl"_qs,
                      {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"rsa:2048"_qs, u"-nodes"_qs,
                       u"-keyout"_qs, chave, u"-out"_qs, certificado, u"-days"_qs, u"1"_qs,
                       u"-subj"_qs, u"/CN=127.0.0.1"_qs, u"-addext"_qs,
                       u"subjectAltName=IP:127.0.0.1"_qs});
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
        servidor = new Servidor({u"--tls"_qs, certificado, chave});
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        delete pasta;
    }

    static inline QTemporaryDir *pasta = nullptr;
    static inline QString certificado;
    static inline Servidor *servidor = nullptr;
};

TEST_F(ProxyTls, CertificadoNaoConfiavelRecusado)
{
    THTTPRIO rio(servidor->url(u"pedidos"_qs, u"https"_qs));
    Pedido p;
    Resultado *r = nullptr;
    try {
        ProxyPedidos(rio).EnviaPedido(&p);
        FAIL() << "certificado aceito sem confiança";
    } catch (const ErroSoap &e) {
        EXPECT_EQ(e.tipo(), ErroSoap::Tipo::Transporte);
        EXPECT_EQ(e.statusHttp(), 0);
    }
    EXPECT_EQ(r, nullptr);
}

TEST_F(ProxyTls, CertificadoConfiavelPelaConfiguracao)
{
    ConfiguracaoHttp configuracao;
    configuracao.arquivoCa = certificado;
    THTTPRIO rio(servidor->url(u"pedidos"_qs, u"https"_qs), configuracao);
    Pedido p;
    std::unique_ptr<Resultado> r(ProxyPedidos(rio).EnviaPedido(&p));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FCodigo, 1);
}

} // namespace
