// The registries that the generated bindings fill, held against the services' tables.
#include "Ligacoes.h"

#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "WSCargas.h"
#include "integration/services/RegistroServicos.h"
#include "integration/soap/ErroSoap.h"

#include <gtest/gtest.h>

#include <set>

using namespace vorna::integration;
using namespace vorna::integration::services;
using namespace Qt::Literals::StringLiterals;
using soap::Genero;
using soap::Marca;
using soap::Marcas;

namespace {

// Namespace of the WCF services' messages, and also the prefix of their SOAPActions.
const QString wcf = u"http://tempuri.org/"_s;
// Data-contract prefix; types append their CLR namespace to it, as in dc +
// "ApisulLog.Integracao.Modelo".
const QString dc = u"http://schemas.datacontract.org/2004/07/"_s;
// Namespace of serialized arrays such as ArrayOfint.
const QString arrays = u"http://schemas.microsoft.com/2003/10/Serialization/Arrays"_s;

// Registers every unit once before the suite's tests. The registries are process-wide, so entries
// and later changes persist from test to test.
class Registros : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registraTodasAsUnidades(); }
};

// Looks a port up by name in the invocation registry. A missing port throws with its name, so the
// test fails with that name instead of dereferencing null.
const soap::InfoPorta &porta(const QString &nome)
{
    const soap::InfoPorta *p = soap::InvRegistry().busca(nome);
    if (!p)
        throw std::runtime_error(nome.toStdString());
    return *p;
}

// Expected figures for one registered port.
struct Porta
{
    QString nome; // Unidade.Porta
    QString espaco;
    soap::Estilo estilo;
    QString codificacao;
    QString acaoDaPrimeira; // SOAPAction of the first operation; empty: none
    // Number of operations; primeira and ultima name the first and last operations in registration
    // order.
    std::size_t operacoes;
    QString primeira;
    QString ultima;
};

} // namespace

