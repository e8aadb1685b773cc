// Requests of the generated bindings against the ones zeep builds from the WSDL our run-time
// writes for the same port type: names, namespaces, order, nil and omitted elements.
#include "ApisulLog.h"
#include "integration/services/RegistroServicos.h"

#include "Arvore.h"
#include "integration/soap/Escritor.h"
#include "integration/soap/Json.h"
#include "integration/soap/Wsdl.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vorna::integration;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the Python script with the WSDL path, the operation name and the zeep-style JSON arguments,
// and returns its standard output, which comparaComZeep parses as a SOAP envelope. A timeout of 40
// s, a crash or a non-zero exit code throws with the script's stderr, so the test fails with that
// reason instead of comparing empty output.
QByteArray doZeep(const QString &wsdl, const char *operacao, const char *argumentos)
{
    QProcess p;
    p.start(u"/usr/bin/python3"_s,
            {QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/soap/pedido_zeep.py"), wsdl,
             QString::fromLatin1(operacao), QString::fromUtf8(argumentos)});
    // Exit status and exit code are only checked after waitForFinished succeeds; on a timeout or a
    // failed start the first condition already throws.
    if (!p.waitForFinished(40000) || p.exitStatus() != QProcess::NormalExit || p.exitCode())
        throw std::runtime_error("pedido_zeep.py: " + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}

// One parameterised case. The same arguments are written twice because our JSON layer and zeep
// take them in different shapes, while both sides must produce the same request.
struct Caso
{
    const char *nome;
    // Looked up with QString::fromLatin1 in InvRegistry().busca; several entries have no dot and
    // are just a port type name.
    const char *porta; // Unidade.Porta
    const char *operacao;
    const char *nossos; // arguments as our JSON layer reads them
    const char *zeep; // the same arguments as zeep takes them
};

// Across the cases the zeep column differs from ours in a few recurring ways. A null becomes
// {"$nil": true}. A wrapped array is keyed by its item element, so [11, 12, 13] becomes {"int":
// [11, 12, 13]}, and an empty array becomes {}. Base64 text becomes {"$base64": ...}. Elements
// repeated directly in the schema, like fields in the execute cases, stay plain arrays on both
// sides. Some cases give zeep values our JSON leaves out, such as "0001-01-01T00:00:00" dates, "0"
// decimals and a nil vlPeso, so our envelope must carry those too.
const Caso casos[] = {
    {"CargasEnumeracaoEDecimalNulo", "WSCargas.ICargas", "AverbarCarga",
     R"({"protocoloIntegracaoCarga": 7, "codigoBooking": 0, "numeroBooking": "B-1",
         "codigoOrdemServico": 3, "numeroOrgemServico": "OS 9", "forma": "Provisoria",
         "novoValorMercadoria": null})",
     R"({"protocoloIntegracaoCarga": 7, "codigoBooking": 0, "numeroBooking": "B-1",
         "codigoOrdemServico": 3, "numeroOrgemServico": "OS 9", "forma": "Provisoria",
         "novoValorMercadoria": {"$nil": true}})"},
    {"CargasArrayDeInteiros", "WSCargas.ICargas", "AgruparCargas",
     R"({"ProtocoloCargas": [11, 12, 13]})", R"({"ProtocoloCargas": {"int": [11, 12, 13]}})"},
    {"CargasSemParametros", "WSCargas.ICargas", "BuscarCargasPorTransportador", "{}", "{}"},
    {"CargasProtocoloComNuloEOmissoes", "WSCargas.ICargas", "AtualizarValorFrete",
     R"({"protocolo": {"Remetente": null, "protocoloIntegracaoCarga": 5},
         "valorFrete": {"FreteProprio": "1500.25", "ICMS": null,
                        "ComponentesAdicionais": []}})",
     R"({"protocolo": {"Remetente": {"$nil": true}, "protocoloIntegracaoCarga": 5},
         "valorFrete": {"FreteProprio": "1500.25", "ICMS": {"$nil": true},
                        "ComponentesAdicionais": {}}})"},
    {"CTeEnvioDeArquivo", "WSCTe.ICTe", "EnviarArquivoXMLCTe",
     R"({"arquivo": "PENUZT7DpzwvQ1RlPg=="})",
     R"({"arquivo": {"$base64": "PENUZT7DpzwvQ1RlPg=="}})"},
    {"CTeArrayDeTextos", "WSCTe.ICTe", "VerificarSituacaoCTe", R"({"chavesCTe": ["4224", "4225"]})",
     R"({"chavesCTe": {"string": ["4224", "4225"]}})"},
    {"MDFeEnumeracaoEDataHora", "WSMDFe.IMDFe", "AtualizarSituacaoMDFeAquaviario",
     R"({"chaveMDFe": "K", "statusMDFe": "Encerrado", "protocolo": "P",
         "dataEvento": "2024-05-01T13:45:00-03:00", "mensagemRetornoSefaz": "ok", "motivo": ""})",
     R"({"chaveMDFe": "K", "statusMDFe": "Encerrado", "protocolo": "P",
         "dataEvento": "2024-05-01T13:45:00-03:00", "mensagemRetornoSefaz": "ok", "motivo": ""})"},
    {"NFeArrayDeContratos", "WSNFe.INFe", "IntegrarNotasFiscais",
     R"({"protocolo": {"protocoloIntegracaoPedido": 9},
         "TokensXMLNotasFiscais": [{"Token": "t1", "TipoNotaFiscalIntegrada": "RemessaPallet"},
                                   {"AverbacaoNF": {"NumeroApolice": "A"}}]})",
     R"({"protocolo": {"protocoloIntegracaoPedido": 9},
         "TokensXMLNotasFiscais": {"TokenNF": [
             {"Token": "t1", "TipoNotaFiscalIntegrada": "RemessaPallet"},
             {"AverbacaoNF": {"NumeroApolice": "A"}}]}})"},
    {"ApisulPontosELongo", "ApisulLog.ISMP", "InserePontoSMP",
     R"({"token": 1, "listPontoSMP": [{"Cidade": "Chapecó", "IdSMPPonto": 5,
                                       "Coordenadas": [{"Latitude": -27.1}]}],
         "idSMP": 9000000000})",
     R"({"token": 1, "listPontoSMP": {"SMPPontoModeloIntegracao": [
             {"Cidade": "Chapecó", "IdSMPPonto": 5,
              "Coordenadas": {"Coordenada": [{"Latitude": -27.1}]}}]},
         "idSMP": 9000000000})"},
    {"ApisulProducaoSoToken", "ApisulLogProd.ISMP", "BuscaListaSMP", R"({"token": 3})",
     R"({"token": 3})"},
    {"PamCardCamposRepetidos", "WSTransacional", "execute",
     R"({"arg0": {"context": "ctx", "fields": [{"key": "a", "value": "1"},
                                                {"key": "b", "value": "2"}]}})",
     R"({"arg0": {"context": "ctx", "fields": [{"key": "a", "value": "1"},
                                                {"key": "b", "value": "2"}]}})"},
    {"PamCardSemCampos", "WSTransacional", "execute", R"({"arg0": {"context": "ctx"}})",
     R"({"arg0": {"context": "ctx"}})"},
    {"RavexProgramacaoComDataset", "SiviraFullWebServiceSoap", "sgrAdicionarProgramacao",
     R"({"Login": "u", "Senha": "s", "CNPJUnidade": "1", "IdUnidade": 2,
         "programacao": {"nrProgramacao": "P1", "vlPeso": null,
                         "dtPrevIniCarreg": "2024-05-01T08:00:00",
                         "dtPrevFimCarreg": "2024-05-01T10:00:00",
                         "dtConfirmacao": "2024-04-30T17:00:00",
                         "destinatarios": [{"dtPrevChegada": "2024-05-02T09:00:00",
                                            "vlProdutoDestinatario": "12.5"}]}})",
     R"({"Login": "u", "Senha": "s", "CNPJUnidade": "1", "IdUnidade": 2,
         "programacao": {"nrProgramacao": "P1", "vlPeso": {"$nil": true},
                         "dtPrevIniCarreg": "2024-05-01T08:00:00",
                         "dtPrevFimCarreg": "2024-05-01T10:00:00",
                         "dtConfirmacao": "2024-04-30T17:00:00",
                         "destinatarios": {"DestinatarioProgramacao": [
                             {"dtPrevChegada": "2024-05-02T09:00:00",
                              "vlProdutoDestinatario": "12.5"}]}}})"},
    {"RavexProgramacaoDatasNuncaDefinidas", "SiviraFullWebServiceSoap", "sgrAdicionarProgramacao",
     R"({"Login": "u", "Senha": "s", "CNPJUnidade": "1", "IdUnidade": 2,
         "programacao": {"nrProgramacao": "P1"}})",
     R"({"Login": "u", "Senha": "s", "CNPJUnidade": "1", "IdUnidade": 2,
         "programacao": {"nrProgramacao": "P1", "vlPeso": {"$nil": true},
                         "dtPrevIniCarreg": "0001-01-01T00:00:00",
                         "dtPrevFimCarreg": "0001-01-01T00:00:00",
                         "dtConfirmacao": "0001-01-01T00:00:00"}})"},
    {"RavexClienteDecimaisNuncaDefinidos", "SiviraFullWebServiceSoap", "ImportarCliente",
     R"({"Login": "u", "Senha": "s", "Cliente": {"Nome": "N"}})",
     R"({"Login": "u", "Senha": "s", "Cliente": {"Latitude": "0", "Longitude": "0",
                                                 "Nome": "N"}})"},
    {"InvoiceCareTexto", "InvoiceCareServicesSoap", "ObterListagemNFe",
     R"({"userName": "u", "Password": "p", "tipoNfe": 1, "PeriodoMesAno": "05/2024"})",
     R"({"userName": "u", "Password": "p", "tipoNfe": 1, "PeriodoMesAno": "05/2024"})"},
    {"VisilogRotas", "VisiLog_Rotas_PRO_WSSoap", "getRotas",
     R"({"SeacAut": "a", "Lote": "7", "status": "", "codRota": "R", "date": "2024-05-01"})",
     R"({"SeacAut": "a", "Lote": "7", "status": "", "codRota": "R", "date": "2024-05-01"})"},
    {"SafeTraceEtiqueta", "LeitorCarnesWS", "xml",
     R"({"xml": "<carcaca id=\"1\"/>", "codigoEmpresa": "10", "senha": "s"})",
     R"({"xml": "<carcaca id=\"1\"/>", "codigoEmpresa": "10", "senha": "s"})"},
    {"CepRpc", "ISDMCep", "ConsultaCep", R"({"pHashAut": "h", "cep": "89800000", "pInfo": ""})",
     R"({"pHashAut": "h", "cep": "89800000", "pInfo": ""})"},
    {"NotasDestinadasRpc", "ISDM", "ConsultaNotasDestinadas",
     R"({"grupo": "g", "cnpj": "1", "datainicial": "2024-05-01", "datafinal": "2024-05-31",
         "limit": 50, "customwhere": ""})",
     R"({"grupo": "g", "cnpj": "1", "datainicial": "2024-05-01", "datafinal": "2024-05-31",
         "limit": 50, "customwhere": ""})"},
    {"AverbacaoLatin1Rpc", "ATMWebSvrPortType", "averbaCTe",
     R"({"usuario": "u", "senha": "s", "codatm": "c", "xmlCTe": "<cte>São Paulo</cte>"})",
     R"({"usuario": "u", "senha": "s", "codatm": "c", "xmlCTe": "<cte>São Paulo</cte>"})"},
};

