// libFuzzer target of the BR Code reader: the bytes are a pasted Pix Copia e Cola. A refusal
// is an ErroBRCode; anything else that escapes, and any accepted payload that breaks what
// every Pix payload holds, stops the run.

#include "BRCode.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace vorna::integration::pix;

[[noreturn]] void falha(const char *regra, const QString &payload)
{
    std::fprintf(stderr, "fuzz_brcode: %s\n%s\n", regra, payload.toUtf8().constData());
    std::abort();
}

void confere(const BRCodeLido &lido, const QString &payload)
{
    const DadosBRCode &dados = lido.dados;
    if (lido.formato != QLatin1String("01"))
        falha("indicador de formato diferente de 01", payload);
    if (!dados.valor.valido() || dados.valor.decimosDeMilesimo() < 0)
        falha("valor fora da faixa ou negativo", payload);
    if (dados.nome.isEmpty() || dados.cidade.isEmpty() || lido.categoria.isEmpty()
        || lido.moeda.isEmpty() || lido.pais.isEmpty())
        falha("campo obrigatório vazio", payload);
    if (dados.tipo == TipoBRCode::Estatico && dados.chave.isEmpty())
        falha("estático sem chave", payload);
    if (lido.crc.size() != 4)
        falha("CRC sem quatro dígitos", payload);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const QString payload =
        QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    BRCodeLido lido;
    try {
        lido = leBRCode(payload);
    } catch (const ErroBRCode &) {
        return 0;
    }
    confere(lido, payload);
    // What the builder makes of the fields read must read back.
    QString refeito;
    try {
        refeito = montaBRCode(lido.dados);
    } catch (const ErroBRCode &) {
        return 0;
    }
    try {
        confere(leBRCode(refeito), refeito);
    } catch (const ErroBRCode &erro) {
        falha(erro.what(), refeito);
    }
    return 0;
}
