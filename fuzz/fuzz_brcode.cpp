// libFuzzer target of the BR Code reader: the bytes are a pasted Pix Copia e Cola, read as
// they are and again with the CRC they should carry. A refusal is an ErroBRCode; anything else
// that escapes, and any accepted payload that breaks what every Pix payload holds, stops the
// run.

#include "integration/pix/brcode/BRCode.h"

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

// The input with the CRC it should carry, so that the fields behind a random CRC are read too.
QString comCrcCerto(const QString &texto)
{
    QString payload = texto.trimmed();
    if (payload.size() >= 8 && payload.mid(payload.size() - 8, 4) == QLatin1String("6304")) {
        payload.chop(4);
    } else {
        payload += QLatin1String("6304");
    }
    return payload
        + QStringLiteral("%1")
              .arg(crc16BRCode(payload.toUtf8()), 4, 16, QLatin1Char('0'))
              .toUpper();
}

void le(const QString &payload)
{
    BRCodeLido lido;
    try {
        lido = leBRCode(payload);
    } catch (const ErroBRCode &) {
        return;
    }
    confere(lido, payload);
    // What the builder makes of the fields read must read back.
    QString refeito;
    try {
        refeito = montaBRCode(lido.dados);
    } catch (const ErroBRCode &) {
        return;
    }
    try {
        confere(leBRCode(refeito), refeito);
    } catch (const ErroBRCode &erro) {
        falha(erro.what(), refeito);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    le(texto);
    le(comCrcCerto(texto));
    return 0;
}
