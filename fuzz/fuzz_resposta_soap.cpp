// libFuzzer target of the SOAP answer reader: the bytes are an answer, read as the answer of
// each operation of the test port types (document/literal with nested contracts, arrays, an
// enumeration, raw XML and a recursive contract; RPC/encoded with multi-reference values and
// anyType), then written out as JSON. Every refusal must be an ErroSoap; what was read is
// freed whole.

#include "ContratosTeste.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Json.h"
#include "integration/soap/Leitor.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

using namespace vorna::integration::soap;

void le(const QString &nomePorta, const QString &nomeOperacao, const QByteArray &resposta)
{
    const InfoPorta &porta = *InvRegistry().busca(nomePorta);
    const InfoOperacao &operacao = *porta.operacao(nomeOperacao);
    ChamadaJson chamada(porta, operacao);
    try {
        if (porta.estilo == Estilo::HttpPost)
            leDocumento(operacao, resposta, chamada.chamada());
        else
            leResposta(porta, operacao, resposta, chamada.chamada());
        chamada.resultado().dump();
    } catch (const ErroSoap &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    teste::registraTeste();
    const QByteArray resposta(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    le(u"IPedidos"_qs, u"EnviaPedido"_qs, resposta);
    le(u"IAmostras"_qs, u"Cresce"_qs, resposta);
    le(u"ITransacao"_qs, u"execute"_qs, resposta);
    le(u"ICep"_qs, u"BuscaEnderecos"_qs, resposta);
    le(u"ICep"_qs, u"Dados"_qs, resposta);
    le(u"IConsultaPost"_qs, u"Consulta"_qs, resposta);
    falhaDe(resposta, 500);
    return 0;
}
