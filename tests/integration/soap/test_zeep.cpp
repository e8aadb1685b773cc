// Requests built by our run-time against the ones zeep builds from the WSDL we write.
#include "Arvore.h"
#include "ContratosTeste.h"
#include "Python.h"

#include "integration/soap/Escritor.h"
#include "integration/soap/Wsdl.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vorna::integration::soap;
using namespace vorna::integration::soap::teste;

namespace {

// Builds our request for call c by looking up the port's operation under the call's operation name
// and dereferencing the result, so every case must name an operation that the port has; the call's
// arguments go in as they are.
QByteArray envelope(const InfoPorta &porta, const Chamada &c)
{
    return montaRequisicao(porta, *porta.operacao(c.operacao()), c.argumentos());
}

// One comparison: nome names the gtest instance, porta is looked up in the registry, operacao and
// argumentosZeep go to the Python script for the zeep side, and monta builds our side from the
// same port, so both requests come from one port description.
struct CasoZeep
{
    const char *nome;
    const char *porta;
    const char *operacao;
    const char *argumentosZeep;
    std::function<QByteArray(const InfoPorta &)> monta;
};

// Returns a heap Pedido that the caller owns, which is why the first case wraps it in unique_ptr;
// it fills every field listed in that case's JSON, including a second item with no code and a null
// price.
Pedido *pedidoCompleto()
{
    auto *p = new Pedido;
    p->FNumero = 42;
    p->SetCliente(u"José da Silva"_qs);
    // The -180 offset has to agree with the "-03:00" in the first case's zeep arguments, or the
    // two Emissao values differ.
    p->SetEmissao(new TXSDateTime(QDate(2024, 5, 1), QTime(13, 45), -180));
    auto *a = new Item;
    a->SetCodigo(u"A1"_qs);
    a->FQuantidade = 2;
    a->SetPreco(new TXSDecimal(u"10.50"_qs));
    auto *b = new Item;
    b->FQuantidade = 1;
    b->SetPreco(nullptr);
    ArrayOfItem itens;
    itens.push_back(a);
    itens.push_back(b);
    p->SetItens(itens);
    p->SetEtiquetas({u"x"_qs, u"y"_qs});
    p->SetSituacao(Situacao::Em_Analise);
    // The literal is split because \x01abc would be read as one long hex escape; the length 5 is
    // passed because the data starts with a zero byte.
    p->SetAnexo(Bytes("\x00\x01"
                      "abc",
                      5));
    p->FUrgente = true;
    p->FPeso = 1.5;
    return p;
}

const CasoZeep casosZeep[] = {
    {"PedidoCompleto", "IPedidos", "EnviaPedido",
     R"({"pedido": {"Numero": 42, "Cliente": "José da Silva",
         "Emissao": "2024-05-01T13:45:00-03:00",
         "Itens": {"Item": [{"Codigo": "A1", "Quantidade": 2, "Preco": "10.50"},
                            {"Quantidade": 1, "Preco": {"$nil": true}}]},
         "Etiquetas": {"string": ["x", "y"]}, "Situacao": "Em_Analise",
         "Anexo": {"$base64": "AAFhYmM="}, "Urgente": true, "Peso": 1.5}})",
     [](const InfoPorta &porta) {
         // The tree lives until envelope has serialized it and is freed when the lambda returns.
         std::unique_ptr<Pedido> p(pedidoCompleto());
         return envelope(porta, Chamada(u"EnviaPedido"_qs).argumento(p.get()));
     }},
    {"PedidoSemOpcionais", "IPedidos", "EnviaPedido",
     R"({"pedido": {"Numero": 0, "Urgente": false, "Peso": 2.5}})",
     [](const InfoPorta &porta) {
         // Only the weight is set; the expected JSON still lists Numero 0 and Urgente false, so
         // our side must write those defaults and leave out the unset optional fields.
         Pedido p;
         p.FPeso = 2.5;
         return envelope(porta, Chamada(u"EnviaPedido"_qs).argumento(&p));
     }},
    {"PedidoVaziosENulos", "IPedidos", "EnviaPedido",
     R"({"pedido": {"Numero": 7, "Cliente": "", "Itens": {}, "Principal": {"$nil": true},
         "Urgente": false, "Peso": 2.5}})",
     [](const InfoPorta &porta) {
         Pedido p;
         p.FNumero = 7;
         p.SetCliente(u""_qs);
         // An empty list and a null Principal are set explicitly, unlike the previous case, so
         // that the empty "Itens" element and the nil element are both compared.
         p.SetItens({});
         p.SetPrincipal(nullptr);
         p.FPeso = 2.5;
         return envelope(porta, Chamada(u"EnviaPedido"_qs).argumento(&p));
     }},
    {"ParametrosSimplesETokenNulo", "IPedidos", "Consulta",
     R"({"numero": 9, "token": {"$nil": true}})",
     [](const InfoPorta &porta) {
         // A default-constructed QString must come out as nil, like the token in the JSON, while
         // the empty Cliente of the previous case must come out as an empty element.
         return envelope(porta, Chamada(u"Consulta"_qs).argumento(qint64(9)).argumento(QString()));
     }},
    {"NaoQualificadoEIlimitado", "ITransacao", "execute",
     R"({"arg0": {"context": "c", "fields": [{"key": "a", "value": "1"}, {"key": "b"}]}})",
     [](const InfoPorta &porta) {
         // The _Specified flags decide which members are written: b sets only its key, which
         // matches the zeep entry that has no value.
         requestTO r;
         r.Fcontext = u"c"_qs;
         r.Fcontext_Specified = true;
         auto *a = new fieldTO;
         a->Fkey = u"a"_qs;
         a->Fkey_Specified = true;
         a->Fvalue = u"1"_qs;
         a->Fvalue_Specified = true;
         auto *b = new fieldTO;
         b->Fkey = u"b"_qs;
         b->Fkey_Specified = true;
         r.Ffields.push_back(a);
         r.Ffields.push_back(b);
         r.Ffields_Specified = true;
         return envelope(porta, Chamada(u"execute"_qs).argumento(&r));
     }},
    {"RpcLatin1", "IAverbacao", "Averba", R"({"usuario": "usuário", "xml": "<a>ação €</a>"})",
     [](const InfoPorta &porta) {
         // The same accented text and euro sign as in the JSON, so both sides have to encode
         // characters outside ASCII in the same way.
         return envelope(
             porta, Chamada(u"Averba"_qs).argumento(u"usuário"_qs).argumento(u"<a>ação €</a>"_qs));
     }},
};

