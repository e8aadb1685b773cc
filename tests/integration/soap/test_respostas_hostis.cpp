// Answers a hostile or broken server may send: each refused with its reason, the process
// intact; what cannot be read of a good answer comes back as a warning.
#include "ContratosTeste.h"
#include "RespostasHostis.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Json.h"
#include "integration/soap/Leitor.h"
#include "integration/soap/Xml.h"

#include <gtest/gtest.h>

using namespace vorna::integration::soap;
using namespace vorna::integration::soap::teste;

namespace {

class RespostaRecusada : public testing::TestWithParam<RespostaHostil>
{};

TEST_P(RespostaRecusada, ErroComOMotivo)
{
    registraTeste();
    const RespostaHostil &caso = GetParam();
    const InfoPorta &porta = *InvRegistry().busca(caso.porta);
    const InfoOperacao &operacao = *porta.operacao(caso.operacao);
    ChamadaJson chamada(porta, operacao);
    try {
        leResposta(porta, operacao, caso.resposta, chamada.chamada());
        FAIL() << "resposta aceita";
    } catch (const ErroSoap &e) {
        EXPECT_EQ(e.tipo(), ErroSoap::Tipo::Resposta);
        EXPECT_TRUE(e.mensagem().contains(caso.mensagem)) << e.mensagem().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Leitor, RespostaRecusada, testing::ValuesIn(respostasHostis()),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Profundidade, NoLimiteLidaAlemDeleRecusada)
{
    // Envelope, Body, the wrapper and the result take four levels of the limit.
    const auto resposta = [](int niveis) {
        return "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
               "<DadosResponse xmlns='urn:Teste-ICep'><return>"
            + QByteArray("<item>").repeated(niveis) + QByteArray("</item>").repeated(niveis)
            + "</return></DadosResponse></s:Body></s:Envelope>";
    };
    EXPECT_NO_THROW(No::le(resposta(profundidadeMaxima - 4)));
    EXPECT_THROW(No::le(resposta(profundidadeMaxima - 3)), ErroSoap);
}

TEST(Enumeracao, ValorDesconhecidoViraAvisoEMembroNaoInformado)
{
    registraTeste();
    const InfoPorta &porta = *InvRegistry().busca(u"IPedidos"_qs);
    Resultado *r = nullptr;
    Pedido *pedido = nullptr;
    const Chamada c = Chamada(u"EnviaPedido"_qs).argumento(pedido).retorno(r);
    const QStringList avisos =
        leResposta(porta, *porta.operacao(u"EnviaPedido"_qs), respostaComSituacao("Suspenso"), c);
    std::unique_ptr<Resultado> dono(r);
    ASSERT_TRUE(r && r->FPedido);
    EXPECT_EQ(r->FCodigo, 7);
    EXPECT_EQ(r->FPedido->FNumero, 42);
    EXPECT_TRUE(r->FPedido->FUrgente);
    EXPECT_FALSE(r->FPedido->FSituacao_Specified);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(u"\"Suspenso\""_qs)) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(u"Situacao"_qs));
}

} // namespace