// zeep's request for the case, from the WSDL of its port type.
QByteArray pedidoDoZeep(const soap::InfoPorta &porta, const Caso &caso)
{
    // QTemporaryDir deletes the folder when pasta leaves scope. That happens only after doZeep has
    // returned, because the process is waited for synchronously. An invalid temporary folder makes
    // the open below fail and throw.
    QTemporaryDir pasta;
    const QString wsdl = pasta.filePath(u"servico.wsdl"_s);
    QFile arquivo(wsdl);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error("wsdl");
    // The WSDL comes from the same InfoPorta our run-time serialises with, so both requests share
    // one schema. The file is closed before the script starts so that zeep reads it complete.
    arquivo.write(soap::escreveWsdl(porta));
    arquivo.close();
    return doZeep(wsdl, caso.operacao, caso.zeep);
}

// SetUpTestSuite runs once before the first parameterised case, so every port is registered before
// any busca.
class ComparacaoZeep : public ::testing::TestWithParam<Caso>
{
protected:
    static void SetUpTestSuite() { services::registraTodasAsUnidades(); }
};

// Both byte arrays are parsed into No trees, and only the operation elements under Body are
// compared. An empty QString means the trees match; on a mismatch the message also prints both raw
// requests.
void comparaComZeep(const QByteArray &doZeep, const QByteArray &nosso)
{
    const auto esperado = soap::No::le(doZeep);
    const auto obtido = soap::No::le(nosso);
    EXPECT_EQ(soap::teste::diferenca(soap::teste::operacaoDo(*esperado),
                                     soap::teste::operacaoDo(*obtido)),
              QString())
        << "zeep: " << doZeep.toStdString() << "\nnosso: " << nosso.toStdString();
}

