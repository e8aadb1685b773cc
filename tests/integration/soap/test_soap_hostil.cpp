// The SOAP proxy and vorna-soap against a server that answers as a hostile one would; the
// server also serves canned bodies, for answers written by hand.
#include "ContratosTeste.h"
#include "ServidorHostil.h"

#include "cli/soap/ProgramaSoap.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/THTTPRIO.h"

#include <QBuffer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace vorna::integration::soap;
using namespace vorna::integration::soap::teste;
using vorna::integration::http::teste::ServidorHostil;

namespace {

const QByteArray RespostaConsulta =
    R"(<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
<ConsultaResponse xmlns="http://tempuri.org/"><ConsultaResult
 xmlns:a="http://schemas.datacontract.org/2004/07/Teste.Dominio"><a:Codigo>7</a:Codigo>
</ConsultaResult></ConsultaResponse></s:Body></s:Envelope>)";

struct Execucao
{
    int codigo;
    QByteArray saida;
    QString erro;
};

class SoapHostil : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registraTeste();
        servidor = new ServidorHostil;
        servidor->defineCorpo(u"consulta"_qs, RespostaConsulta);
    }
    static void TearDownTestSuite() { delete servidor; }
    void SetUp() override { servidor->requisicoes(); }

    static Execucao chamar(const QString &url)
    {
        QBuffer saida;
        QBuffer erro;
        saida.open(QIODevice::WriteOnly);
        erro.open(QIODevice::WriteOnly);
        const int codigo = vorna::cli::soap::executaVornaSoap(
            {u"vorna-soap"_qs, u"chamar"_qs, u"--url"_qs, url, u"IPedidos"_qs, u"Consulta"_qs,
             u"--json"_qs, u"{\"numero\": 1, \"token\": \"t\"}"_qs, u"--ca"_qs,
             servidor->arquivo(u"ca.pem"_qs), u"--tempo-limite"_qs, u"2"_qs},
            saida, erro);
        return {codigo, saida.data(), QString::fromUtf8(erro.data())};
    }

    static inline ServidorHostil *servidor = nullptr;
};

TEST_F(SoapHostil, CorpoPreparadoLidoPeloProxy)
{
    const Execucao e = chamar(servidor->url(u"corpo/consulta"_qs, u"H"_qs));
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    EXPECT_EQ(nlohmann::json::parse(e.saida.toStdString()).at("resultado").at("Codigo"), 7);
}

struct CasoSoap
{
    const char *nome;
    const char *caso;
    const char *porta;
    const char *mensagem;
};

class RespostasSoapHostis : public SoapHostil, public testing::WithParamInterface<CasoSoap>
{};

TEST_P(RespostasSoapHostis, SaemComCodigoUmEMensagemClara)
{
    const CasoSoap &caso = GetParam();
    const Execucao e =
        chamar(servidor->url(QString::fromUtf8(caso.caso), QString::fromUtf8(caso.porta)));
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.saida.isEmpty());
    EXPECT_TRUE(e.erro.contains(QString::fromUtf8(caso.mensagem))) << e.erro.toStdString();
    // No redirect is ever followed, to https or anywhere else.
    EXPECT_FALSE(servidor->recebeu(u"/alvo"_qs));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostasSoapHostis,
    testing::Values(
        CasoSoap{"BombaGzip", "bomba", "H", "A resposta passou do limite de 33554432 bytes"},
        CasoSoap{"Enorme", "enorme", "H", "A resposta passou do limite"},
        CasoSoap{"EnormeSemTamanho", "enorme-sem-tamanho", "H", "A resposta passou do limite"},
        CasoSoap{"Lenta", "lento", "H", "Tempo esgotado"},
        CasoSoap{"CertificadoDeOutroNome", "corpo/consulta", "C",
                 "Certificado do servidor recusado"},
        CasoSoap{"RedirecionaParaOutroHost", "redireciona/302/outro-host", "A", "Erro HTTP 302"},
        CasoSoap{"RedirecionaDeHttpsParaHttp", "redireciona/307/http", "A", "Erro HTTP 307"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(SoapHostil, LimiteDaRespostaNaConfiguracao)
{
    ConfiguracaoHttp configuracao;
    configuracao.bytesResposta = RespostaConsulta.size() - 1;
    THTTPRIO rio(servidor->url(u"corpo/consulta"_qs, u"H"_qs), configuracao);
    Resultado *r = nullptr;
    try {
        rio.invoca<IPedidos>(
            Chamada(u"Consulta"_qs).argumento(qint64(1)).argumento(u"t"_qs).retorno(r));
        FAIL() << "resposta acima do limite aceita";
    } catch (const ErroSoap &e) {
        EXPECT_EQ(e.tipo(), ErroSoap::Tipo::Transporte);
        EXPECT_TRUE(e.mensagem().contains(
            QStringLiteral("limite de %1 bytes").arg(configuracao.bytesResposta)))
            << e.what();
    }
    EXPECT_EQ(r, nullptr);
}

} // namespace
