/*
 * Builds the table of hostile answers and a helper for a valid EnviaPedido answer. envelope wraps
 * every body in a SOAP envelope that binds the prefixes s, xsi, c, t and d used by the bodies. The
 * other helpers make very deep nesting, href chains that double and an entity bomb.
 */
#include "RespostasHostis.h"

#include "ContratosTeste.h"

#include "integration/soap/Xml.h"

namespace vorna::integration::soap::teste {

namespace {

QByteArray envelope(const QByteArray &corpo, const QByteArray &antes = {})
{
    // antes comes before the root element, so it is where the XML declaration and the DOCTYPE of
    // bombaDeEntidades go.
    return antes
        + "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'"
          " xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
          " xmlns:c='urn:Teste-ICep' xmlns:t='http://tempuri.org/'"
          " xmlns:d='http://schemas.datacontract.org/2004/07/Teste.Dominio'><s:Body>"
        + corpo + "</s:Body></s:Envelope>";
}

QByteArray aninhado(const QByteArray &abre, const QByteArray &fecha, int niveis)
{
    // All opening tags come first, then all closing tags. For example ("<x>", "</x>", 2) gives
    // "<x><x></x></x>", nesting to depth niveis.
    return abre.repeated(niveis) + fecha.repeated(niveis);
}

// Each element i names element i + 1 twice: 2^n values out of a few hundred bytes.
QByteArray referenciasQueDobram(int n)
{
    QByteArray corpo = "<c:DadosResponse><return href='#0'/></c:DadosResponse>";
    // For n = 2 this gives return → #0, e0 → #1 twice, e1 → #2 twice, and e2 = "folha". Following
    // the references reaches 2 × 2 = 4 leaves. The table uses n = 20, which gives 1,048,576
    // leaves.
    for (int i = 0; i < n; ++i) {
        const QByteArray proximo = QByteArray::number(i + 1);
        corpo += "<e id='" + QByteArray::number(i) + "'><item href='#" + proximo
            + "'/><item href='#" + proximo + "'/></e>";
    }
    return corpo + "<e id='" + QByteArray::number(n) + "'>folha</e>";
}

QByteArray bombaDeEntidades()
{
    // The internal subset declares entity a as 3000 characters. The body references it 2000 times,
    // so expanding it would yield 6,000,000 characters. The matching case expects the DTD itself
    // to be refused.
    return envelope("<t:EnviaPedidoResponse><t:EnviaPedidoResult><d:Mensagem>"
                        + QByteArray("&a;").repeated(2000)
                        + "</d:Mensagem></t:EnviaPedidoResult></t:EnviaPedidoResponse>",
                    "<?xml version='1.0'?><!DOCTYPE s:Envelope [<!ENTITY a '"
                        + QByteArray(3000, 'x') + "'>]>");
}

} // namespace

const std::vector<RespostaHostil> &respostasHostis()
{
    // The lambda runs once, on the first call, and every later call returns the same vector by
    // reference.
    static const std::vector<RespostaHostil> casos = [] {
        // The expected message is built from profundidadeMaxima, so the depth cases follow that
        // limit. Their nesting counts of 100000, 50000 and 500000 are the depths they send.
        const QString profundo = QStringLiteral("mais de %1 níveis").arg(profundidadeMaxima);
        return std::vector<RespostaHostil>{
            {"CicloDeHrefRpc", u"ICep"_qs, u"BuscaEnderecos"_qs,
             envelope("<c:BuscaEnderecosResponse><return href='#1'/></c:BuscaEnderecosResponse>"
                      "<c:lista id='1'><item href='#1'/></c:lista>"),
             u"Referência circular #1"_qs},
            {"CicloDeHrefDocumento", u"IAmostras"_qs, u"Cresce"_qs,
             envelope("<t:CresceResponse><t:CresceResult href='#r'/></t:CresceResponse>"
                      "<d:Ramo id='r'><d:Nome>a</d:Nome><d:Ramo href='#r'/></d:Ramo>"),
             u"Referência circular #r"_qs},
            {"CicloDeHrefAnyType", u"ICep"_qs, u"Dados"_qs,
             envelope("<c:DadosResponse><return href='#1'/></c:DadosResponse>"
                      "<e id='1'><item>x</item><item href='#1'/></e>"),
             u"Referência circular #1"_qs},
            {"HrefSemElemento", u"IAmostras"_qs, u"Cresce"_qs,
             envelope("<t:CresceResponse><t:CresceResult href='#falta'/></t:CresceResponse>"),
             u"Referência #falta sem elemento"_qs},
            {"HrefsQueMultiplicam", u"ICep"_qs, u"Dados"_qs, envelope(referenciasQueDobram(20)),
             u"multiplicam"_qs},
            {"ProfundidadeAnyType", u"ICep"_qs, u"Dados"_qs,
             envelope("<c:DadosResponse>" + aninhado("<return>", "</return>", 1)
                      + aninhado("<item>", "</item>", 100000) + "</c:DadosResponse>"),
             profundo},
            {"ProfundidadeContratoRecursivo", u"IAmostras"_qs, u"Cresce"_qs,
             envelope("<t:CresceResponse><t:CresceResult>"
                      + aninhado("<d:Ramo>", "</d:Ramo>", 50000)
                      + "</t:CresceResult></t:CresceResponse>"),
             profundo},
            {"ProfundidadeElementosIgnorados", u"IPedidos"_qs, u"EnviaPedido"_qs,
             envelope("<t:EnviaPedidoResponse><t:EnviaPedidoResult>"
                      + aninhado("<x>", "</x>", 500000)
                      + "</t:EnviaPedidoResult></t:EnviaPedidoResponse>"),
             profundo},
            {"DtdComEntidades", u"IPedidos"_qs, u"EnviaPedido"_qs, bombaDeEntidades(),
             u"declaração de tipo de documento (DTD)"_qs},
            {"InvolucroDeOutraOperacao", u"IPedidos"_qs, u"EnviaPedido"_qs,
             envelope("<t:ConsultaResponse><t:ConsultaResult><d:Codigo>1</d:Codigo>"
                      "</t:ConsultaResult></t:ConsultaResponse>"),
             u"com o elemento ConsultaResponse no lugar de EnviaPedidoResponse"_qs},
            {"SemElementoDeResultado", u"IPedidos"_qs, u"EnviaPedido"_qs,
             envelope("<t:EnviaPedidoResponse/>"),
             u"sem o elemento de resultado EnviaPedidoResult"_qs},
            {"MembroRepetido", u"IPedidos"_qs, u"EnviaPedido"_qs,
             envelope("<t:EnviaPedidoResponse><t:EnviaPedidoResult><d:Codigo>1</d:Codigo>"
                      "<d:Codigo>2</d:Codigo></t:EnviaPedidoResult></t:EnviaPedidoResponse>"),
             u"Elemento Codigo repetido em EnviaPedidoResult"_qs},
        };
    }();
    return casos;
}

QByteArray respostaComSituacao(const QByteArray &situacao)
{
    // situacao is pasted raw between the Situacao tags, unescaped, so callers pass exact wire
    // text. The rest is fixed: Codigo 7, Numero 42 and Urgente true.
    return envelope("<t:EnviaPedidoResponse><t:EnviaPedidoResult><d:Codigo>7</d:Codigo>"
                    "<d:Pedido><d:Numero>42</d:Numero><d:Situacao>"
                    + situacao
                    + "</d:Situacao><d:Urgente>true</d:Urgente></d:Pedido>"
                      "</t:EnviaPedidoResult></t:EnviaPedidoResponse>");
}

} // namespace vorna::integration::soap::teste