// The registry must hold exactly these 16 ports. SOAPActions take three forms: WCF ports append
// interface and operation to the namespace, the ravex port appends "/" and the operation, and RPC
// ports append "#" and the operation. The two HTTP ports and two document ports have no action,
// and WSTransacional has no encoding.
TEST_F(Registros, DezesseisPortasComEspacoEstiloCodificacaoEAcao)
{
    // The ravex namespace is read at run time because it can be changed, as
    // EspacoDoProvedorRegistradoDeNovo shows.
    const QString ravex = espacoProvedor(u"ravex"_s);
    const std::vector<Porta> esperadas{
        {u"WSCargas.ICargas"_s, wcf, soap::Estilo::Documento, u"utf-8"_s,
         wcf + u"ICargas/GerarEncaixeRetira"_s, 101, u"GerarEncaixeRetira"_s,
         u"AtualizarPrevisaoEntrega"_s},
        {u"WSNFe.INFe"_s, wcf, soap::Estilo::Documento, u"utf-8"_s,
         wcf + u"INFe/BuscarNotasFiscaisVinculadas"_s, 34, u"BuscarNotasFiscaisVinculadas"_s,
         u"VincularNotaFiscal"_s},
        {u"WSCTe.ICTe"_s, wcf, soap::Estilo::Documento, u"utf-8"_s,
         wcf + u"ICTe/BuscarAverbacaoCTes"_s, 42, u"BuscarAverbacaoCTes"_s, u"EnviarCTe"_s},
        {u"WSMDFe.IMDFe"_s, wcf, soap::Estilo::Documento, u"utf-8"_s, wcf + u"IMDFe/BuscarMDFes"_s,
         11, u"BuscarMDFes"_s, u"AtualizarSituacaoMDFeAquaviario"_s},
        {u"ApisulLog.ISMP"_s, wcf, soap::Estilo::Documento, u"utf-8"_s, wcf + u"ISMP/InsereSMP"_s,
         12, u"InsereSMP"_s, u"InserePreSMP"_s},
        {u"ApisulLogProd.ISMP"_s, wcf, soap::Estilo::Documento, u"utf-8"_s,
         wcf + u"ISMP/InsereSMP"_s, 12, u"InsereSMP"_s, u"InserePreSMP"_s},
        {u"InvoiceCareServicesSoap"_s, wcf, soap::Estilo::Documento, u"utf-8"_s,
         wcf + u"ObterDadosNFe"_s, 2, u"ObterDadosNFe"_s, u"ObterListagemNFe"_s},
        {u"VisiLog_Rotas_PRO_WSSoap"_s, wcf, soap::Estilo::Documento, u"utf-8"_s,
         wcf + u"getRotas"_s, 3, u"getRotas"_s, u"getRotasPer"_s},
        {u"SiviraFullWebServiceSoap"_s, ravex, soap::Estilo::Documento, u"utf-8"_s,
         ravex + u"/sgrImportarProgramacao"_s, 27, u"sgrImportarProgramacao"_s,
         u"CancelarViagemPlanejada"_s},
        {u"SiviraFullWebServiceHttpGet"_s,
         ravex,
         soap::Estilo::HttpGet,
         u"utf-8"_s,
         {},
         11,
         u"sgrCancelaProgramacao"_s,
         u"CancelarViagemPlanejada"_s},
        {u"SiviraFullWebServiceHttpPost"_s,
         ravex,
         soap::Estilo::HttpPost,
         u"utf-8"_s,
         {},
         11,
         u"sgrCancelaProgramacao"_s,
         u"CancelarViagemPlanejada"_s},
        {u"LeitorCarnesWS"_s,
         espacoProvedor(u"safetrace"_s),
         soap::Estilo::Documento,
         u"UTF-8"_s,
         {},
         1,
         u"xml"_s,
         u"xml"_s},
        {u"WSTransacional"_s,
         espacoProvedor(u"pamcard"_s),
         soap::Estilo::Documento,
         {},
         {},
         1,
         u"execute"_s,
         u"execute"_s},
        {u"ISDMCep"_s, u"urn:U_SDM-ISDMCep"_s, soap::Estilo::Rpc, u"utf-8"_s,
         u"urn:U_SDM-ISDMCep#AS_ApplyUpdates"_s, 9, u"AS_ApplyUpdates"_s, u"ConsultaEndereco"_s},
        {u"ISDM"_s, u"urn:U_SDM-ISDM"_s, soap::Estilo::Rpc, u"utf-8"_s,
         u"urn:U_SDM-ISDM#AS_ApplyUpdates"_s, 9, u"AS_ApplyUpdates"_s,
         u"ConsultaNotasDestinadas"_s},
        {u"ATMWebSvrPortType"_s, u"urn:ATMWebSvr"_s, soap::Estilo::Rpc, u"ISO-8859-1"_s,
         u"urn:ATMWebSvr#averbaCTe"_s, 7, u"averbaCTe"_s, u"AddBackMail"_s},
    };
    // An exact count, so an extra or missing port fails here.
    EXPECT_EQ(soap::InvRegistry().portas().size(), esperadas.size());
    for (const auto &e : esperadas) {
        SCOPED_TRACE(e.nome.toStdString());
        const auto &p = porta(e.nome);
        EXPECT_EQ(p.espaco, e.espaco);
        EXPECT_EQ(p.estilo, e.estilo);
        EXPECT_EQ(p.codificacao, e.codificacao);
        // acaoSoap holds a value only when the row expects an action; otherwise acaoSoapDe must
        // give empty text.
        EXPECT_EQ(p.acaoSoap.has_value(), !e.acaoDaPrimeira.isEmpty());
        EXPECT_EQ(p.acaoSoapDe(e.primeira), e.acaoDaPrimeira);
        // Asserted so front() and back() are never read on an empty list.
        ASSERT_EQ(p.operacoes.size(), e.operacoes);
        EXPECT_EQ(p.operacoes.front().nome, e.primeira);
        EXPECT_EQ(p.operacoes.back().nome, e.ultima);
    }
}

// Calling registraTodasAsUnidades again, and then one unit's registra, adds nothing. The port
// keeps its address and its 101 operations rather than doubling them, and AverbarCarga still has 7
// parameters.
TEST_F(Registros, SegundaChamadaNaoRegistraDeNovo)
{
    const auto *antes = &porta(u"WSCargas.ICargas"_s);
    registraTodasAsUnidades();
    WSCargas::registra();
    EXPECT_EQ(&porta(u"WSCargas.ICargas"_s), antes);
    EXPECT_EQ(antes->operacoes.size(), 101u);
    EXPECT_EQ(antes->operacao(u"AverbarCarga"_s)->parametros.size(), 7u);
}

