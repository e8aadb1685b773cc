// vorna-soap on the test port types.
#include "Arvore.h"
#include "ContratosTeste.h"
#include "PastasConfiguracao.h"
#include "RespostasHostis.h"
#include "Servidor.h"

#include "cli/soap/ProgramaSoap.h"
#include "integration/services/RegistroServicos.h"

#include "integration/soap/Escritor.h"
#include "integration/soap/Xml.h"

#include <QBuffer>
#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace vorna::integration::soap;
using namespace vorna::integration::soap::teste;
using vorna::cli::soap::executaVornaSoap;

namespace {

struct Execucao
{
    int codigo;
    QByteArray saida;
    QString erro;
};

Execucao executa(const QStringList &argumentos)
{
    registraTeste();
    QBuffer saida;
    QBuffer erro;
    saida.open(QIODevice::WriteOnly);
    erro.open(QIODevice::WriteOnly);
    const int codigo = executaVornaSoap(QStringList{u"vorna-soap"_qs} + argumentos, saida, erro);
    return {codigo, saida.data(), QString::fromUtf8(erro.data())};
}

const char *const pedidoJson = R"({"pedido": {"Numero": 42, "Cliente": "José da Silva",
    "Emissao": "2024-05-01T13:45:00-03:00",
    "Itens": [{"Codigo": "A1", "Quantidade": 2, "Preco": "10.50"},
              {"Quantidade": 1, "Preco": null}],
    "Etiquetas": ["x", "y"], "Situacao": "Em_Analise", "Anexo": "AAFhYmM=",
    "Urgente": true, "Peso": 1.5}})";

TEST(VornaSoap, EnvelopeDoJsonIgualAoDosContratos)
{
    const Execucao e = executa({u"envelope"_qs, u"IPedidos"_qs, u"EnviaPedido"_qs, u"--json"_qs,
                                QString::fromUtf8(pedidoJson)});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();

    auto *p = new Pedido;
    p->FNumero = 42;
    p->SetCliente(u"José da Silva"_qs);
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
    p->SetAnexo(Bytes("\x00\x01"
                      "abc",
                      5));
    p->FUrgente = true;
    p->FPeso = 1.5;
    std::unique_ptr<Pedido> dono(p);
    const InfoPorta &porta = *InvRegistry().busca(u"IPedidos"_qs);
    const Chamada c = Chamada(u"EnviaPedido"_qs).argumento(p);
    EXPECT_EQ(e.saida, montaRequisicao(porta, porta.operacoes.front(), c.argumentos()) + '\n');
}

TEST(VornaSoap, ServicosListaPortasEOperacoes)
{
    const Execucao e = executa({u"servicos"_qs});
    ASSERT_EQ(e.codigo, 0);
    const QString texto = QString::fromUtf8(e.saida);
    EXPECT_TRUE(texto.contains(u"Teste.IPedidos (document/literal; http://tempuri.org/)"_qs))
        << e.saida.toStdString();
    EXPECT_TRUE(texto.contains(u"  EnviaPedido(pedido: Pedido) -> Resultado\n"_qs));
    EXPECT_TRUE(texto.contains(
        u"  Dados(Provedor: string, var OwnerData: anyType, out Total: int) -> anyType\n"_qs));
    EXPECT_TRUE(texto.contains(u"  execute(arg0: requestTO) -> fieldTO[]\n"_qs));
}

TEST(VornaSoap, WsdlDaPorta)
{
    const Execucao e =
        executa({u"wsdl"_qs, u"ICep"_qs, u"--endereco"_qs, u"http://exemplo.test/cep"_qs});
    ASSERT_EQ(e.codigo, 0);
    const auto wsdl = No::le(e.saida);
    EXPECT_EQ(wsdl->nome, u"definitions"_qs);
    EXPECT_EQ(wsdl->atributo({}, u"targetNamespace"_qs), espacoCep);
    EXPECT_TRUE(e.saida.contains("location=\"http://exemplo.test/cep\""));
    EXPECT_TRUE(e.saida.contains("style=\"rpc\""));
}