// The port and the operation are found by name. ASSERT_TRUE ends the case early when either is not
// registered, before ChamadaJson would dereference a null pointer. Our envelope comes from
// caso.nossos, and zeep's comes from caso.zeep against the WSDL of the same port.
TEST_P(ComparacaoZeep, MesmaArvoreQueOZeep)
{
    const Caso &caso = GetParam();
    const soap::InfoPorta *porta = soap::InvRegistry().busca(QString::fromLatin1(caso.porta));
    ASSERT_TRUE(porta);
    const soap::InfoOperacao *operacao = porta->operacao(QString::fromLatin1(caso.operacao));
    ASSERT_TRUE(operacao);
    soap::ChamadaJson chamada(*porta, *operacao);
    chamada.defineArgumentos(nlohmann::json::parse(caso.nossos));
    comparaComZeep(pedidoDoZeep(*porta, caso), chamada.envelope());
}

// The generator uses nome as each test's name, so every nome must be unique and made only of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Ligacoes, ComparacaoZeep, testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nome); });

// A trip request filled through the generated setters: unset members stay off the wire.
TEST(ComparacaoZeepTipada, InsereSMPPelosSetters)
{
    // This test is outside the ComparacaoZeep fixture and does not get its SetUpTestSuite, so it
    // registers the units itself.
    services::registraTodasAsUnidades();
    namespace a = services::ApisulLog;
    auto smp = std::make_unique<a::SMPModeloIntegracao2>();
    smp->SetAnoSMP(2024);
    smp->SetCNPJEmbarcador(u"12345678000190"_s);
    // The offset is in minutes: -180 gives the "-03:00" suffix expected in zeep's
    // "2024-05-01T06:30:00-03:00".
    smp->SetDataInicioViagem(new soap::TXSDateTime(QDate(2024, 5, 1), QTime(6, 30), -180));
    smp->SetObservacao(QStringLiteral("")); // empty text, not a null one
    smp->SetManifesto(u"M-1"_s);
    auto *motorista = new a::MotoristaModeloIntegracao2;
    motorista->SetNome(u"João"_s);
    motorista->SetIdTipoDocumento(1);
    // A single driver goes out as one MotoristaModeloIntegracao item, matching the one-element
    // array in zeep's Motoristas.
    smp->SetMotoristas({motorista});
    // An empty list is still a set member, so the expected request carries an empty Veiculos
    // element, written {} for zeep. Members never set are left out of zeep's arguments entirely.
    smp->SetVeiculos({});

    // The port is found by the interface's typeid here, not by a "Unidade.Porta" name.
    const soap::InfoPorta &porta = *soap::InvRegistry().busca(typeid(a::ISMP));
    const qint32 token = 77;
    // Only a raw pointer is handed to the call; smp keeps the object alive through the unique_ptr
    // until the end of the test.
    a::SMPModeloIntegracao2 *parametro = smp.get();
    soap::Chamada chamada(u"InsereSMP"_s);
    // The arguments are chained in the order zeep's JSON lists them: token, then smp.
    chamada.argumento(token).argumento(parametro);
    // montaRequisicao builds the request straight from typed arguments, taking the place of
    // ChamadaJson in the parameterised test.
    const QByteArray nosso =
        soap::montaRequisicao(porta, *porta.operacao(u"InsereSMP"_s), chamada.argumentos());

    // pedidoDoZeep reads only operacao and zeep, so the other fields stay empty. Observacao is ""
    // so that zeep sends an empty element, matching the empty, non-null text set above.
    const Caso caso{"", "", "InsereSMP", "",
                    R"({"token": 77, "smp": {"AnoSMP": 2024, "CNPJEmbarcador": "12345678000190",
                        "DataInicioViagem": "2024-05-01T06:30:00-03:00", "Manifesto": "M-1",
                        "Motoristas": {"MotoristaModeloIntegracao": [
                            {"IdTipoDocumento": 1, "Nome": "João"}]},
                        "Observacao": "", "Veiculos": {}}})"};
    comparaComZeep(pedidoDoZeep(porta, caso), nosso);
}

} // namespace