class ComparacaoZeep : public testing::TestWithParam<CasoZeep>
{
protected:
    // Registers the test contracts once for the suite, before any InvRegistry lookup in the test
    // body.
    static void SetUpTestSuite() { registraTeste(); }
};

TEST_P(ComparacaoZeep, MesmaArvoreQueOZeep)
{
    const CasoZeep &caso = GetParam();
    // A port name that is not registered gives null, and the case stops here.
    const InfoPorta *porta = InvRegistry().busca(QString::fromLatin1(caso.porta));
    ASSERT_TRUE(porta);
    // The WSDL goes into a temporary folder that is deleted when the test ends; the file is closed
    // before the script runs, so its contents are complete on disk.
    QTemporaryDir pasta;
    const QString wsdl = pasta.filePath(u"servico.wsdl"_qs);
    QFile arquivo(wsdl);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(escreveWsdl(*porta));
    arquivo.close();

    // The script receives the WSDL path, the operation and the JSON arguments, and its output is
    // parsed as the expected tree.
    const QByteArray doZeep = executaPython(
        u"pedido_zeep.py"_qs,
        {wsdl, QString::fromLatin1(caso.operacao), QString::fromUtf8(caso.argumentosZeep)});
    const QByteArray nosso = caso.monta(*porta);
    const auto esperado = No::le(doZeep);
    const auto obtido = No::le(nosso);
    // Only the operation elements are compared, and an empty difference means they match; on
    // failure both raw envelopes are printed.
    EXPECT_EQ(diferenca(operacaoDo(*esperado), operacaoDo(*obtido)), QString())
        << "zeep: " << doZeep.toStdString() << "\nnosso: " << nosso.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Envelopes, ComparacaoZeep, testing::ValuesIn(casosZeep),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
