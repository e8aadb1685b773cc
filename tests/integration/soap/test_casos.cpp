// The edge cases of contracts on the wire and of their ownership.
#include "Arvore.h"
#include "ContratosTeste.h"

#include "integration/soap/Escritor.h"
#include "integration/soap/Leitor.h"
#include "integration/soap/Wsdl.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorna::integration::soap;
using namespace vorna::integration::soap::teste;

namespace {

// registraTeste runs first so the lookup finds IPedidos, and the result of busca is dereferenced
// without a check.
const InfoPorta &pedidos()
{
    registraTeste();
    return *InvRegistry().busca(u"IPedidos"_qs);
}

QByteArray envelopeDe(Pedido &p)
{
    Pedido *pedido = &p; // the call keeps the argument's address
    const Chamada c = Chamada(u"EnviaPedido"_qs).argumento(pedido);
    // The argument list holds only the pedido, and the request is written as the EnviaPedido
    // operation of IPedidos.
    return montaRequisicao(pedidos(), *pedidos().operacao(c.operacao()), c.argumentos());
}

// The four ways a member can appear in the written request: absent, empty, xsi:nil, or with
// content.
enum class Estado { Omitido, Vazio, Nulo, ComConteudo };

struct CasoBorda
{
    const char *nome;
    // prepara changes a freshly built Pedido, and membro is the local name of the element checked
    // under the pedido parameter.
    std::function<void(Pedido &)> prepara;
    const char *membro;
    Estado esperado;
};

const CasoBorda casosBorda[] = {
    {"NadaDefinidoOmiteOpcional", [](Pedido &) {}, "Cliente", Estado::Omitido},
    {"TextoVazioDefinidoEscritoVazio", [](Pedido &p) { p.SetCliente(u""_qs); }, "Cliente",
     Estado::Vazio},
    {"TextoNuloAnulavelEscritoNil", [](Pedido &p) { p.SetCliente(QString()); }, "Cliente",
     Estado::Nulo},
    {"ObjetoNuloAnulavelEscritoNil", [](Pedido &p) { p.SetPrincipal(nullptr); }, "Principal",
     Estado::Nulo},
    {"ObjetoNuloNaoAnulavelOmitido", [](Pedido &p) { p.SetEmissao(nullptr); }, "Emissao",
     Estado::Omitido},
    {"ArrayVazioDefinidoEscritoVazio", [](Pedido &p) { p.SetItens({}); }, "Itens", Estado::Vazio},
    {"ArrayNuncaDefinidoOmitido", [](Pedido &) {}, "Itens", Estado::Omitido},
    {"ArrayComItens",
     [](Pedido &p) {
         ArrayOfItem itens;
         itens.push_back(new Item);
         p.SetItens(itens);
     },
     "Itens", Estado::ComConteudo},
    {"ObrigatorioSempreEscrito", [](Pedido &) {}, "Numero", Estado::ComConteudo},
};

class CasosDeBorda : public testing::TestWithParam<CasoBorda>
{};

TEST_P(CasosDeBorda, ElementoComoEsperado)
{
    Pedido p;
    GetParam().prepara(p);
    const auto envelope = No::le(envelopeDe(p));
    // The operation element's first child is the pedido parameter, and its members are found by
    // local name.
    const No &pedido = *operacaoDo(*envelope).filhos.front();
    const No *membro = pedido.filho(QString::fromLatin1(GetParam().membro));
    switch (GetParam().esperado) {
    case Estado::Omitido:
        EXPECT_EQ(membro, nullptr);
        break;
    case Estado::Vazio:
        ASSERT_NE(membro, nullptr);
        EXPECT_FALSE(membro->nulo());
        EXPECT_TRUE(membro->filhos.empty());
        EXPECT_TRUE(membro->texto.isEmpty());
        break;
    case Estado::Nulo:
        ASSERT_NE(membro, nullptr);
        EXPECT_TRUE(membro->nulo());
        break;
    case Estado::ComConteudo:
        ASSERT_NE(membro, nullptr);
        EXPECT_FALSE(membro->nulo());
        // Content is either text, as with Numero's "0", or children, as with the Item inside
        // Itens.
        EXPECT_TRUE(!membro->filhos.empty() || !membro->texto.isEmpty());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Pedido, CasosDeBorda, testing::ValuesIn(casosBorda),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(CasosDeBorda, ContratoSemNadaDefinidoEhElementoVazio)
{
    registraTeste();
    requestTO r;
    requestTO *pedido = &r;
    const Chamada c = Chamada(u"execute"_qs).argumento(pedido);
    const InfoPorta &porta = *InvRegistry().busca(u"ITransacao"_qs);
    // execute is the only method registered for ITransacao, so it is the first operation.
    const auto envelope = No::le(montaRequisicao(porta, porta.operacoes.front(), c.argumentos()));
    const No &arg0 = *operacaoDo(*envelope).filhos.front();
    EXPECT_EQ(arg0.nome, u"arg0"_qs);
    EXPECT_TRUE(arg0.filhos.empty());
    EXPECT_FALSE(arg0.nulo());
}

// Builds a tree of counted objects: the pedido, two items with decimals, a main item and a
// date.
Pedido *arvoreContada()
{
    // Every object here is counted: one Pedido, one DataContada, two Items each with a
    // DecimalContado, and the main Item.
    auto *p = new Pedido;
    p->SetEmissao(new DataContada(QDate(2024, 1, 2), QTime(3, 4, 5)));
    ArrayOfItem itens;
    for (int i = 0; i < 2; ++i) {
        auto *item = new Item;
        item->SetPreco(new DecimalContado(u"1.5"_qs));
        itens.push_back(item);
    }
    p->SetItens(itens);
    p->SetPrincipal(new Item);
    return p;
}

TEST(Propriedade, LiberarContratoLiberaArvoreUmaVez)
{
    vivos = 0;
    Pedido *p = arvoreContada();
    // 1 pedido + 1 date + 2 × (item + decimal) + 1 main item = 7.
    EXPECT_EQ(vivos, 1 + 1 + 2 * 2 + 1);
    delete p;
    EXPECT_EQ(vivos, 0);
}

TEST(Propriedade, SetterNaoLiberaObjetoAnterior)
{
    vivos = 0;
    auto *p = new Pedido;
    auto *primeiro = new Item;
    p->SetPrincipal(primeiro);
    // The second SetPrincipal overwrites the pointer and does not free the first item, so 3
    // objects are alive: the pedido and both items.
    p->SetPrincipal(new Item);
    EXPECT_EQ(vivos, 3);
    primeiro->SetCodigo(u"ainda vivo"_qs);
    delete p;
    // Deleting the pedido frees only the second item, and the first stays alive until it is
    // deleted by hand.
    EXPECT_EQ(vivos, 1);
    delete primeiro;
    EXPECT_EQ(vivos, 0);
}

TEST(Propriedade, ResultadoLidoLiberadoPorInteiro)
{
    registraTeste();
    // The same tree, read back from an answer, is freed whole by deleting the result.
    std::unique_ptr<Pedido> original(arvoreContada());
    const QByteArray pedidoXml = envelopeDe(*original);
    const auto envelope = No::le(pedidoXml);
    const QString corpo = operacaoDo(*envelope).filhos.front()->xml();
    // The pedido element written in the request becomes the Pedido member of a Resultado. replace
    // renames every "pedido" in those bytes to "Pedido".
    const QByteArray resposta =
        "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
        "<EnviaPedidoResponse xmlns='http://tempuri.org/'><EnviaPedidoResult "
        "xmlns:d='"
        + espacoDominio.toUtf8() + "'><d:Codigo>0</d:Codigo>"
        + corpo.toUtf8().replace("pedido", "Pedido")
        + "</EnviaPedidoResult></EnviaPedidoResponse></s:Body></s:Envelope>";
    // The count is reset after the original tree is built, so only objects made while reading the
    // answer are counted.
    vivos = 0;
    Resultado *r = nullptr;
    Pedido *pedido = original.get();
    const Chamada c = Chamada(u"EnviaPedido"_qs).argumento(pedido).retorno(r);
    leResposta(pedidos(), *pedidos().operacao(u"EnviaPedido"_qs), resposta, c);
    ASSERT_TRUE(r && r->FPedido);
    EXPECT_EQ(r->FPedido->FItens.size(), 2u);
    // 5 = 1 + 1 + 2 + 1, the counted classes the reader creates.
    EXPECT_EQ(vivos, 1 + 1 + 2 + 1); // result, pedido, items, main item (values uncounted)
    delete r;
    EXPECT_EQ(vivos, 0);
}

TEST(ParDeTipos, ClassesDoParEscrevemMesmoNomeEMembros)
{
    Pedido tipo;
    Pedido2 elemento;
    // The same values are set on both classes through the base type, so any difference comes from
    // the registration alone.
    for (Pedido *p : {&tipo, static_cast<Pedido *>(&elemento)}) {
        p->FNumero = 5;
        p->SetCliente(u"Ana"_qs);
        p->SetSituacao(Situacao::Fechado);
    }
    EXPECT_EQ(envelopeDe(tipo), envelopeDe(elemento));
    const QByteArray wsdl = escreveWsdl(pedidos());
    EXPECT_EQ(wsdl.count("<xsd:complexType name=\"Pedido\""), 1) << wsdl.toStdString();
    EXPECT_EQ(wsdl.count("name=\"Pedido2\""), 0);
}

TEST(Codificacao, Latin1DeclaradaNoFio)
{
    registraTeste();
    const InfoPorta &porta = *InvRegistry().busca(u"IAverbacao"_qs);
    const QString usuario = u"usuário"_qs;
    const QString xml = u"<a>ação €</a>"_qs;
    const Chamada c = Chamada(u"Averba"_qs).argumento(usuario).argumento(xml);
    const QByteArray bytes = montaRequisicao(porta, porta.operacoes.front(), c.argumentos());
    // á becomes the byte E1, ç becomes E7 and ã becomes E3. € has no Latin-1 byte, so it is sent
    // as &#8364;. The markup inside the text parameter is escaped.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(bytes.contains("usu\xe1rio"));
    EXPECT_TRUE(bytes.contains("&lt;a&gt;a\xe7\xe3o &#8364;&lt;/a&gt;"));
    const auto lido = No::le(bytes);
    // Reading the bytes back restores the original text, including the euro sign.
    EXPECT_EQ(operacaoDo(*lido).filho(u"xml"_qs)->texto, u"<a>ação €</a>"_qs);
}

TEST(Rpc, ArrayCodificadoComTipos)
{
    registraTeste();
    const InfoPorta &porta = *InvRegistry().busca(u"ICep"_qs);
    ArrayOfint numeros;
    numeros.assign({7, 8});
    const QString codigoPostal = u"01001-000"_qs;
    const Chamada c = Chamada(u"BuscaEnderecos"_qs).argumento(codigoPostal).argumento(numeros);
    const auto envelope =
        No::le(montaRequisicao(porta, *porta.operacao(c.operacao()), c.argumentos()));
    const No &op = operacaoDo(*envelope);
    EXPECT_EQ(op.espaco, espacoCep);
    const No *cep = op.filho(u"Cep"_qs);
    ASSERT_TRUE(cep);
    EXPECT_TRUE(cep->espaco.isEmpty());
    EXPECT_EQ(cep->resolve(*cep->atributo(nsXsi, u"type"_qs)), std::pair(nsXsd, u"string"_qs));
    const No *lista = op.filho(u"Numeros"_qs);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->resolve(*lista->atributo(nsXsi, u"type"_qs)),
              std::pair(nsCodificacao, u"Array"_qs));
    // Two numbers give the array type xsd:int[2], and the second entry carries "8".
    EXPECT_EQ(*lista->atributo(nsCodificacao, u"arrayType"_qs), u"xsd:int[2]"_qs);
    ASSERT_EQ(lista->filhos.size(), 2u);
    EXPECT_EQ(lista->filhos[1]->texto, u"8"_qs);
}

TEST(Rpc, TextoNuloEscritoComoNil)
{
    // RPC/encoded has no optional accessors: a null text is xsi:nil, not an empty text.
    registraTeste();
    const InfoPorta &porta = *InvRegistry().busca(u"ICep"_qs);
    const QString semCep;
    // The operation takes two arguments, so an empty array is passed alongside the null text.
    const ArrayOfint numeros;
    const Chamada c = Chamada(u"BuscaEnderecos"_qs).argumento(semCep).argumento(numeros);
    const auto envelope =
        No::le(montaRequisicao(porta, *porta.operacao(c.operacao()), c.argumentos()));
    const No *cep = operacaoDo(*envelope).filho(u"Cep"_qs);
    ASSERT_TRUE(cep);
    EXPECT_TRUE(cep->nulo());
}

struct CasoObrigatorio
{
    const char *membro;
    const char *texto; // the default's wire text; null: a contract with its own defaults
};

// Every kind of value a required member may hold, never set.
const CasoObrigatorio casosObrigatorios[] = {
    {"Texto", ""},          {"Inteiro", "0"},
    {"Curto", "0"},         {"Longo", "0"},
    {"Byte", "0"},          {"Logico", "false"},
    {"Real", "0"},          {"DataHora", "0001-01-01T00:00:00"},
    {"Decimal", "0"},       {"Variante", ""},
    {"Situacao", "Aberto"}, {"Item", nullptr},
    {"Textos", ""},         {"Bytes", ""},
};

class MembroObrigatorio : public testing::TestWithParam<CasoObrigatorio>
{};

TEST_P(MembroObrigatorio, SempreEscritoComOPadraoDoTipo)
{
    registraTeste();
    const InfoPorta &porta = *InvRegistry().busca(u"IAmostras"_qs);
    Obrigatorios nuncaDefinido;
    Obrigatorios *parametro = &nuncaDefinido;
    const Chamada c = Chamada(u"EnviaObrigatorios"_qs).argumento(parametro);
    const auto envelope =
        No::le(montaRequisicao(porta, *porta.operacao(c.operacao()), c.argumentos()));
    const No &contrato = *operacaoDo(*envelope).filhos.front();
    const No *membro = contrato.filho(QString::fromLatin1(GetParam().membro));
    ASSERT_TRUE(membro) << GetParam().membro << " ausente";
    // Members with a wire text compare it after trimming. Item has none, and the test expects a
    // null FItem to be written as an Item whose required Quantidade is "0".
    if (GetParam().texto) {
        EXPECT_EQ(membro->texto.trimmed(), QString::fromLatin1(GetParam().texto));
        return;
    }
    const No *quantidade = membro->filho(u"Quantidade"_qs);
    ASSERT_TRUE(quantidade);
    EXPECT_EQ(quantidade->texto, u"0"_qs);
}

// Each instance is named after its member, for example
// Tipos/MembroObrigatorio.SempreEscritoComOPadraoDoTipo/Decimal.
INSTANTIATE_TEST_SUITE_P(Tipos, MembroObrigatorio, testing::ValuesIn(casosObrigatorios),
                         [](const auto &info) { return std::string(info.param.membro); });

} // namespace
