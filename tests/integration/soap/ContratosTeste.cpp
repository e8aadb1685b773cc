/*
 * Frees the pointer members each contract owns and records the test port types and their classes
 * in the invocation registry and the remotable class registry. For each port type, registraTeste
 * records the interface with its namespace, encoding and invocation style, then each method with
 * its result element and each parameter with its direction. The contracts are recorded with one
 * property per wire member, each tied to its field and, for optional members, to the matching
 * _Specified flag. Tests and Servidor call registraTeste many times, and the registrations run
 * only when primeiraVez() reports true.
 */
#include "ContratosTeste.h"

namespace vorna::integration::soap::teste {

Item::~Item()
{
    // The price is owned by the item, so freeing an Item frees its decimal. The setters only store
    // the pointer and never free an earlier one.
    delete FPreco;
}

Pedido::~Pedido()
{
    // Freeing a Pedido frees every item of FItens, the emission date and the main item. The
    // CasosDeBorda Propriedade tests count these deletions.
    for (auto *item : FItens)
        delete item;
    FItens.clear();
    delete FEmissao;
    delete FPrincipal;
}

Obrigatorios::~Obrigatorios()
{
    delete FDataHora;
    delete FDecimal;
    delete FItem;
}

requestTO::~requestTO()
{
    for (auto *item : Ffields)
        delete item;
    Ffields.clear();
}

namespace {

// The document/literal service. Its result and the Pedido parameter live in espacoDominio, while
// the interface and the SOAP action use espacoServico.
void registraPedidos()
{
    auto &r = InvRegistry();
    r.registraInterface<IPedidos>(u"Teste"_qs, u"IPedidos"_qs, espacoServico, u"utf-8"_qs);
    // The default SOAP action is the service namespace, then "IPedidos/", then the %operationName%
    // placeholder.
    r.registraAcaoSoapPadrao<IPedidos>(espacoServico + u"IPedidos/%operationName%"_qs);
    r.registraOpcoesInvocacao<IPedidos>(Estilo::Documento);
    // Members and results flagged with nulo may be left out and may be sent as xsi:nil. Members
    // without it, such as Emissao, have no nil form, and test_casos expects a null Emissao to be
    // omitted.
    const Marcas nulo = Marca::Opcional | Marca::Anulavel;
    r.registraMetodo<IPedidos, Resultado *>(u"EnviaPedido"_qs, u"EnviaPedidoResult"_qs, nulo)
        .espacoRetorno = espacoDominio;
    // Only Anulavel is passed here, not Opcional, so the pedido parameter has no flag that lets it
    // be left out.
    r.registraParametro<IPedidos, Pedido *>(u"EnviaPedido"_qs, u"pedido"_qs, Direcao::Entrada,
                                            espacoDominio, {}, Marca::Anulavel);
    r.registraMetodo<IPedidos, Resultado *>(u"Consulta"_qs, u"ConsultaResult"_qs, nulo)
        .espacoRetorno = espacoDominio;
    r.registraParametro<IPedidos, qint64>(u"Consulta"_qs, u"numero"_qs);
    r.registraParametro<IPedidos, QString>(u"Consulta"_qs, u"token"_qs, Direcao::Entrada, {}, {},
                                           Marca::Anulavel);

    auto &c = RemClassRegistry();
    c.registraEnumeracao<Situacao>(espacoDominio, u"Situacao"_qs, {},
                                   {u"Aberto"_qs, u"Em_Analise"_qs, u"Fechado"_qs});
    c.registraArray<ArrayOfstring>(espacoArrays, u"ArrayOfstring"_qs);
    c.registraArray<ArrayOfItem>(espacoDominio, u"ArrayOfItem"_qs);
    // The byte array is registered under a StreamBody name in the Microsoft Message namespace
    // rather than under a domain name.
    c.registraArray<Bytes>(u"http://schemas.microsoft.com/Message"_qs, u"StreamBody"_qs);
    c.registraClasse<Item>(
        espacoDominio, u"Item"_qs, {},
        {propriedade<&Item::FCodigo, &Item::FCodigo_Specified>(u"Codigo"_qs, nulo),
         propriedade<&Item::FQuantidade>(u"Quantidade"_qs),
         propriedade<&Item::FPreco, &Item::FPreco_Specified>(u"Preco"_qs, nulo)});
    // Pedido is registered with both Pedido2 and Pedido as names. ParDeTipos in test_casos expects
    // the WSDL to hold one complexType named Pedido, no name Pedido2, and the same envelope from
    // either class.
    c.registraClasse<Pedido>(
        espacoDominio, u"Pedido2"_qs, u"Pedido"_qs,
        {propriedade<&Pedido::FNumero>(u"Numero"_qs),
         propriedade<&Pedido::FCliente, &Pedido::FCliente_Specified>(u"Cliente"_qs, nulo),
         propriedade<&Pedido::FEmissao, &Pedido::FEmissao_Specified>(u"Emissao"_qs),
         propriedade<&Pedido::FItens, &Pedido::FItens_Specified>(u"Itens"_qs, nulo),
         propriedade<&Pedido::FEtiquetas, &Pedido::FEtiquetas_Specified>(u"Etiquetas"_qs, nulo),
         propriedade<&Pedido::FSituacao, &Pedido::FSituacao_Specified>(u"Situacao"_qs),
         propriedade<&Pedido::FAnexo, &Pedido::FAnexo_Specified>(u"Anexo"_qs, nulo),
         propriedade<&Pedido::FPrincipal, &Pedido::FPrincipal_Specified>(u"Principal"_qs, nulo),
         propriedade<&Pedido::FUrgente>(u"Urgente"_qs), propriedade<&Pedido::FPeso>(u"Peso"_qs)});
    // Sets the element name of each array entry: Itens entries become Item, and Etiquetas entries
    // become string.
    c.registraNomeItem<Pedido>(u"Itens"_qs, u"Item"_qs);
    c.registraNomeItem<Pedido>(u"Etiquetas"_qs, u"string"_qs);
    // Pedido2 passes Pedido as its base and gives no property list of its own, matching its empty
    // class body.
    c.registraClasse<Pedido2, Pedido>(espacoDominio, u"Pedido"_qs, {});
    c.registraClasse<Resultado>(
        espacoDominio, u"Resultado"_qs, {},
        {propriedade<&Resultado::FCodigo>(u"Codigo"_qs),
         propriedade<&Resultado::FMensagem, &Resultado::FMensagem_Specified>(u"Mensagem"_qs, nulo),
         propriedade<&Resultado::FPedido, &Resultado::FPedido_Specified>(u"Pedido"_qs, nulo),
         propriedade<&Resultado::Fschema, &Resultado::Fschema_Specified>(
             u"schema"_qs, Marca::Opcional | Marca::Referencia)});
}

void registraTransacao()
{
    // Every member of this service is optional and unqualified.
    const Marcas nq = Marca::Opcional | Marca::NaoQualificado;
    auto &r = InvRegistry();
    r.registraInterface<ITransacao>(u"Teste"_qs, u"ITransacao"_qs, espacoTransacao, {});
    r.registraOpcoesInvocacao<ITransacao>(Estilo::Documento);
    // Besides the result element name "return", "fields" is passed as a fourth argument. The
    // result type responseTO is a fieldTO array registered below.
    r.registraMetodo<ITransacao, responseTO>(u"execute"_qs, u"return"_qs, nq, u"fields"_qs);
    // The argument is unqualified and neither optional nor nillable. The
    // ContratoSemNadaDefinidoEhElementoVazio test expects an empty, non-nil arg0 element when
    // nothing is set.
    r.registraParametro<ITransacao, requestTO *>(u"execute"_qs, u"arg0"_qs, Direcao::Entrada, {},
                                                 {}, Marca::NaoQualificado);
    auto &c = RemClassRegistry();
    c.registraClasse<fieldTO>(
        espacoTransacao, u"fieldTO"_qs, {},
        {propriedade<&fieldTO::Fkey, &fieldTO::Fkey_Specified>(u"key"_qs, nq),
         propriedade<&fieldTO::Fvalue, &fieldTO::Fvalue_Specified>(u"value"_qs, nq)});
    c.registraArray<ArrayOffieldTO>(espacoTransacao, u"ArrayOffieldTO"_qs);
    c.registraArray<responseTO>(espacoTransacao, u"responseTO"_qs);
    c.registraClasse<requestTO>(
        espacoTransacao, u"requestTO"_qs, {},
        {propriedade<&requestTO::Fcontext, &requestTO::Fcontext_Specified>(u"context"_qs, nq),
         propriedade<&requestTO::Ffields, &requestTO::Ffields_Specified>(u"fields"_qs,
                                                                         nq | Marca::Ilimitado)});
}

// The RPC services have no registraOpcoesInvocacao call. The Rpc tests expect encoded parameters:
// unqualified, typed with xsi:type, and arrays carrying an arrayType.
void registraRpc()
{
    auto &r = InvRegistry();
    r.registraInterface<ICep>(u"Teste"_qs, u"ICep"_qs, espacoCep, u"utf-8"_qs);
    r.registraAcaoSoapPadrao<ICep>(u"urn:Teste-ICep#%operationName%"_qs);
    r.registraMetodo<ICep, CepStructArray>(u"BuscaEnderecos"_qs, u"return"_qs);
    r.registraParametro<ICep, QString>(u"BuscaEnderecos"_qs, u"Cep"_qs);
    r.registraParametro<ICep, ArrayOfint>(u"BuscaEnderecos"_qs, u"Numeros"_qs);
    r.registraMetodo<ICep, QVariant>(u"Dados"_qs, u"return"_qs);
    r.registraParametro<ICep, QString>(u"Dados"_qs, u"Provedor"_qs);
    // The directions match the reference parameters of ICep::Dados: OwnerData goes both ways and
    // Total only comes back.
    r.registraParametro<ICep, QVariant>(u"Dados"_qs, u"OwnerData"_qs, Direcao::EntradaSaida);
    r.registraParametro<ICep, qint32>(u"Dados"_qs, u"Total"_qs, Direcao::Saida);

    // Requests of this port are written in ISO-8859-1. Codificacao.Latin1DeclaradaNoFio expects
    // that encoding in the XML declaration and checks the bytes.
    r.registraInterface<IAverbacao>(u"Teste"_qs, u"IAverbacao"_qs, espacoAverbacao,
                                    u"ISO-8859-1"_qs);
    r.registraAcaoSoapPadrao<IAverbacao>(u"urn:ATMTeste#%operationName%"_qs);
    r.registraMetodo<IAverbacao, QString>(u"Averba"_qs, u"return"_qs);
    r.registraParametro<IAverbacao, QString>(u"Averba"_qs, u"usuario"_qs);
    r.registraParametro<IAverbacao, QString>(u"Averba"_qs, u"xml"_qs);

    auto &c = RemClassRegistry();
    c.registraClasse<CepStruct>(espacoCep, u"CepStruct"_qs, {},
                                {propriedade<&CepStruct::FCep>(u"Cep"_qs),
                                 propriedade<&CepStruct::FLogradouro>(u"Logradouro"_qs),
                                 propriedade<&CepStruct::FNumero>(u"Numero"_qs)});
    c.registraArray<CepStructArray>(espacoCep, u"CepStructArray"_qs);
    c.registraArray<ArrayOfint>(espacoCep, u"ArrayOfint"_qs);
}

void registraAmostras()
{
    auto &r = InvRegistry();
    r.registraInterface<IAmostras>(u"Teste"_qs, u"IAmostras"_qs, espacoServico, u"utf-8"_qs);
    r.registraAcaoSoapPadrao<IAmostras>(espacoServico + u"IAmostras/%operationName%"_qs);
    r.registraOpcoesInvocacao<IAmostras>(Estilo::Documento);
    const Marcas nulo = Marca::Opcional | Marca::Anulavel;
    // The Ramo result can nest itself. RespostasHostis uses Cresce for its cyclic, missing and
    // very deep Ramo answers.
    r.registraMetodo<IAmostras, Ramo *>(u"Cresce"_qs, u"CresceResult"_qs, nulo).espacoRetorno =
        espacoDominio;
    // No result type is given, matching the void EnviaObrigatorios.
    r.registraMetodo<IAmostras>(u"EnviaObrigatorios"_qs);
    r.registraParametro<IAmostras, Obrigatorios *>(u"EnviaObrigatorios"_qs, u"obrigatorios"_qs,
                                                   Direcao::Entrada, espacoDominio, {},
                                                   Marca::Anulavel);
    auto &c = RemClassRegistry();
    c.registraClasse<Ramo>(espacoDominio, u"Ramo"_qs, {},
                           {propriedade<&Ramo::FNome, &Ramo::FNome_Specified>(u"Nome"_qs, nulo),
                            propriedade<&Ramo::FRamo, &Ramo::FRamo_Specified>(u"Ramo"_qs, nulo)});
    // No property here has a _Specified flag or flags, so all are required. MembroObrigatorio
    // expects each to be written with its type's default even when never set.
    c.registraClasse<Obrigatorios>(espacoDominio, u"Obrigatorios"_qs, {},
                                   {propriedade<&Obrigatorios::FTexto>(u"Texto"_qs),
                                    propriedade<&Obrigatorios::FInteiro>(u"Inteiro"_qs),
                                    propriedade<&Obrigatorios::FCurto>(u"Curto"_qs),
                                    propriedade<&Obrigatorios::FLongo>(u"Longo"_qs),
                                    propriedade<&Obrigatorios::FByte>(u"Byte"_qs),
                                    propriedade<&Obrigatorios::FLogico>(u"Logico"_qs),
                                    propriedade<&Obrigatorios::FReal>(u"Real"_qs),
                                    propriedade<&Obrigatorios::FDataHora>(u"DataHora"_qs),
                                    propriedade<&Obrigatorios::FDecimal>(u"Decimal"_qs),
                                    propriedade<&Obrigatorios::FVariante>(u"Variante"_qs),
                                    propriedade<&Obrigatorios::FSituacao>(u"Situacao"_qs),
                                    propriedade<&Obrigatorios::FItem>(u"Item"_qs),
                                    propriedade<&Obrigatorios::FTextos>(u"Textos"_qs),
                                    propriedade<&Obrigatorios::FBytes>(u"Bytes"_qs)});
}

// Shared by the GET and POST ports, which differ only in the style passed. No SOAP action and no
// result element name are given, and both parameters are plain text.
template <class I>
void registraHttp(const QString &nome, Estilo estilo)
{
    auto &r = InvRegistry();
    r.registraInterface<I>(u"Teste"_qs, nome, espacoServico, u"utf-8"_qs);
    r.registraOpcoesInvocacao<I>(estilo);
    r.registraMetodo<I, Resultado *>(u"Consulta"_qs);
    r.registraParametro<I, QString>(u"Consulta"_qs, u"numero"_qs);
    r.registraParametro<I, QString>(u"Consulta"_qs, u"token"_qs);
}

} // namespace

void registraTeste()
{
    // The counter is a function-local static, so it is built once for the whole process.
    static ContadorInicializacao contador;
    if (!contador.primeiraVez())
        return;
    registraPedidos();
    registraTransacao();
    registraRpc();
    registraAmostras();
    registraHttp<IConsultaGet>(u"IConsultaGet"_qs, Estilo::HttpGet);
    registraHttp<IConsultaPost>(u"IConsultaPost"_qs, Estilo::HttpPost);
}

} // namespace vorna::integration::soap::teste