struct CasoUso
{
    const char *nome;
    QStringList argumentos;
    const char *mensagem;
};

class ErrosDeUso : public testing::TestWithParam<CasoUso>
{};

TEST_P(ErrosDeUso, SaiComCodigoDois)
{
    const Execucao e = executa(GetParam().argumentos);
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.saida.isEmpty());
    EXPECT_TRUE(e.erro.contains(QString::fromUtf8(GetParam().mensagem))) << e.erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ErrosDeUso,
    testing::Values(
        CasoUso{"SemComando", {}, "Informe um comando."},
        CasoUso{"ComandoDesconhecido", {u"apaga"_qs}, "Comando desconhecido: apaga"},
        CasoUso{"FaltaOperacao", {u"envelope"_qs, u"IPedidos"_qs}, "Uso: vorna-soap envelope"},
        CasoUso{"PortaDesconhecida",
                {u"envelope"_qs, u"INada"_qs, u"X"_qs},
                "Porta \"INada\" não registrada"},
        CasoUso{"OperacaoDesconhecida",
                {u"envelope"_qs, u"IPedidos"_qs, u"Apaga"_qs},
                "não tem a operação \"Apaga\""},
        CasoUso{"JsonInvalido",
                {u"envelope"_qs, u"IPedidos"_qs, u"Consulta"_qs, u"--json"_qs, u"{nao"_qs},
                "JSON inválido em --json"},
        CasoUso{"MembroDesconhecido",
                {u"envelope"_qs, u"IPedidos"_qs, u"EnviaPedido"_qs, u"--json"_qs,
                 u"{\"pedido\": {\"Itens\": [{\"Cdigo\": \"A\"}]}}"_qs},
                "pedido.Itens[0]: membro desconhecido \"Cdigo\""},
        CasoUso{"ForaDoLimite",
                {u"envelope"_qs, u"IPedidos"_qs, u"EnviaPedido"_qs, u"--json"_qs,
                 u"{\"pedido\": {\"Itens\": [{\"Quantidade\": 3000000000}]}}"_qs},
                "pedido.Itens[0].Quantidade: esperado inteiro dentro dos limites"},
        CasoUso{"EnumeracaoInvalida",
                {u"envelope"_qs, u"IPedidos"_qs, u"EnviaPedido"_qs, u"--json"_qs,
                 u"{\"pedido\": {\"Situacao\": \"Perdido\"}}"_qs},
                "pedido.Situacao: Valor \"Perdido\" inválido para o tipo Situacao."},
        CasoUso{
            "ParametroDesconhecido",
            {u"envelope"_qs, u"IPedidos"_qs, u"Consulta"_qs, u"--json"_qs, u"{\"numro\": 1}"_qs},
            "não tem o parâmetro \"numro\""},
        CasoUso{"ChamarSemUrl",
                {u"chamar"_qs, u"IPedidos"_qs, u"Consulta"_qs},
                "Informe o endereço do serviço com --url."}),
    [](const auto &info) { return std::string(info.param.nome); });

class VornaSoapChamar : public testing::Test
{
protected:
    static void SetUpTestSuite() { servidor = new Servidor; }
    static void TearDownTestSuite() { delete servidor; }
    static inline Servidor *servidor = nullptr;
};