namespace {

// Tallies of one unit's registered types by kind, compared with one row of the table.
struct Contagem
{
    QString unidade;
    int classes; // contracts and element classes
    int elementos;
    int membros; // own properties of the contracts
    int arrays;
    int enumeracoes;
    // Types whose kind is none of object, list, bytes or enumeration.
    int textos;
};

} // namespace

// Figures of the data files' resolution: every contract an operation reaches, the nested ones
// of the shared family included, with one element class per type pair; the four bindings of
// the family carry its 105 enumerations.
TEST_F(Registros, ContagensPorUnidade)
{
    const std::vector<Contagem> esperadas{
        {u"WSCargas"_s, 398, 192, 1424, 73, 105, 0},
        {u"WSNFe"_s, 162, 80, 640, 30, 105, 0},
        {u"WSCTe"_s, 206, 101, 670, 40, 105, 0},
        {u"WSMDFe"_s, 89, 44, 317, 17, 105, 0},
        {u"ApisulLog"_s, 88, 44, 246, 19, 0, 0},
        {u"ApisulLogProd"_s, 88, 44, 246, 19, 0, 0},
        {u"InvoiceCareServices1"_s, 0, 0, 0, 0, 0, 2},
        {u"U_RoterizacaoVisilogWS"_s, 0, 0, 0, 0, 0, 0},
        {u"WSIntegracaoRavex"_s, 35, 4, 346, 16, 0, 0},
        {u"WSIntegracaoSafeTrace"_s, 0, 0, 0, 0, 0, 0},
        {u"WS_PamCard"_s, 2, 0, 4, 1, 0, 0},
        {u"WS_CEP"_s, 1, 0, 6, 1, 0, 0},
        {u"WS_MDE"_s, 1, 0, 14, 1, 0, 0},
        {u"U_AverbacaoSeguroATM"_s, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &e : esperadas) {
        SCOPED_TRACE(e.unidade.toStdString());
        Contagem c{e.unidade, 0, 0, 0, 0, 0, 0};
        // Names seen so far in the unit. insert's second is false on a repeat, so two types
        // sharing one name in a unit fail.
        std::set<QString> nomes;
        for (const auto &tipo : teste::tiposDaUnidade(e.unidade)) {
            const soap::InfoTipo *i = soap::RemClassRegistry().busca(tipo);
            // Asserted so the dereferences below never meet null.
            ASSERT_TRUE(i);
            EXPECT_TRUE(nomes.insert(i->nome).second) << i->nome.toStdString();
            EXPECT_FALSE(i->espaco.isEmpty()) << i->nome.toStdString();
            switch (i->genero) {
            case Genero::Objeto: {
                ++c.classes;
                c.membros += int(i->propriedades.size());
                const soap::InfoTipo *base = soap::RemClassRegistry().busca(i->base);
                // An element class is an object with no own properties whose registered base has
                // the same wire name, such as SMPModeloIntegracao over SMPModeloIntegracao2.
                if (base && i->propriedades.empty() && base->nomeFio() == i->nomeFio())
                    ++c.elementos;
                break;
            }
            // Byte arrays count as arrays, together with lists.
            case Genero::Lista:
            case Genero::Bytes:
                ++c.arrays;
                break;
            case Genero::Enumeracao:
                ++c.enumeracoes;
                break;
            default:
                ++c.textos;
            }
        }
        EXPECT_EQ(c.classes, e.classes);
        EXPECT_EQ(c.elementos, e.elementos);
        EXPECT_EQ(c.membros, e.membros);
        EXPECT_EQ(c.arrays, e.arrays);
        EXPECT_EQ(c.enumeracoes, e.enumeracoes);
        EXPECT_EQ(c.textos, e.textos);
    }
}

// The contracts each service lists with their members add up to the members the tables count.
TEST_F(Registros, ContratosListadosSomamOsMembrosDasTabelas)
{
    // Each row lists contracts separated by single spaces, together with the sum of their own
    // properties.
    const struct
    {
        QString unidade;
        QString classes;
        int membros;
    } listas[]{
        {u"WSCargas"_s,
         u"Agrupador2 AgrupamentoCarga2 AjusteDatasPedido2 AlteracaoPedido2 "
         "AtualizacaoStatusEtapa2 Booking2 Carga3 Carga4 CargaAgrupadaAguardandoIntegracao2 "
         "CargaAtualizacaoRolagem2 CargaCancelamento3 CargaCancelamento4 CargaDocumentos2 "
         "CargaIntegracao2 CargaIntegracaoCompleta2 CargaPreCalculoFrete2 CargaRotaFrete2 "
         "CargaSituacao2 Carregamento3 Carregamento4 CarregamentoPreCarga2 CodigosIntegracao2 "
         "DadosTransporte2 Documentacao2 DocumentoTransporte2 EDINotfis2 EmbarqueContainer2 "
         "EnvioCancelamentoCarga2 FreteValor2 ModeloVeicular2 Pedido7 PostagemCorreios2 "
         "Produto3 Protocolos3 Protocolos4 RateioFreteProduto2 RetornoAlteracaoPedido2 "
         "RetornoBooking2 TipoCargaEmbarcador2 TipoOperacao2 ValePedagio2 Viagem2"_s,
         702},
        {u"WSCTe"_s,
         u"CCe2 CTe3 CTe4 CTeAverbacao2 CTeComplementar3 CTeFatura2 CamposCCe2 "
         "DadosAverbacao2 DadosCTes2 DadosDoMercante2 DocumentosCTe2 FaturasCTe2 Protocolos2 "
         "RequestAnulacaoGerencial2 RetornoIntegracaoPagamento2 SituacaoCTe2 Titulo2 "
         "TokenCte2"_s,
         321},
        {u"WSNFe"_s,
         u"Averbacao2 Canhoto2 CanhotoAvulso2 CanhotoNotaFiscal2 DadosNotaFiscal2 NotaFiscal3 "
         "NotaFiscal4 NotaFiscalChave2 Pedido2 Protocolos4 TokenNF2 ValePedagio2"_s,
         243},
        {u"WSMDFe"_s, u"MDFe2 MDFeAquaviario2 MDFeManual2 ProtocoloMDFeManual2"_s, 34},
        {u"WSIntegracaoRavex"_s,
         u"Anomalia Cliente CoordenadaRoteiro DestinatarioProgramacao Entrega "
         "EntregaPlanejada Indicadores Item ItemAnomalia ItemDevolucao Motorista NotaEntregue "
         "NotaFiscal Pessoa Produto programacao Retorno2 RetornoDevolucao ReturnDataset "
         "ReturnDataset2 RoteiroViagem sgrAdicionarProgramacaoResult "
         "sgrCancelaProgramacaoResult2 sgrEditarProgramacaoResult sgrRetornaReservasCliente "
         "sgrRetornaReservasClienteResult2 StatusVeiculo2 Table1 Transportadora Viagem "
         "ViagemPlanejada"_s,
         346},
    };
    for (const auto &l : listas) {
        SCOPED_TRACE(l.unidade.toStdString());
        int membros = 0;
        const QStringList classes = l.classes.split(u' ');
        for (const auto &classe : classes)
            membros += int(teste::tipoDaUnidade(l.unidade, classe).propriedades.size());
        EXPECT_EQ(membros, l.membros);
    }
}

// SMPModeloIntegracao2 is sent as SMPModeloIntegracao, derives from BaseModeloIntegracao2, and has
// 20 properties in wire order. Value-type members are marked Opcional only, while strings, arrays
// and IdRota are Opcional and Anulavel. Each property is marked especificado.
TEST_F(Registros, SMPModeloIntegracao2MembroAMembro)
{
    const auto &smp = teste::tipoDaUnidade(u"ApisulLog"_s, u"SMPModeloIntegracao2"_s);
    EXPECT_EQ(smp.espaco, dc + u"ApisulLog.Integracao.Modelo"_s);
    EXPECT_EQ(smp.alias, u"SMPModeloIntegracao"_s);
    EXPECT_EQ(smp.base, typeid(ApisulLog::BaseModeloIntegracao2));
    const Marcas opcional = Marca::Opcional;
    const Marcas ambas = Marca::Opcional | Marca::Anulavel;
    const struct
    {
        const char16_t *nome;
        std::type_index tipo;
        Marcas marcas;
    } esperadas[]{
        {u"AnoSMP", typeid(qint16), opcional},
        {u"CNPJEmbarcador", typeid(QString), ambas},
        {u"CNPJTransportadora", typeid(QString), ambas},
        {u"DataInicioViagem", typeid(soap::TXSDateTime), opcional},
        {u"DocumentoControle", typeid(QString), ambas},
        {u"IdEmitenteEmbarcador", typeid(qint32), opcional},
        {u"IdEmitenteTransportadora", typeid(qint32), opcional},
        {u"IdRota", typeid(qint32), ambas},
        {u"IdSMP", typeid(qint64), opcional},
        {u"IdTipoOperacao", typeid(qint16), opcional},
        {u"Manifesto", typeid(QString), ambas},
        {u"Motoristas", typeid(ApisulLog::ArrayOfMotoristaModeloIntegracao), ambas},
        {u"NomeRota", typeid(QString), ambas},
        {u"NomeSolicitante", typeid(QString), ambas},
        {u"NumeroSMP", typeid(qint32), opcional},
        {u"Observacao", typeid(QString), ambas},
        {u"Pontos", typeid(ApisulLog::ArrayOfSMPPontoModeloIntegracao), ambas},
        {u"Rastreadores", typeid(ApisulLog::ArrayOfRastreadorModeloIntegracao), ambas},
        {u"Status", typeid(QString), ambas},
        {u"Veiculos", typeid(ApisulLog::ArrayOfVeiculoModeloIntegracao), ambas},
    };
    // Asserted so the loop below stays within esperadas.
    ASSERT_EQ(smp.propriedades.size(), std::size(esperadas));
    for (std::size_t i = 0; i < smp.propriedades.size(); ++i) {
        const auto &p = smp.propriedades[i];
        SCOPED_TRACE(p.nome.toStdString());
        EXPECT_EQ(p.nome, QString::fromUtf16(esperadas[i].nome));
        EXPECT_EQ(p.tipo->tipo, esperadas[i].tipo);
        EXPECT_EQ(p.marcas, esperadas[i].marcas);
        EXPECT_TRUE(p.especificado);
    }
    // Property 11 is Motoristas; its items travel as MotoristaModeloIntegracao.
    EXPECT_EQ(smp.propriedades[11].nomeItem, u"MotoristaModeloIntegracao"_s);

    // The element class of the pair: same wire name, no members of its own.
    const auto &elemento = teste::tipoDaUnidade(u"ApisulLog"_s, u"SMPModeloIntegracao"_s);
    // The element class has no properties of its own, yet propriedadesDe gives 20, so that call
    // includes the base's properties.
    EXPECT_EQ(elemento.base, typeid(ApisulLog::SMPModeloIntegracao2));
    EXPECT_TRUE(elemento.alias.isEmpty());
    EXPECT_EQ(elemento.nomeFio(), smp.nomeFio());
    EXPECT_TRUE(elemento.propriedades.empty());
    EXPECT_EQ(
        soap::RemClassRegistry().propriedadesDe(typeid(ApisulLog::SMPModeloIntegracao)).size(),
        20u);
}

// WSCargas registers seven classes sent as Pedido. Four have members, are based on TRemotable, and
// are spread over three namespaces. The other three are element classes, each based on one of
// those four and in the same namespace. Pedido7 has 88 properties.
TEST_F(Registros, SeteClassesPedidoDaCarga)
{
    const QString carga = dc + u"Dominio.ObjetosDeValor.WebService.Carga"_s;
    const struct
    {
        const char16_t *classe;
        QString espaco;
        const char16_t *base; // empty: a type with members
    } pedidos[]{
        {u"Pedido5", dc + u"Dominio.ObjetosDeValor.WebService.Rest.Unilever"_s, u""},
        {u"Pedido6", carga + u".Resumo"_s, u""},
        {u"Pedido7", carga, u""},
        {u"Pedido8", dc + u"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"_s, u""},
        {u"Pedido2", carga + u".Resumo"_s, u"Pedido6"},
        {u"Pedido3", carga, u"Pedido7"},
        {u"Pedido4", dc + u"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"_s,
         u"Pedido8"},
    };
    int comPedidoNoFio = 0;
    for (const auto &tipo : teste::tiposDaUnidade(u"WSCargas"_s))
        comPedidoNoFio += soap::RemClassRegistry().busca(tipo)->nomeFio() == u"Pedido"_s;
    EXPECT_EQ(comPedidoNoFio, 7);
    for (const auto &p : pedidos) {
        const QString classe = QString::fromUtf16(p.classe);
        SCOPED_TRACE(classe.toStdString());
        const auto &info = teste::tipoDaUnidade(u"WSCargas"_s, classe);
        EXPECT_EQ(info.alias, u"Pedido"_s);
        EXPECT_EQ(info.espaco, p.espaco);
        const QString base = QString::fromUtf16(p.base);
        // An empty base means a class with its own members, based directly on TRemotable.
        if (base.isEmpty()) {
            EXPECT_EQ(info.base, typeid(soap::TRemotable));
        } else {
            EXPECT_EQ(info.base, teste::tipoDaUnidade(u"WSCargas"_s, base).tipo);
            EXPECT_TRUE(info.propriedades.empty());
        }
    }
    EXPECT_EQ(teste::tipoDaUnidade(u"WSCargas"_s, u"Pedido7"_s).propriedades.size(), 88u);
}

// ArrayOfint lives in the arrays namespace, and AgruparCargas takes one as its only parameter,
// with items named int. Its result is optional, nillable, and qualified with the service's data
// namespace. Uploads carry a Bytes parameter with no marks, and StreamBody sits in the message
// namespace. In InserePontoSMP the first parameter is unqualified, the second takes its type's
// namespace and is marked nillable only, and the third is a long.
TEST_F(Registros, ArraysDosServicosWcf)
{
    const auto &inteiros = teste::tipoDaUnidade(u"WSCargas"_s, u"ArrayOfint"_s);
    EXPECT_EQ(inteiros.espaco, arrays);
    EXPECT_EQ(inteiros.genero, Genero::Lista);
    const auto &agrupar = *porta(u"WSCargas.ICargas"_s).operacao(u"AgruparCargas"_s);
    ASSERT_EQ(agrupar.parametros.size(), 1u);
    EXPECT_EQ(agrupar.parametros[0].nomeItem, u"int"_s);
    EXPECT_EQ(agrupar.parametros[0].tipo->tipo, typeid(WSCargas::ArrayOfint));
    EXPECT_EQ(agrupar.nomeRetorno, u"AgruparCargasResult"_s);
    EXPECT_EQ(agrupar.marcasRetorno, Marca::Opcional | Marca::Anulavel);
    EXPECT_EQ(agrupar.espacoRetorno, dc + u"RUZ.WebService"_s);

    // Uploads: the byte array travels as base64 in the WCF message namespace, never nil.
    const auto &envio = *porta(u"WSCTe.ICTe"_s).operacao(u"EnviarArquivoXMLCTe"_s);
    ASSERT_EQ(envio.parametros.size(), 1u);
    EXPECT_EQ(envio.parametros[0].tipo->genero, Genero::Bytes);
    EXPECT_EQ(envio.parametros[0].marcas, Marcas());
    const auto &corpo = teste::tipoDaUnidade(u"WSCTe"_s, u"StreamBody"_s);
    EXPECT_EQ(corpo.espaco, u"http://schemas.microsoft.com/Message"_s);

    // A contract parameter is qualified with its type's namespace and may be nil.
    const auto &insere = *porta(u"ApisulLog.ISMP"_s).operacao(u"InserePontoSMP"_s);
    ASSERT_EQ(insere.parametros.size(), 3u);
    EXPECT_EQ(insere.parametros[0].espaco, QString());
    EXPECT_EQ(insere.parametros[1].espaco, dc + u"ApisulLog.Integracao.Modelo"_s);
    EXPECT_EQ(insere.parametros[1].nomeItem, u"SMPPontoModeloIntegracao"_s);
    EXPECT_EQ(insere.parametros[1].marcas, Marcas(Marca::Anulavel));
    EXPECT_EQ(insere.parametros[2].tipo->genero, Genero::Longo);
}

// Enumerations keep wire values in declaration order, so an enumerator's number is its index:
// A_Pagar is second, with value 1. Values may hold non-ASCII text such as "Poupança".
// UnidadeMedida2 is sent as UnidadeMedida with 7 values, and SituacaoCancelamentoCarga sits in dc
// itself with no suffix. AverbarCarga's sixth parameter is an enumeration and its seventh a
// decimal.
TEST_F(Registros, EnumeracoesComOsValoresDoFio)
{
    const auto &pagamento = teste::tipoDaUnidade(u"WSCargas"_s, u"TipoPagamento"_s);
    EXPECT_EQ(pagamento.genero, Genero::Enumeracao);
    EXPECT_EQ(pagamento.espaco, dc + u"Dominio.Enumeradores"_s);
    EXPECT_EQ(pagamento.valores, QStringList({u"Pago"_s, u"A_Pagar"_s, u"Outros"_s}));
    EXPECT_EQ(int(WSCargas::TipoPagamento::A_Pagar), 1);

    const auto &conta = teste::tipoDaUnidade(u"WSCargas"_s, u"TipoContaBanco"_s);
    EXPECT_EQ(conta.valores,
              QStringList({u"Nenhum"_s, u"Corrente"_s, u"Poupança"_s, u"Salario"_s}));
    const auto &medida = teste::tipoDaUnidade(u"WSCTe"_s, u"UnidadeMedida2"_s);
    EXPECT_EQ(medida.alias, u"UnidadeMedida"_s);
    EXPECT_EQ(medida.valores.size(), 7);
    EXPECT_EQ(teste::tipoDaUnidade(u"WSCargas"_s, u"SituacaoCancelamentoCarga"_s).espaco, dc);

    const auto &averbar = *porta(u"WSCargas.ICargas"_s).operacao(u"AverbarCarga"_s);
    EXPECT_EQ(averbar.parametros[5].nome, u"forma"_s);
    EXPECT_EQ(averbar.parametros[5].tipo->tipo, typeid(WSCargas::FormaAverbacaoCTE));
    EXPECT_EQ(averbar.parametros[6].tipo->genero, Genero::Decimal);
}

// In Ravex, Viagem's property 25 has no item name while Anomalia's property 20 has one.
// ReturnDataset2 has a single member marked Referencia, GravarLog returns nothing, and the HTTP
// GET port's Autenticar returns Retorno. In PamCard, requestTO's second member carries four marks,
// execute returns "return", and responseTO's items are fieldTO. In RPC, AS_GetRecords has an
// in/out fifth parameter and an out seventh, and averbaATM takes 49 parameters.
TEST_F(Registros, ServicosAsmxRpcEDePagamento)
{
    // Fleet tracking: three array members keep their items unnamed in the registry.
    EXPECT_EQ(teste::tipoDaUnidade(u"WSIntegracaoRavex"_s, u"Viagem"_s).propriedades[25].nomeItem,
              QString());
    EXPECT_EQ(teste::tipoDaUnidade(u"WSIntegracaoRavex"_s, u"Anomalia"_s).propriedades[20].nomeItem,
              u"ItemAnomalia"_s);
    const auto &dataset = teste::tipoDaUnidade(u"WSIntegracaoRavex"_s, u"ReturnDataset2"_s);
    EXPECT_EQ(dataset.alias, u"ReturnDataset"_s);
    ASSERT_EQ(dataset.propriedades.size(), 1u);
    EXPECT_EQ(dataset.propriedades[0].marcas, Marcas(Marca::Referencia));
    const auto &log = *porta(u"SiviraFullWebServiceSoap"_s).operacao(u"GravarLog"_s);
    EXPECT_EQ(log.retorno, nullptr);
    EXPECT_EQ(porta(u"SiviraFullWebServiceHttpGet"_s).operacao(u"Autenticar"_s)->retorno->tipo,
              teste::tipoDaUnidade(u"WSIntegracaoRavex"_s, u"Retorno"_s).tipo);

    // Freight payment: unqualified elements, unbounded fields, result "return".
    const auto &pedido = teste::tipoDaUnidade(u"WS_PamCard"_s, u"requestTO"_s);
    ASSERT_EQ(pedido.propriedades.size(), 2u);
    EXPECT_EQ(pedido.propriedades[1].marcas,
              Marca::Opcional | Marca::Anulavel | Marca::NaoQualificado | Marca::Ilimitado);
    const auto &executa = *porta(u"WSTransacional"_s).operacao(u"execute"_s);
    EXPECT_EQ(executa.nomeRetorno, u"return"_s);
    EXPECT_EQ(executa.marcasRetorno, Marca::Opcional | Marca::NaoQualificado);
    EXPECT_EQ(executa.parametros[0].marcas, Marcas(Marca::NaoQualificado));
    EXPECT_EQ(teste::tipoDaUnidade(u"WS_PamCard"_s, u"responseTO"_s).item->tipo,
              teste::tipoDaUnidade(u"WS_PamCard"_s, u"fieldTO"_s).tipo);

    // RPC: in/out parameters and the result accessor "return".
    const auto &registros = *porta(u"ISDMCep"_s).operacao(u"AS_GetRecords"_s);
    ASSERT_EQ(registros.parametros.size(), 7u);
    EXPECT_EQ(registros.parametros[4].direcao, soap::Direcao::EntradaSaida);
    EXPECT_EQ(registros.parametros[6].direcao, soap::Direcao::Saida);
    EXPECT_EQ(registros.nomeRetorno, u"return"_s);
    EXPECT_EQ(porta(u"ISDM"_s).operacao(u"XmlArmazenado"_s)->retorno->genero, Genero::Byte);
    EXPECT_EQ(porta(u"ATMWebSvrPortType"_s).operacao(u"averbaATM"_s)->parametros.size(), 49u);
    EXPECT_EQ(teste::tipoDaUnidade(u"WS_CEP"_s, u"CepStruct"_s).espaco, u"urn:ActionWebService"_s);
    EXPECT_EQ(teste::tipoDaUnidade(u"InvoiceCareServices1"_s, u"ObterDadosNFeResult"_s).espaco,
              wcf);
}

// The production binding registers what the test binding does, class for class.
TEST_F(Registros, ApisulLogProdIgualAApisulLog)
{
    // Inside these initializers teste:: still names the namespace, because lookup of a name before
    // :: ignores variables. Everywhere else, teste means the local list.
    const auto teste = teste::tiposDaUnidade(u"ApisulLog"_s);
    const auto producao = teste::tiposDaUnidade(u"ApisulLogProd"_s);
    ASSERT_EQ(teste.size(), producao.size());
    for (const auto &tipo : teste) {
        // Each ApisulLog type is looked up in ApisulLogProd by name; tipoDaUnidade throws if it is
        // missing there.
        const auto &a = *soap::RemClassRegistry().busca(tipo);
        const auto &b = teste::tipoDaUnidade(u"ApisulLogProd"_s, a.nome);
        EXPECT_EQ(a.espaco, b.espaco);
        EXPECT_EQ(a.alias, b.alias);
        EXPECT_EQ(teste::nomesDasPropriedades(a), teste::nomesDasPropriedades(b));
    }
    EXPECT_EQ(teste::tipoDaUnidade(u"ApisulLog"_s, u"RetornoInsereSMP2"_s).base,
              typeid(ApisulLog::RetornoMensagemModelo2));
}

// Changing the ravex namespace moves the port's namespace, the derived SOAPAction (namespace, "/",
// operation) and the namespace of its types, while the port keeps its 27 operations. The old value
// is put back at the end so later tests in the process see it. An unknown provider throws
// ErroSoap.
TEST_F(Registros, EspacoDoProvedorRegistradoDeNovo)
{
    const QString antes = espacoProvedor(u"ravex"_s);
    defineEspacoProvedor(u"ravex"_s, u"http://rastreio.example/sivirafull/Service.asmx"_s);
    EXPECT_EQ(porta(u"SiviraFullWebServiceSoap"_s).espaco,
              u"http://rastreio.example/sivirafull/Service.asmx"_s);
    EXPECT_EQ(porta(u"SiviraFullWebServiceSoap"_s).acaoSoapDe(u"Autenticar"_s),
              u"http://rastreio.example/sivirafull/Service.asmx/Autenticar"_s);
    EXPECT_EQ(teste::tipoDaUnidade(u"WSIntegracaoRavex"_s, u"Viagem"_s).espaco,
              u"http://rastreio.example/sivirafull/Service.asmx"_s);
    EXPECT_EQ(porta(u"SiviraFullWebServiceSoap"_s).operacoes.size(), 27u);
    defineEspacoProvedor(u"ravex"_s, antes);
    EXPECT_EQ(porta(u"SiviraFullWebServiceSoap"_s).espaco, antes);
    EXPECT_THROW(defineEspacoProvedor(u"desconhecido"_s, u"x"_s), soap::ErroSoap);
}
