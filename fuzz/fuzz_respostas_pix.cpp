// libFuzzer target of the Pix client's answer readers: the bytes are the body of an answer of
// the PSP, read as the token, location, charge and problem readers read it. Refusals are
// EPixException; anything else escaping, a crash or a report of the sanitizers is a finding.

#include "integration/pix/PixEndPoint.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/RespostaJson.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

using namespace vorna::integration::pix;
using nlohmann::json;

// What the charge readers take from an answer: status, first payment, location.
void leCobranca(const json &cob)
{
    statusDaCobranca(textoJson(cob, "status"));
    textoJson(cob, "pixCopiaECola");
    const json loc = cob.is_object() ? cob.value("loc", json::object()) : json::object();
    textoJson(loc, "id");
    textoJson(loc, "location");
    const json pix = cob.is_object() ? cob.value("pix", json::array()) : json::array();
    if (pix.is_array() && !pix.empty()) {
        textoJson(pix.at(0), "valor").toDouble();
        textoJson(pix.at(0), "endToEndId");
        textoJson(pix.at(0), "horario");
    }
    // The payment query keeps the answer as text.
    cob.dump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray corpo(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    TPixProblema problema;
    problema.lerJson(corpo);
    try {
        const json resposta = lerRespostaJson(corpo);
        textoJson(resposta, "access_token");
        textoJson(resposta, "expires_in").toLongLong();
        TPixLocPayload loc;
        loc.lerJson(resposta);
        leCobranca(resposta);
    } catch (const EPixException &) {
        // A refused answer: what the client reports to its caller.
    }
    return 0;
}