TEST_F(VornaSoapChamar, ResultadoEmJson)
{
    const Execucao e =
        executa({u"chamar"_qs, u"--url"_qs, servidor->url(u"pedidos"_qs), u"IPedidos"_qs,
                 u"EnviaPedido"_qs, u"--json"_qs, u"{\"pedido\": {\"Numero\": 5}}"_qs});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const auto j = nlohmann::json::parse(e.saida.toStdString());
    const auto &r = j.at("resultado");
    EXPECT_EQ(r.at("Codigo"), 1);
    EXPECT_TRUE(QString::fromStdString(r.at("Mensagem")).endsWith(u"|5"_qs));
    const auto &p = r.at("Pedido");
    EXPECT_EQ(p.at("Cliente"), "Zé Ninguém");
    EXPECT_EQ(p.at("Emissao"), "2024-05-01T13:45:00.250-03:00");
    EXPECT_EQ(p.at("Itens")[0].at("Preco"), "10.50");
    EXPECT_TRUE(p.at("Itens")[1].at("Preco").is_null());
    EXPECT_FALSE(p.at("Itens")[1].contains("Codigo"));
    EXPECT_TRUE(p.at("Principal").is_null());
    EXPECT_EQ(p.at("Anexo"), "AAFhYmM=");
    EXPECT_EQ(p.at("Etiquetas"), nlohmann::json({"x", ""}));
    EXPECT_FALSE(j.contains("saida"));
}

TEST_F(VornaSoapChamar, FalhaDoServicoSaiComCodigoUm)
{
    const Execucao e =
        executa({u"chamar"_qs, u"--url"_qs, servidor->url(u"falha"_qs), u"IPedidos"_qs,
                 u"Consulta"_qs, u"--json"_qs, u"{\"numero\": 1}"_qs});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.saida.isEmpty());
    EXPECT_TRUE(e.erro.startsWith(u"Erro: Pedido recusado: cliente bloqueado"_qs))
        << e.erro.toStdString();
}

TEST_F(VornaSoapChamar, SaidasDeRpcNoJson)
{
    const Execucao e =
        executa({u"chamar"_qs, u"--url"_qs, servidor->url(u"rpc"_qs), u"ICep"_qs, u"Dados"_qs,
                 u"--json"_qs, u"{\"Provedor\": \"P\", \"OwnerData\": [1, \"a\"]}"_qs});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const auto j = nlohmann::json::parse(e.saida.toStdString());
    EXPECT_EQ(j.at("resultado"), nlohmann::json({7, "sete", true}));
    EXPECT_EQ(j.at("saida"), nlohmann::json({{"OwnerData", "contexto"}, {"Total", 3}}));
}

// A canned answer the loopback server sends for "bruto/NOME": the file NOME of its folder.
QString respostaNoServidor(const Servidor &servidor, const QString &nome,
                           const QByteArray &resposta)
{
    QFile arquivo(servidor.pasta().filePath(nome));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(resposta) != resposta.size())
        throw std::runtime_error("não gravou a resposta");
    return servidor.url(u"bruto/"_qs + nome);
}

class RespostaHostilNaChamada : public testing::TestWithParam<RespostaHostil>
{
protected:
    static void SetUpTestSuite() { servidor = new Servidor; }
    static void TearDownTestSuite() { delete servidor; }
    static inline Servidor *servidor = nullptr;
};

TEST_P(RespostaHostilNaChamada, SaiComCodigoUmEOMotivo)
{
    const RespostaHostil &caso = GetParam();
    const QString url =
        respostaNoServidor(*servidor, QString::fromLatin1(caso.nome), caso.resposta);
    const Execucao e = executa(
        {u"chamar"_qs, u"--url"_qs, url, caso.porta, caso.operacao, u"--json"_qs, u"{}"_qs});
    EXPECT_EQ(e.codigo, 1) << e.erro.toStdString();
    EXPECT_TRUE(e.saida.isEmpty());
    EXPECT_TRUE(e.erro.startsWith(u"Erro: "_qs)) << e.erro.toStdString();
    EXPECT_TRUE(e.erro.contains(caso.mensagem)) << e.erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VornaSoap, RespostaHostilNaChamada, testing::ValuesIn(respostasHostis()),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(VornaSoapChamar, EnumeracaoDesconhecidaAvisaNoErroPadrao)
{
    const QString url =
        respostaNoServidor(*servidor, u"situacao"_qs, respostaComSituacao("Suspenso"));
    const Execucao e = executa({u"chamar"_qs, u"--url"_qs, url, u"IPedidos"_qs, u"EnviaPedido"_qs,
                                u"--json"_qs, u"{}"_qs});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const auto pedido = nlohmann::json::parse(e.saida.toStdString()).at("resultado").at("Pedido");
    EXPECT_EQ(pedido.at("Numero"), 42);
    EXPECT_FALSE(pedido.contains("Situacao"));
    EXPECT_TRUE(e.erro.startsWith(u"Aviso: Valor \"Suspenso\" desconhecido"_qs))
        << e.erro.toStdString();
}

struct CasoDecimal
{
    const char *nome;
    const char *json; // the number as written in --json
    const char *fio; // the text on the wire
};

class DecimalComoNumero : public testing::TestWithParam<CasoDecimal>
{};

TEST_P(DecimalComoNumero, TextoExatoNoFio)
{
    const Execucao e = executa({u"envelope"_qs, u"IPedidos"_qs, u"EnviaPedido"_qs, u"--json"_qs,
                                QStringLiteral("{\"pedido\": {\"Itens\": [{\"Preco\": %1}]}}")
                                    .arg(QString::fromLatin1(GetParam().json))});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const auto envelope = No::le(e.saida);
    const No &pedido = *operacaoDo(*envelope).filhos.front();
    const No *preco = pedido.filho(u"Itens"_qs)->filhos.front()->filho(u"Preco"_qs);
    ASSERT_TRUE(preco);
    EXPECT_EQ(preco->texto, QString::fromLatin1(GetParam().fio));
}

INSTANTIATE_TEST_SUITE_P(
    VornaSoap, DecimalComoNumero,
    testing::Values(CasoDecimal{"ZeroNoFim", "10.10", "10.10"},
                    CasoDecimal{"MaisDigitosQueUmDouble", "0.1000000000000000055511151231257827",
                                "0.1000000000000000055511151231257827"},
                    CasoDecimal{"InteiroGrande", "123456789012345678901234567890",
                                "123456789012345678901234567890"},
                    CasoDecimal{"GrandeComDecimais", "98765432109876543210.55",
                                "98765432109876543210.55"},
                    CasoDecimal{"Negativo", "-0.50", "-0.50"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(VornaSoap, DecimalComExpoenteEhErroDeUso)
{
    const Execucao e = executa({u"envelope"_qs, u"IPedidos"_qs, u"EnviaPedido"_qs, u"--json"_qs,
                                u"{\"pedido\": {\"Itens\": [{\"Preco\": 1.5e3}]}}"_qs});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erro.contains(u"pedido.Itens[0].Preco: Valor \"1.5e3\" inválido"_qs))
        << e.erro.toStdString();
}

TEST(VornaSoap, EspacoDoProvedorPelaOpcao)
{
    namespace services = vorna::integration::services;
    services::registraTodasAsUnidades();
    const QString padrao = services::espacoProvedor(u"ravex"_qs);
    const Execucao e = executa({u"--espaco"_qs, u"ravex=urn:rastreio-teste"_qs, u"envelope"_qs,
                                u"SiviraFullWebServiceSoap"_qs, u"ImportarCliente"_qs});
    services::defineEspacoProvedor(u"ravex"_qs, padrao);
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const auto envelope = No::le(e.saida);
    EXPECT_EQ(operacaoDo(*envelope).espaco, u"urn:rastreio-teste"_qs);
}

TEST(VornaSoap, EspacoDeProvedorDesconhecidoEhErroDeUso)
{
    for (const QString &valor : {u"nenhum=urn:x"_qs, u"ravex"_qs, u"=urn:x"_qs}) {
        const Execucao e =
            executa({u"--espaco"_qs, valor, u"envelope"_qs, u"IPedidos"_qs, u"Consulta"_qs});
        EXPECT_EQ(e.codigo, 2) << valor.toStdString();
        EXPECT_TRUE(e.erro.contains(u"nenhum"_qs) || e.erro.contains(u"PROVEDOR=URI"_qs))
            << e.erro.toStdString();
    }
}

// The providers' namespaces of the settings files, the user's over the system's, and --espaco
// over both.
TEST(VornaSoap, EspacoDoProvedorPelaConfiguracao)
{
    namespace services = vorna::integration::services;
    services::registraTodasAsUnidades();
    const QString padrao = services::espacoProvedor(u"ravex"_qs);
    const vorna::test::PastasConfiguracao pastas;
    vorna::test::PastasConfiguracao::escreve(pastas.arquivoSistema(u"vorna-soap"_qs),
                                             "[EspacosProvedores]\nravex=urn:do-sistema\n");
    struct Caso
    {
        QByteArray usuario;
        QStringList opcoes;
        QString espaco;
    };
    const QList<Caso> casos = {
        {{}, {}, u"urn:do-sistema"_qs},
        {"[EspacosProvedores]\nravex=urn:do-usuario\n", {}, u"urn:do-usuario"_qs},
        {"[EspacosProvedores]\nravex=urn:do-usuario\n",
         {u"--espaco"_qs, u"ravex=urn:da-opcao"_qs},
         u"urn:da-opcao"_qs},
    };
    for (const Caso &caso : casos) {
        vorna::test::PastasConfiguracao::escreve(pastas.arquivoUsuario(u"vorna-soap"_qs),
                                                 caso.usuario);
        const Execucao e = executa(
            caso.opcoes
            + QStringList{u"envelope"_qs, u"SiviraFullWebServiceSoap"_qs, u"ImportarCliente"_qs});
        services::defineEspacoProvedor(u"ravex"_qs, padrao);
        ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
        EXPECT_EQ(operacaoDo(*No::le(e.saida)).espaco, caso.espaco);
    }

    vorna::test::PastasConfiguracao::escreve(pastas.arquivoUsuario(u"vorna-soap"_qs),
                                             "[EspacosProvedores]\nnenhum=urn:x\n");
    const Execucao e = executa({u"servicos"_qs});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erro.startsWith(u"Configuração: "_qs)) << e.erro.toStdString();
}

// chamar finds the service's address in the settings when --url is not given.
TEST_F(VornaSoapChamar, EnderecoDoServicoPelaConfiguracao)
{
    const vorna::test::PastasConfiguracao pastas;
    const QString arquivo = pastas.arquivoUsuario(u"vorna-soap"_qs);
    const QStringList chamada = {u"chamar"_qs, u"IPedidos"_qs, u"Consulta"_qs, u"--json"_qs,
                                 u"{\"numero\": 1}"_qs};
    struct Caso
    {
        QByteArray configuracao;
        QStringList opcoes;
        int codigo;
        QString erro; // part of the error; empty: none
    };
    const QByteArray pedidos =
        "[Enderecos]\nIPedidos=" + servidor->url(u"pedidos"_qs).toUtf8() + "\n";
    const QList<Caso> casos = {
        {pedidos, {}, 0, {}},
        {pedidos, {u"--url"_qs, servidor->url(u"falha"_qs)}, 1, u"Erro: "_qs},
        {"[Enderecos]\nIPedidos=\n", {}, 2, u"Endereço vazio em "_qs + arquivo},
        {{}, {}, 2, u"Informe o endereço do serviço com --url."_qs},
    };
    for (const Caso &caso : casos) {
        vorna::test::PastasConfiguracao::escreve(arquivo, caso.configuracao);
        const Execucao e = executa(caso.opcoes + chamada);
        EXPECT_EQ(e.codigo, caso.codigo) << e.erro.toStdString();
        if (caso.erro.isEmpty()) {
            EXPECT_TRUE(e.erro.isEmpty()) << e.erro.toStdString();
        } else {
            EXPECT_TRUE(e.erro.contains(caso.erro)) << e.erro.toStdString();
        }
    }
}

} // namespace
